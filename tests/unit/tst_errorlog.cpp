#include "settings/errorlog.h"

#include "testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

class TestErrorLog : public QObject {
    Q_OBJECT

private:
    static int modeOf(const QString& path)
    {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
    }
    static QString logDir() { return TestEnv::programDir() + QStringLiteral("/error logs"); }

private slots:
    void init() { TestEnv::cleanProgramDir(); }
    void cleanup()
    {
        QFile::remove(logDir()); // a plain file put in the directory's place
        TestEnv::cleanProgramDir();
    }

    void writesMessageUnchangedIntoNewDirectory()
    {
        const QString message = QStringLiteral("first line\nsecond: é ✓\n\tthird");
        QVERIFY(NVKGlobal::logError(message, QStringLiteral("2026-12-14T12:47:11")));
        QVERIFY(QFileInfo(logDir()).isDir());
        QCOMPARE(TestEnv::readFile(logDir() + QStringLiteral("/2026-12-14T12:47:11.log")), message.toUtf8());
    }

    // A log may quote the user's text or name their files: only they may read it, whatever the
    // umask, and a folder left open by an older version is closed.
    void privateToTheUser()
    {
        QVERIFY(QDir().mkdir(logDir()));
        QVERIFY(::chmod(QFile::encodeName(logDir()).constData(), 0755) == 0);
        const mode_t previous = ::umask(0);
        const bool logged =
            NVKGlobal::logError(QStringLiteral("/home/me/secret.txt: not saved"), QStringLiteral("event"));
        ::umask(previous);
        QVERIFY(logged);
        QCOMPARE(modeOf(logDir()), 0700);
        QCOMPARE(modeOf(logDir() + QStringLiteral("/event.log")), 0600);
    }

    void sameNameReplacesTheFile()
    {
        QVERIFY(NVKGlobal::logError(QStringLiteral("a longer first message"), QStringLiteral("event")));
        QVERIFY(NVKGlobal::logError(QStringLiteral("second"), QStringLiteral("event")));
        QVERIFY(NVKGlobal::logError(QStringLiteral("other"), QStringLiteral("other event")));
        QCOMPARE(TestEnv::readFile(logDir() + QStringLiteral("/event.log")), QByteArray("second"));
        QCOMPARE(QDir(logDir()).entryList(QDir::Files).size(), 2);
    }

    void unwritableDirectoryReturnsFalse()
    {
        // A plain file where the directory should be: neither the directory nor the log can be made.
        QVERIFY(TestEnv::writeFile(logDir(), "not a directory"));
        QVERIFY(!NVKGlobal::logError(QStringLiteral("lost"), QStringLiteral("event")));
        QCOMPARE(TestEnv::readFile(logDir()), QByteArray("not a directory"));
    }
};

QTEST_MAIN(TestErrorLog)
#include "tst_errorlog.moc"
