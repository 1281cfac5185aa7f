/*
 * Tests ExtraSettings on a key=value file in a temporary directory: each test points a fresh
 * object's path at that file, writes bytes, then calls load, the getters, the setters and save,
 * and reads the bytes back. Getters take a default, and number also a range, which is returned
 * when a key is missing or its value cannot be used. Damaged lines and files are reported as files
 * in the program directory's error logs folder; init calls cleanProgramDir so each test counts
 * only the logs it caused.
 */
#include "filesizelimit.h"
#include "io/regularfile.h"
#include "settings/extrasettings.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using TestEnv::readFile;
using TestEnv::writeFile;

// extra.set: values read and written back, what a rewrite keeps, and damaged files that leave
// the defaults without stopping anything.
class TestExtraSettings : public QObject {
    Q_OBJECT

private:
    // One temporary directory for the whole run; init removes the settings file in it so each test
    // starts without one.
    QTemporaryDir dir;
    QString path;

    // Aims settings at the test's file instead of the default beside the program; the path is set
    // before any load or save, which both use it.
    ExtraSettings settingsAt(const QString& file) const
    {
        ExtraSettings settings;
        settings.path = file;
        return settings;
    }
    static QStringList errorLogs()
    {
        // A folder that does not exist yet gives an empty list, as QDir does for any missing
        // directory.
        return QDir(TestEnv::programDir() + QStringLiteral("/error logs")).entryList(QDir::Files);
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }
    void init()
    {
        TestEnv::cleanProgramDir();
        path = dir.filePath(QStringLiteral("extra.set"));
        QFile::remove(path);
    }

    void livesBesideTheProgram() { QCOMPARE(ExtraSettings().path, TestEnv::programDir() + "/extra.set"); }

    void missingFileGivesDefaults()
    {
        ExtraSettings settings = settingsAt(path);
        // A missing file is not a failure: load returns true, nothing is set and no error log is
        // written.
        QVERIFY(settings.load());
        QVERIFY(!settings.contains("statusBar"));
        QCOMPARE(settings.flag("statusBar", true), true);
        // number takes a default, a minimum and a maximum: here 100, within 10 to 500.
        QCOMPARE(settings.number("zoom", 100, 10, 500), 100);
        QCOMPARE(settings.value("name", "x"), QStringLiteral("x"));
        QVERIFY(errorLogs().isEmpty());
    }

    void roundTrip()
    {
        ExtraSettings written = settingsAt(path);
        written.setFlag("statusBar", false);
        written.setNumber("zoom", 150);
        // A backslash then n, a real newline, a real carriage return and a trailing backslash,
        // which the escaping must tell apart.
        written.setValue("pattern", "a\\nb\nc\r\\");
        written.setValue("empty", "");
        QVERIFY(written.save());
        // A backslash is doubled and a newline or carriage return becomes backslash n or r, so
        // each value stays on one line; keys appear in the order they were set, each line ending
        // in LF.
        QCOMPARE(readFile(path), QByteArray("statusBar=false\nzoom=150\npattern=a\\\\nb\\nc\\r\\\\\nempty=\n"));

        ExtraSettings read = settingsAt(path);
        QVERIFY(read.load());
        QCOMPARE(read.flag("statusBar", true), false);
        QCOMPARE(read.number("zoom", 100, 10, 500), 150);
        QCOMPARE(read.value("pattern"), QStringLiteral("a\\nb\nc\r\\"));
        // An empty value is still a present key: value returns the empty string, not the default.
        QVERIFY(read.contains("empty"));
        QCOMPARE(read.value("empty", "default"), QString());
    }

    // A rewrite changes the changed value in its place and keeps everything else as it was:
    // keys of a later version, comments, blank lines, damaged lines.
    void rewriteKeepsWhatItDoesNotKnow()
    {
        // CRLF line ends, spaces around the equals sign, a comment, a blank line, a line without
        // an equals sign and a last line without a line end.
        const QByteArray original = "# written by hand\r\n"
                                    "future.option = some value\r\n"
                                    "\n"
                                    "statusBar=true\n"
                                    "not a setting\n"
                                    "zoom=90";
        QVERIFY(writeFile(path, original));
        ExtraSettings settings = settingsAt(path);
        QVERIFY(settings.load());
        QCOMPARE(settings.value("future.option"), QStringLiteral("some value"));
        settings.setFlag("statusBar", false);
        settings.setFlag("searchMatchCase", true);
        QVERIFY(settings.save());
        // Kept lines are written back with LF and without the spaces around the equals sign; the
        // new key goes last, after a line end added to the old last line.
        QCOMPARE(readFile(path), QByteArray("# written by hand\n"
                                            "future.option=some value\n"
                                            "\n"
                                            "statusBar=false\n"
                                            "not a setting\n"
                                            "zoom=90\n"
                                            "searchMatchCase=true\n"));
        // The damaged line is reported once, in the error log.
        QCOMPARE(errorLogs().size(), 1);
    }

