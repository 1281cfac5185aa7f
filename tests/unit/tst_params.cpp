/*
 * Checks the Params settings record against its on-disk format: byte content is written as
 * params.set in the test program directory, loaded, and then the fields, the saved bytes and the
 * files in the "error logs" folder are compared. Each slot starts from a default record and
 * all-white QColorDialog custom colours, set in init, with the program directory cleaned before
 * and after, so no file or colour carries over between rows. The data-driven slots feed
 * loadContent golden fixtures, hand-built sections of "#name count" headers followed by value
 * lines, and hostile or garbage bytes. The last two slots point the path where reading or writing
 * must fail and check that nothing changes.
 */
#include "filesizelimit.h"
#include "settings/params.h"

#include "testenv.h"

#include <QColorDialog>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Folder where unknown sections are expected to be logged; the tests treat its absence as "nothing
// was logged".
QString logDir()
{
    return TestEnv::programDir() + QStringLiteral("/error logs");
}

// Plain files only, so the listing holds log file names and no dot entries.
QStringList logFiles()
{
    return QDir(logDir()).entryList(QDir::Files);
}

// Reads a golden file from the fixtures folder fixed at build time; an empty result fails the
// check in loadThenSaveReproducesTheFile_data.
QByteArray fixture(const QString& name)
{
    const QString path = QStringLiteral(NVK_FIXTURES_DIR "/settings/") + name;
    return TestEnv::readFile(path);
}

// One digit per toolbar entry in order, so whole flag sets compare as strings such as
// "1011001110101011010".
QString flagsText(const Params& params)
{
    QString text;
    for (bool shown : params.toolbarActions)
        text += shown ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// The dialog's custom colours as #rrggbb names, the form that the colors rows build their
// expectations in.
QStringList customColors()
{
    QStringList names;
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        names << QColorDialog::customColor(i).name();
    return names;
}

} // namespace

class TestParams : public QObject {
    Q_OBJECT

private:
    // One record shared by every slot; init replaces it with a fresh default, so a value left by
    // an earlier row cannot satisfy a later check.
    Params params;

    // Writes content as params.set and reads it back; hostile content must not slow it down.
    void loadContent(const QByteArray& content)
    {
        // A failing QVERIFY here leaves only this helper, and the calling slot goes on with its
        // own checks, although the test is already marked as failed.
        QVERIFY(TestEnv::writeFile(params.path, content));
        // The timer covers load alone, not the write, so the 500 ms bound measures only the
        // parsing of the content.
        QElapsedTimer timer;
        timer.start();
        QVERIFY(params.load());
        QVERIFY2(timer.elapsed() < 500, qPrintable(QStringLiteral("load took %1 ms").arg(timer.elapsed())));
    }

private slots:
    void initTestCase() { TestEnv::initTestCase(); }

