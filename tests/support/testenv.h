#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace TestEnv {

// The steps every test program shares: initTestCase() sets Qt's own dialogs, which DialogAnswerer
// can answer; init() cleans the program directory (cleanProgramDir()); cleanup() fails the running
// test when a window or dialog is still open (verifyNoStrayWindows()).
void initTestCase();
void verifyNoStrayWindows();

// Settings, recent list, error logs and recovery data live beside the executable: each test starts
// without them.
void cleanProgramDir();
QString programDir();
// Writes bytes to a file, creating its directory; false on failure.
bool writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);
// Top-level windows still visible, other than the ones allowed.
QStringList strayWindows(const QList<QWidget*>& allowed = {});

// Makes folder the current one while the object lives, as if the program had been started there.
class CurrentFolder {
public:
    explicit CurrentFolder(const QString& folder);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

    // The current folder as the system reports it, which relative paths are taken from.
    QString path() const { return current; }

private:
    QString previous;
    QString current;
};

} // namespace TestEnv