    void duplicateKeyLastWins()
    {
        // zoom appears twice; the later value, 120, is the one read.
        QVERIFY(writeFile(path, "zoom=80\nother=1\nzoom=120\n"));
        ExtraSettings settings = settingsAt(path);
        QVERIFY(settings.load());
        QCOMPARE(settings.number("zoom", 100, 10, 500), 120);
        QVERIFY(settings.save());
        // The first zoom line keeps its place with the winning value 120, and the later duplicate
        // is dropped.
        QCOMPARE(readFile(path), QByteArray("zoom=120\nother=1\n"));
    }

    void badValuesGiveDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Each row holds values that neither a flag nor a number in 10 to 500 can take: words,
        // numbers out of range, numbers beyond any integer, and empty values.
        QTest::newRow("words") << QByteArray("flag=yes\nzoom=big\n");
        QTest::newRow("out of range") << QByteArray("flag=2\nzoom=100000\n");
        QTest::newRow("overflow") << QByteArray("flag=-1\nzoom=99999999999999999999\n");
        QTest::newRow("empty") << QByteArray("flag=\nzoom=\n");
    }
    void badValuesGiveDefaults()
    {
        QFETCH(QByteArray, content);
        QVERIFY(writeFile(path, content));
        ExtraSettings settings = settingsAt(path);
        QVERIFY(settings.load());
        // Asking with both defaults shows the bad flag is ignored rather than read as true or as
        // false.
        QCOMPARE(settings.flag("flag", true), true);
        QCOMPARE(settings.flag("flag", false), false);
        QCOMPARE(settings.number("zoom", 100, 10, 500), 100);
    }

    // Files that are no settings file at all: ignored whole, reported in the error log, and
    // replaced by the next save.
    void damagedFilesAreIgnored_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The explicit length keeps the bytes after the zero byte, which a plain literal would cut
        // off.
        QTest::newRow("binary") << QByteArray("statusBar=false\n\0\x01\x02zoom=150\n", 27);
        QTest::newRow("not UTF-8") << QByteArray("statusBar=false\nname=caf\xe9\n");
        // One valid line plus settingsFileLimit bytes of comment, so the file is just over the
        // limit.
        QTest::newRow("too large") << QByteArray("statusBar=false\n") + QByteArray(NVKGlobal::settingsFileLimit, '#');
    }
    void damagedFilesAreIgnored()
    {
        QFETCH(QByteArray, content);
        QVERIFY(writeFile(path, content));
        ExtraSettings settings = settingsAt(path);
        // load returns false and keeps none of the file's values, even the valid first line.
        QVERIFY(!settings.load());
        QVERIFY(!settings.contains("statusBar"));
        QCOMPARE(settings.flag("statusBar", true), true);
        QCOMPARE(errorLogs().size(), 1);
        // The next save writes only what was set since, replacing the damaged file whole.
        settings.setFlag("statusBar", true);
        QVERIFY(settings.save());
        QCOMPARE(readFile(path), QByteArray("statusBar=true\n"));
    }

    void unreadableFileGivesDefaults()
    {
        // A directory in the file's place fails to be read for root too.
        QVERIFY(QDir().mkpath(path));
        ExtraSettings settings = settingsAt(path);
        QVERIFY(!settings.load());
        QCOMPARE(settings.flag("statusBar", true), true);
        // Removed here because init only removes a file at this path.
        QVERIFY(QDir(path).removeRecursively());
    }

    // A write that fails part-way (past the file-size limit) leaves the old file whole.
    void failedSaveKeepsTheOldFile()
    {
        QVERIFY(writeFile(path, "zoom=90\n"));
        ExtraSettings settings = settingsAt(path);
        QVERIFY(settings.load());
        settings.setValue("long", QString(4000, 'x'));
        {
            // The limit holds only inside this scope; 4000 characters cannot be written under a
            // limit of 1000, so save fails.
            FileSizeLimit limit(1000);
            QVERIFY(!settings.save());
        }
        // The failed write never reached the existing file.
        QCOMPARE(readFile(path), QByteArray("zoom=90\n"));
        // save fails when the file's directories do not exist rather than making them.
        settings.path = dir.filePath(QStringLiteral("missing/dir/extra.set"));
        QVERIFY(!settings.save());
    }
};

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestExtraSettings)
#include "tst_extrasettings.moc"