    void init()
    {
        // The log checks count files in the program directory's "error logs" folder, so each slot
        // needs that directory emptied first.
        TestEnv::cleanProgramDir();
        params = Params();
        // Custom colours belong to QColorDialog, not the record, and persist across slots, so they
        // are reset to white by hand; colors_data builds its expected lists on that white.
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, Qt::white);
    }

    void cleanup() { TestEnv::cleanProgramDir(); }

    void defaults()
    {
        QCOMPARE(params.path, TestEnv::programDir() + QStringLiteral("/params.set"));
        QVERIFY(!params.windowSize.isValid());
        QCOMPARE(params.windowMaximized, 0);
    }

    void freshRecordWritesTheGoldenFile()
    {
        // The default fixture holds this size and state, so both are set before saving; every
        // other field keeps its default.
        params.windowSize = QSize(800, 600);
        params.windowMaximized = 0;
        QVERIFY(params.save());
        QCOMPARE(TestEnv::readFile(params.path), fixture(QStringLiteral("params-default.set")));
    }

    void loadThenSaveReproducesTheFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray defaults = fixture(QStringLiteral("params-default.set"));
        const QByteArray custom = fixture(QStringLiteral("params-custom.set"));
        QVERIFY(!defaults.isEmpty() && !custom.isEmpty());
        // Each row loads the content and expects save to write the expected bytes; the third row
        // shows that trailing blank lines and tabs are dropped, not written back.
        QTest::newRow("defaults, empty font line") << defaults << defaults;
        QTest::newRow("every value changed") << custom << custom;
        QTest::newRow("white space after the last value") << custom + "\n \n\t" << custom;
    }

    void loadThenSaveReproducesTheFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, expected);
        loadContent(content);
        QVERIFY(params.save());
        QCOMPARE(TestEnv::readFile(params.path), expected);
        // A log folder here would mean the loader met a section it did not recognise in its own
        // output.
        QVERIFY2(!QFileInfo::exists(logDir()), "nothing is unknown in a file this version wrote");
    }

    void loadedValues()
    {
        // Custom colour 0 from the fixture lands in QColorDialog, not in the record, so it is
        // checked there.
        loadContent(fixture(QStringLiteral("params-custom.set")));
        QCOMPARE(params.defaultFont, QStringLiteral("DejaVu Sans,11,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"));
        QCOMPARE(params.windowSize, QSize(1024, 700));
        QCOMPARE(params.windowMaximized, 1);
        QCOMPARE(params.autosaveGlobal, true);
        QCOMPARE(params.tabStopDistance, 32);
        QCOMPARE(params.autosaveDelay, 120000);
        QCOMPARE(params.searchMinLength, 3);
        QCOMPARE(params.toolbarArea, 8);
        QCOMPARE(flagsText(params), QStringLiteral("1011001110101011010"));
        QCOMPARE(params.darkTheme, true);
        QCOMPARE(QColorDialog::customColor(0).name(), QStringLiteral("#123456"));
    }

    void options_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<int>("tabStopDistance");
        QTest::addColumn<bool>("askFileListOpening");
        QTest::addColumn<bool>("richTextByDefault");
        // The eight values alternate 1 and 0, so a read shifted by one line would break the fixed
        // flag checks in options.
        const QByteArray eight = "1\n0\n1\n0\n1\n0\n1\n0";
        // With 8 values the tab stop stays at 40 and both later flags stay true; the ninth value
        // sets the tab stop, and only an 11-value section carries the two flags, here 0.
        QTest::newRow("8 values, older file") << "#options 8\n" + eight << 40 << true << true;
        QTest::newRow("9 values, older file") << "#options 9\n" + eight + "\n25" << 25 << true << true;
        QTest::newRow("11 values") << "#options 11\n" + eight + "\n25\n0\n0" << 25 << false << false;
    }

    void options()
    {
        QFETCH(QByteArray, section);
        QFETCH(int, tabStopDistance);
        QFETCH(bool, askFileListOpening);
        QFETCH(bool, richTextByDefault);
        // An #autosave section follows the options, so autosaveDelay reading 60000 shows that
        // exactly the announced count of lines was consumed.
        loadContent("#version 1\n9.8\n" + section + "\n#autosave 1\n60000");
        QCOMPARE(params.switchToNewTab, true);
        QCOMPARE(params.switchToOpenedTab, false);
        QCOMPARE(params.warnOnTabClose, true);
        QCOMPARE(params.warnOnWindowClose, false);
        QCOMPARE(params.tabCloseButtons, true);
        QCOMPARE(params.switchToAlreadyOpen, false);
        QCOMPARE(params.autosaveGlobal, true);
        QCOMPARE(params.fullRecentPaths, false);
        QCOMPARE(params.tabStopDistance, tabStopDistance);
        QCOMPARE(params.askFileListOpening, askFileListOpening);
        QCOMPARE(params.richTextByDefault, richTextByDefault);
        QCOMPARE(params.autosaveDelay, 60000);
    }

    void toolbar_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QByteArray>("area");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<int>("expectedArea");
        QTest::addColumn<QString>("expectedFlags");
        // Version 7 files gain entries 9 and 16, files below 9.6 entry 16; the old flags move up.
        QTest::newRow("7.2, 17 entries") << QByteArray("7.2") << QByteArray("8") << "10101010101010101" << 8
                                         << "1010101011010101101";
        // Worked example: entries 0 to 15 copy across, entry 16 is inserted as 1, and the old
        // entries 16 and 17 (1, 0) become 17 and 18, giving a tail of 110.
        QTest::newRow("9.5, 18 entries") << QByteArray("9.5") << QByteArray("1") << "101010101010101010" << 1
                                         << "1010101010101010110";
        QTest::newRow("9.6, unchanged") << QByteArray("9.6") << QByteArray("2") << "1010101010101010101" << 2
                                        << "1010101010101010101";
        QTest::newRow("9.8, unchanged") << QByteArray("9.8") << QByteArray("4") << "0101010101010101010" << 4
                                        << "0101010101010101010";
        // Area 3 is not accepted and reads as 0, while the flags still load unchanged.
        QTest::newRow("area 3 is no area")
            << QByteArray("9.8") << QByteArray("3") << "0101010101010101010" << 0 << "0101010101010101010";
    }

    void toolbar()
    {
        QFETCH(QByteArray, version);
        QFETCH(QByteArray, area);
        QFETCH(QString, flags);
        QFETCH(int, expectedArea);
        QFETCH(QString, expectedFlags);
        // The count is one more than the number of flags because the area value comes first; for
        // example, 17 flags give "#toolbar 18".
        QByteArray section = "#toolbar " + QByteArray::number(flags.size() + 1) + "\n" + area;
        for (QChar flag : flags)
            section += "\n" + QString(flag).toLatin1();
        // The #search section after the toolbar checks that the reader stops at the toolbar count
        // and still parses what follows.
        loadContent("#version 1\n" + version + "\n" + section + "\n#search 1\n4");
        QCOMPARE(params.toolbarArea, expectedArea);
        QCOMPARE(flagsText(params), expectedFlags);
        QCOMPARE(params.searchMinLength, 4);
    }

    void colors_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QStringList>("expected");

        // Expectations start from the white set in init, so any slot that the file does not fill
        // must stay white.
        QStringList white;
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            white << QStringLiteral("#ffffff");

        QStringList three = white;
        three[0] = QStringLiteral("#112233");
        three[1] = QStringLiteral("#445566");
        three[2] = QStringLiteral("#778899");
        QTest::newRow("3 lines") << QByteArray("#colors 3\n#112233\n#445566\n#778899") << three;

        QByteArray twenty = "#colors 20";
        QStringList sixteen;
        for (int i = 0; i < 20; ++i) {
            // Names run from #000001 to #000014 in hexadecimal; only the first customCount of them
            // go into the expectation.
            const QString name = QStringLiteral("#0000%1").arg(i + 1, 2, 16, QLatin1Char('0'));
            twenty += "\n" + name.toLatin1();
            if (i < QColorDialog::customCount())
                sixteen << name;
        }
        QTest::newRow("20 lines, the last 4 dropped") << twenty << sixteen;

        QStringList two = white;
        two[0] = QStringLiteral("#ff0000");
        two[1] = QStringLiteral("#00ff00");
        // The count claims far more lines than exist: the two present colours load and the
        // remaining slots stay white.
        QTest::newRow("count past the end of the file") << QByteArray("#colors 4294967295\n#ff0000\n#00ff00") << two;
    }

    void colors()
    {
        QFETCH(QByteArray, section);
        QFETCH(QStringList, expected);
        // The #theme section comes before the colours, so darkTheme being true shows the file was
        // read even when the colour count overruns the end.
        loadContent("#version 1\n9.8\n#theme 1\n1\n" + section);
        QCOMPARE(customColors(), expected);
        QCOMPARE(params.darkTheme, true);
    }

    void colorsSectionIsFollowedBySections()
    {
        // Two colours and then a header: a reader that took "#theme 1" as a third colour would
        // miss darkTheme.
        loadContent("#version 1\n9.8\n#colors 2\n#010203\n#040506\n#theme 1\n1");
        QCOMPARE(QColorDialog::customColor(1).name(), QStringLiteral("#040506"));
        QCOMPARE(params.darkTheme, true);
    }

    void unknownSectionIsLogged()
    {
        // The log name is stamped to the second, so the window is widened by a second on each side
        // to allow for rounding.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        loadContent("#version 1\n9.8\n#extraThing 2\na b\nc\n#theme 1\n1");
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);

        QCOMPARE(params.darkTheme, true);
        const QStringList files = logFiles();
        QCOMPARE(files.size(), 1);
        static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.log$"));
        QVERIFY2(pattern.match(files.first()).hasMatch(), qPrintable(files.first()));
        // chopped(4) drops ".log" so the rest parses as an ISO date.
        const QDateTime stamp = QDateTime::fromString(files.first().chopped(4), Qt::ISODate);
        QVERIFY(stamp >= before && stamp <= after);
        // The log text joins the header, the claimed line count and the skipped lines with no
        // separators: "a b" and "c" give "a bc".
        QCOMPARE(TestEnv::readFile(logDir() + QLatin1Char('/') + files.first()),
                 QByteArray("params.set unknown param : #extraThing (2 lines)a bc"));
    }

    void laterUnknownSectionOfTheSameSecondWins()
    {
        // Both unknown sections are likely logged within the same second and so under one name;
        // the sorted last file must hold only the second section, so a same-second log replaces
        // the earlier one rather than appending to it.
        loadContent("#version 1\n9.8\n#first 1\none\n#second 1\ntwo\n#theme 1\n1");
        QCOMPARE(params.darkTheme, true);
        QStringList files = logFiles();
        files.sort();
        QVERIFY2(files.size() == 1 || files.size() == 2, qPrintable(files.join(QLatin1Char(' '))));
        QCOMPARE(TestEnv::readFile(logDir() + QLatin1Char('/') + files.last()),
                 QByteArray("params.set unknown param : #second (1 lines)two"));
    }

    // Counts from the file are not trusted: reading stops at its end, at once.
    void hostileCountsStopAtTheEnd_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("log");
        QTest::newRow("unknown section claiming millions of lines")
            << QByteArray("#version 1\n9.8\n#theme 1\n1\n#junk 3000000\nx\ny")
            << QByteArray("params.set unknown param : #junk (3000000 lines)xy");
        // The count -1 shows as 4294967295, read as an unsigned 32-bit value; only "x" follows
        // before the end of the file.
        QTest::newRow("negative count") << QByteArray("#version 1\n9.8\n#theme 1\n1\n#junk -1\nx")
                                        << QByteArray("params.set unknown param : #junk (4294967295 lines)x");
        // A toolbar count of 0 must not log anything; the area 4 and two flags load without
        // reading past the end.
        QTest::newRow("toolbar count 0 reads at most 19 flags")
            << QByteArray("#version 1\n9.8\n#theme 1\n1\n#toolbar 0\n4\n0\n0") << QByteArray();
    }

    void hostileCountsStopAtTheEnd()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, log);
        loadContent(content);
        QCOMPARE(params.darkTheme, true);
        const QStringList files = logFiles();
        // An empty expected log means that no log file may exist at all.
        if (log.isEmpty()) {
            QVERIFY2(files.isEmpty(), qPrintable(files.join(QLatin1Char(' '))));
        } else {
            QCOMPARE(files.size(), 1);
            QCOMPARE(TestEnv::readFile(logDir() + QLatin1Char('/') + files.first()), log);
        }
    }

    void malformedValues_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("autosaveDelay");
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<int>("searchMinLength");
        // "abc" reads as 0, and the #size section after it still loads.
        QTest::newRow("a word for a number reads as 0")
            << QByteArray("#autosave 1\nabc\n#size 2\n640\n480\n#search 1\n5") << 0 << QSize(640, 480) << 5;
        // #size announces 2 lines but has one, and the #autosave header is not taken as the
        // height: the height reads 0 and autosave reads 1000.
        QTest::newRow("missing value leaves the next section intact")
            << QByteArray("#size 2\n640\n#autosave 1\n1000\n#search 1\n5") << 1000 << QSize(640, 0) << 5;
        // The #autosave header has no value line before the end, so the delay reads 0; with no
        // #size section, the size stays invalid.
        QTest::newRow("value cut by the end of the file")
            << QByteArray("#search 1\n5\n#autosave 1") << 0 << QSize() << 5;
    }

    void malformedValues()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, autosaveDelay);
        QFETCH(QSize, windowSize);
        QFETCH(int, searchMinLength);
        loadContent("#version 1\n9.8\n" + content);
        QCOMPARE(params.autosaveDelay, autosaveDelay);
        QCOMPARE(params.windowSize, windowSize);
        QCOMPARE(params.searchMinLength, searchMinLength);
        // None of these sections is unknown, so malformed values must not produce a log.
        QVERIFY2(logFiles().isEmpty(), qPrintable(logFiles().join(QLatin1Char(' '))));
    }

    // A number that does not fit its field reads as the field's default: never a wrapped value,
    // and never an infinite version converted to an integer.
    void outOfRangeNumbersReadAsDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("expected");
        // Four hundred nines exceed any 64-bit integer and even the range of a double.
        const QByteArray nines(400, '9');
        // Eight option flags under a count of 9, so the row's text becomes the ninth value, the
        // tab stop.
        const QByteArray eightOptions = "#options 9\n1\n1\n1\n1\n0\n1\n0\n0\n";
        // Area 4 followed by 17 zero flags, a count of 18 as in a 9.5 file.
        const QByteArray toolbar = "\n#toolbar 18\n4\n" + QByteArray("0\n").repeated(16) + "0";
        QTest::newRow("tab size past the integers") << eightOptions + "99999999999"
                                                    << "tabStopDistance" << 40;
        QTest::newRow("tab size below the dialog's range") << eightOptions + "-5"
                                                           << "tabStopDistance" << 40;
        QTest::newRow("tab size above the dialog's range") << eightOptions + "501"
                                                           << "tabStopDistance" << 40;
        // 500 is kept and 501 is not, so the upper bound is inclusive; out-of-range and
        // non-numeric values read as 40.
        QTest::newRow("tab size in range") << eightOptions + "500"
                                           << "tabStopDistance" << 500;
        QTest::newRow("a word for the tab size") << eightOptions + "wide"
                                                 << "tabStopDistance" << 40;
        // A day and a negative delay both fall back to 300000 ms, while thirty minutes is kept.
        QTest::newRow("autosave of a day") << QByteArray("#autosave 1\n86400000") << "autosaveDelay" << 300000;
        QTest::newRow("negative autosave") << QByteArray("#autosave 1\n-60000") << "autosaveDelay" << 300000;
        QTest::newRow("autosave of thirty minutes") << QByteArray("#autosave 1\n1800000") << "autosaveDelay" << 1800000;
        QTest::newRow("search length 12") << QByteArray("#search 1\n12") << "searchMinLength" << 2;
        QTest::newRow("window state 7") << QByteArray("#windowMaximized 1\n7") << "windowMaximized" << 0;
        // The width expects -1, the width of an invalid QSize, when the number does not fit.
        QTest::newRow("width of hundreds of digits") << "#size 2\n" + nines + "\n480"
                                                     << "width" << -1;
        QTest::newRow("hexadecimal width past 64 bits")
            << QByteArray("#size 2\n0x123456789abcdef01\n480") << "width" << -1;
        QTest::newRow("theme flag past the integers") << QByteArray("#theme 1\n99999999999") << "darkTheme" << 0;
        // Seventeen flags off; a version below 9.6 would show a new entry at 16 and move the rest.
        const int current = 1 << 17 | 1 << 18;
        // For 9.5, entry 16 is inserted on and the zero that stood at 16 moves to 17, leaving bits
        // 16 and 18.
        QTest::newRow("version 9.5 is older") << "9.5" + toolbar << "toolbarFlags" << (1 << 16 | 1 << 18);
        // The three overflowing versions expect the current layout, so none of them may count as
        // older than 9.6.
        QTest::newRow("version of hundreds of nines") << "1" + nines + toolbar << "toolbarFlags" << current;
        QTest::newRow("version of minus hundreds of nines") << "-" + nines + toolbar << "toolbarFlags" << current;
        QTest::newRow("version past a real") << QByteArray("-1e999") + toolbar << "toolbarFlags" << current;
    }

    void outOfRangeNumbersReadAsDefaults()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, field);
        QFETCH(int, expected);
        // The version line leads the file; other rows get a current one.
        loadContent("#version 1\n" + (field == QLatin1String("toolbarFlags") ? content : "9.8\n" + content));
        // Entry i goes into bit i, so toolbar rows compare one int, as the bit sums in the data
        // do.
        int flags = 0;
        for (int i = 0; i < Params::toolbarItemCount; ++i)
            flags |= params.toolbarActions[i] ? 1 << i : 0;
        // Every field is read after the load and the row's name selects one; a name not listed
        // here would give 0.
        const QHash<QString, int> values = {
            {QStringLiteral("tabStopDistance"), params.tabStopDistance},
            {QStringLiteral("autosaveDelay"), params.autosaveDelay},
            {QStringLiteral("searchMinLength"), params.searchMinLength},
            {QStringLiteral("windowMaximized"), params.windowMaximized},
            {QStringLiteral("width"), params.windowSize.width()},
            {QStringLiteral("darkTheme"), int(params.darkTheme)},
            {QStringLiteral("toolbarFlags"), flags},
        };
        QCOMPARE(values.value(field), expected);
    }

    void garbageLoadsPromptly_data()
    {
        QTest::addColumn<QByteArray>("content");
        // 64 KiB from a fixed seed, so a failing row reproduces the same bytes.
        QByteArray random(64 * 1024, '\0');
        QRandomGenerator generator(1234);
        for (char& byte : random)
            byte = char(generator.bounded(256));
        QTest::newRow("random bytes") << random;
        QTest::newRow("only white space") << QByteArray(100000, '\n');
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("words only") << QByteArray("lorem ipsum dolor sit amet").repeated(1000);
    }

    void garbageLoadsPromptly()
    {
        QFETCH(QByteArray, content);
        // Only a successful load within the time bound is checked here; the resulting values are
        // not.
        loadContent(content);
    }

    void unreadableFileChangesNothing()
    {
        QTemporaryDir dir;
        // Under a file, not a folder: the opening fails, even for root. (A folder in the file's
        // place is no settings file: skipped, logged, and no box; see tst_hostilereaders.)
        QVERIFY(TestEnv::writeFile(dir.filePath(QStringLiteral("file")), "x"));
        params.path = dir.filePath(QStringLiteral("file/params.set"));
        // The path runs through a plain file, so opening fails and load reports false.
        QVERIFY(!params.load());
        params.path.clear();
        // A fresh record supplies the defaults that the failed load must have left in place.
        Params defaults;
        defaults.path.clear();
        QCOMPARE(flagsText(params), flagsText(defaults));
        QCOMPARE(params.autosaveDelay, defaults.autosaveDelay);
        QCOMPARE(params.toolbarArea, defaults.toolbarArea);
    }

    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("directory in place of the file") << QStringLiteral("directory");
        QTest::newRow("missing directory") << QStringLiteral("missing");
        QTest::newRow("file size limit reached midway") << QStringLiteral("limit");
    }

    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        // Each kind makes the save target unwritable in a different way; the directory and limit
        // rows keep params.set in the temporary folder.
        params.path = dir.filePath(QStringLiteral("params.set"));
        params.windowSize = QSize(800, 600);
        const QByteArray old = "#version 1\n9.8\n#theme 1\n1";
        if (kind == QLatin1String("directory"))
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("params.set")));
        else if (kind == QLatin1String("missing"))
            params.path = dir.filePath(QStringLiteral("missing/params.set"));
        else
            QVERIFY(TestEnv::writeFile(params.path, old));

        bool saved = true;
        {
            // A null pointer means no limit for the other rows; the inner scope destroys the limit
            // right after save, before the old file is read back.
            std::unique_ptr<FileSizeLimit> limit;
            if (kind == QLatin1String("limit"))
                limit = std::make_unique<FileSizeLimit>(100);
            saved = params.save();
        }
        QVERIFY(!saved);
        if (kind == QLatin1String("directory"))
            QVERIFY(QFileInfo(params.path).isDir());
        else if (kind == QLatin1String("missing"))
            QVERIFY(!QFileInfo::exists(params.path));
        else
            QCOMPARE(TestEnv::readFile(params.path), old);
        // Only the limit row leaves a file, the untouched old params.set; counting hidden files
        // too shows that no temporary or partial file remains beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), kind == QLatin1String("limit") ? 1 : 0);
    }
};

QTEST_MAIN(TestParams)
#include "tst_params.moc"
