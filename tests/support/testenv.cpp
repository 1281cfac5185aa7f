/*
 * Shared helpers for the test programs. They switch Qt to its own dialogs and clean or read files
 * in the executable's folder. They also list visible top-level windows left behind and change the
 * current directory for a scope, restoring it on destruction.
 */
#include "testenv.h"

#include "dialoganswerer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWidget>

namespace TestEnv {

void initTestCase()
{
    // Must run before any dialog is created so that Qt's widget dialogs are used instead of the
    // platform's.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void verifyNoStrayWindows()
{
    const QStringList stray = strayWindows();
    // The failure message lists one description per stray window, a line each.
    QVERIFY2(stray.isEmpty(), qPrintable(stray.join(QLatin1Char('\n'))));
}

QString programDir()
{
    return QCoreApplication::applicationDirPath();
}

void cleanProgramDir()
{
    const QString dir = programDir();
    // A missing file makes remove return false, which is ignored, so cleaning an already clean
    // folder is fine.
    QFile::remove(dir + QStringLiteral("/params.set"));
    QFile::remove(dir + QStringLiteral("/recent.set"));
    QFile::remove(dir + QStringLiteral("/extra.set"));
    QFile::remove(dir + QStringLiteral("/words.txt"));
    QDir(dir + QStringLiteral("/error logs")).removeRecursively();
    QDir(dir + QStringLiteral("/recovery")).removeRecursively();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // A failure in mkpath is not checked here; it shows up when open fails.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as a failure.
    return file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QStringList strayWindows(const QList<QWidget*>& allowed)
{
    QStringList stray;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || allowed.contains(w))
            continue;
        if (w->inherits("QMenu") || w->inherits("QTipLabel"))
            continue;
        stray << describeDialog(w);
    }
    return stray;
}

CurrentFolder::CurrentFolder(const QString& folder)
    : previous(QDir::currentPath())
{
    // On failure the folder stays unchanged, so current records the previous folder, which the
    // destructor restores anyway.
    if (!QDir::setCurrent(folder))
        qWarning("could not enter %s", qPrintable(folder));
    current = QDir::currentPath();
}

CurrentFolder::~CurrentFolder()
{
    QDir::setCurrent(previous);
}

} // namespace TestEnv
