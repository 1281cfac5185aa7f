#include "settings/errorlog.h"

#include "testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

class TestErrorLog : public QObject {
    Q_OBJECT

private:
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
