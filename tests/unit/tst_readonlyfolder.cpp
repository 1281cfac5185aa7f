// Saving where the user may not create files: an existing file they may write is still saved
// (in place); the atomic replacement stays wherever the folder allows it. An installed program's
// settings go to the user's own folder. The writes run in a child process as a user that is not root ("nobody", through
// setpriv, when the tests run as root), since root may write anywhere.

#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

ino_t inodeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

mode_t modeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

bool setMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

class TestReadOnlyFolder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // The unprivileged user must be able to walk to the folders.
        QVERIFY(setMode(dir.path(), 0755));
        if (::geteuid() != 0)
            return;
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            QSKIP("running as root without setpriv: no user to lack permissions");
        runAs = {setpriv, QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                 QStringLiteral("--clear-groups"), QStringLiteral("--")};
        // A folder nobody may not write in must refuse it, or the tests prove nothing.
        const QString probe = makeFolder(QStringLiteral("probe"));
        QVERIFY(setMode(probe, 0555));
        QProcess touch;
        touch.start(runAs.first(), runAs.mid(1) << QStringLiteral("/usr/bin/touch") << probe + QStringLiteral("/x"));
        if (!touch.waitForFinished(10000) || touch.exitStatus() != QProcess::NormalExit)
            QSKIP("setpriv cannot run a process as nobody here");
        if (touch.exitCode() == 0)
            QSKIP("nobody may create files in a read-only folder here");
    }

    void cleanup()
    {
        // QTemporaryDir removes its tree only when every folder in it is writable again.
        for (const QString& folder : std::as_const(lockedFolders))
            setMode(folder, 0755);
        lockedFolders.clear();
    }

    void documentInAFolder_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("fileMode"); // 0: no file yet
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("replaced"); // a new file took the old one's place
        QTest::addColumn<int>("sizeLimit"); // bytes the writer may write; 0: no limit
        QTest::newRow("writable folder: replaced at once") << 0777 << 0666 << true << true << 0;
        QTest::newRow("writable folder, new file") << 0777 << 0 << true << true << 0;
        QTest::newRow("read-only folder, writable file: written in place") << 0555 << 0666 << true << false << 0;
        QTest::newRow("read-only folder, read-only file: refused") << 0555 << 0444 << false << false << 0;
        // Written in place, the file must not be cut short by a write that cannot complete.
        QTest::newRow("read-only folder, writable file, past the size limit: refused")
            << 0555 << 0666 << false << false << 5;
        QTest::newRow("read-only folder, no file: refused") << 0555 << 0 << false << false << 0;
    }

    void documentInAFolder()
    {
        QFETCH(int, folderMode);
        QFETCH(int, fileMode);
        QFETCH(bool, saved);
        QFETCH(bool, replaced);
        QFETCH(int, sizeLimit);
        const QString folder = makeFolder(QString::fromLatin1(QTest::currentDataTag()));
        const QString path = folder + QStringLiteral("/notes.txt");
        const QByteArray old("old text, longer than the new one\n");
        if (fileMode != 0) {
            QVERIFY(TestEnv::writeFile(path, old));
            QVERIFY(setMode(path, mode_t(fileMode)));
        }
        const ino_t before = inodeOf(path);
        QVERIFY(setMode(folder, mode_t(folderMode)));

        QStringList args{QStringLiteral("document"), path, QStringLiteral("new text\n")};
        if (sizeLimit != 0)
            args << QString::number(sizeLimit);
        QString errors;
        const int code = runChild(QStringLiteral(NVK_WRITE_CHILD), args, &errors);
        QVERIFY2(code == 0 || code == 1, qPrintable(errors));
        QCOMPARE(code == 0, saved);
        if (saved) {
            QCOMPARE(TestEnv::readFile(path), QByteArray("new text\n"));
            if (fileMode != 0) {
                QCOMPARE(inodeOf(path) != before, replaced);
                QCOMPARE(int(modeOf(path)), fileMode);
            }
        } else {
            QCOMPARE(QFile::exists(path), fileMode != 0);
            if (fileMode != 0)
                QCOMPARE(TestEnv::readFile(path), old);
            QVERIFY(!errors.trimmed().isEmpty());
        }
        // Nothing is left behind.
        setMode(folder, 0755);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), fileMode != 0 || saved ? 1 : 0);
    }

    // A program installed for every user lies in a folder the user may not write in: params.set
    // and recent.set go to the user's own settings folder, made private on first use, and the files
    // beside the program (even ones the user may write) are left as they are.
    void settingsOfAnInstalledProgram()
    {
        const QString folder = makeFolder(QStringLiteral("program"));
        const QString program = folder + QStringLiteral("/nvk_write_child");
        QVERIFY(QFile::copy(QStringLiteral(NVK_WRITE_CHILD), program));
        QVERIFY(setMode(program, 0755));
        for (const QString& name : {QStringLiteral("/params.set"), QStringLiteral("/recent.set")}) {
            QVERIFY(TestEnv::writeFile(folder + name, QByteArray()));
            QVERIFY(setMode(folder + name, 0666));
        }
        QVERIFY(setMode(folder, 0555));
        const QString home = makeFolder(QStringLiteral("home"));
        QVERIFY(setMode(home, 0700));
        if (!runAs.isEmpty())
            QVERIFY(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("nobody:nogroup"), home}) == 0);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        environment.remove(QStringLiteral("XDG_STATE_HOME"));
        const QString settings = home + QStringLiteral("/.config/norvek-editor");

        QString errors;
        QCOMPARE(runChild(program, {QStringLiteral("settings"), QStringLiteral("120000")}, &errors, environment), 0);
        QVERIFY2(TestEnv::readFile(settings + "/params.set").contains("\n#autosave 1\n120000\n"), qPrintable(errors));
        QCOMPARE(runChild(program, {QStringLiteral("recent"), QStringLiteral("/data/notes.txt")}, &errors, environment),
                 0);
        QVERIFY2(TestEnv::readFile(settings + "/recent.set").startsWith("/data/notes.txt\n"), qPrintable(errors));
        QCOMPARE(int(modeOf(home + QStringLiteral("/.config"))), 0700);
        QCOMPARE(int(modeOf(settings)), 0700);
        QCOMPARE(TestEnv::readFile(folder + "/params.set"), QByteArray());
        QCOMPARE(TestEnv::readFile(folder + "/recent.set"), QByteArray());
    }

private:
    // Runs the child with args as the unprivileged user; its exit code, or -1 when it did not run.
    int runChild(const QString& program, const QStringList& args, QString* errors,
                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess child;
        child.setProcessEnvironment(environment);
        if (runAs.isEmpty())
            child.start(program, args);
        else
            child.start(runAs.first(), runAs.mid(1) << program << args);
        if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit)
            return -1;
        if (errors)
            *errors = QString::fromLocal8Bit(child.readAllStandardError());
        return child.exitCode();
    }

    QString makeFolder(const QString& name)
    {
        const QString path = dir.filePath(name);
        if (!QDir().mkpath(path) || !setMode(path, 0777))
            return QString();
        lockedFolders << path;
        return path;
    }

    QStringList runAs; // the command line prefix that drops root, empty when not root
    QTemporaryDir dir;
    QStringList lockedFolders;
};

QTEST_GUILESS_MAIN(TestReadOnlyFolder)
#include "tst_readonlyfolder.moc"
