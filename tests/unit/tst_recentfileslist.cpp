/*
 * Tests for RecentFilesList. Each test may first write a recent.set into the program folder. It
 * then builds a fresh RecentMenu and constructs the list over that menu and its window. From there
 * it drives add, remove, moveToStart, clearList, setMax and saveList, and compares getAllPaths,
 * the dates and the bytes on disk with what is expected. checkConsistent ties the list to its
 * menu: the actions after the first three must match the list's count and dates. init and cleanup
 * wipe the program folder and any folder left in recent.set's place, so each test starts with no
 * list file.
 */
#include "filesizelimit.h"
#include "settings/recentfileslist.h"

#include "base/constants.h"
#include "dialoganswerer.h"
#include "testenv.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The "Open recent" submenu as the main window builds it before handing it to the list.
struct RecentMenu {
    // window is the menu's parent and the list's parent widget. It is declared before menu, so
    // menu is destroyed first and leaves window's children before window itself goes.
    QWidget window;
    QMenu menu{&window};
    // The two commands take menu positions 0 and 1 and the separator takes position 2. That is why
    // checkConsistent reads the list's entries from index 3.
    QAction* openAll = menu.addAction(QStringLiteral("Open all"));
    QAction* clear = menu.addAction(QStringLiteral("Clear list"));
    RecentMenu()
    {
        openAll->setShortcut(QKeySequence(QStringLiteral("CTRL+SHIFT+O")));
        menu.addSeparator();
    }
};

// The list is expected to read and write this file; operations checks that list.path equals it.
QString recentPath()
{
    return TestEnv::programDir() + QStringLiteral("/recent.set");
}

// Pairs of path and date lines, as recent.set holds them.
QByteArray recentFile(int entries, const QString& pattern = QStringLiteral("/data/f%1.txt"))
{
    // For three entries the result is "/data/f1.txt", "01/01/2020", "/data/f2.txt", "02/01/2020",
    // "/data/f3.txt", "03/01/2020", joined by "\n" with no newline at the end. The first date
    // field is i padded to two digits, so entry 12 gets "12/01/2020".
    QStringList lines;
    for (int i = 1; i <= entries; ++i)
        lines << pattern.arg(i) << QStringLiteral("%1/01/2020").arg(i, 2, 10, QLatin1Char('0'));
    return lines.join(QLatin1Char('\n')).toUtf8();
}

// Counts down when from is greater than to: paths(11, 2) gives f11 down to f2, ten paths in all,
// and paths(5, 5) gives only f5.
QStringList paths(int from, int to)
{
    QStringList list;
    // Both the loop condition and the step compare from with to on every pass, so the direction
    // stays fixed for the whole loop.
    for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1)
        list << QStringLiteral("/data/f%1.txt").arg(i);
    return list;
}

// Counts up only; dates(1, 10) matches the first ten dates that recentFile writes.
QStringList dates(int from, int to)
{
    QStringList list;
    for (int i = from; i <= to; ++i)
        list << QStringLiteral("%1/01/2020").arg(i, 2, 10, QLatin1Char('0'));
    return list;
}

// Every entry shows its file name with the full path as tool tip, the first ten answer to
// Ctrl+0 to Ctrl+9, and the commands are enabled exactly when there are entries.
void checkConsistent(RecentFilesList& list, RecentMenu& recent)
{
    // mid(3) skips "Open all", "Clear list" and the separator.
    const QList<QAction*> entries = recent.menu.actions().mid(3);
    QCOMPARE(list.count, entries.size());
    QCOMPARE(list.dates.size(), list.count);
    for (int i = 0; i < entries.size(); ++i) {
        const QString path = entries.at(i)->toolTip();
        // The entry's text must equal the part of the tool tip after its last '/'. With full paths
        // shown this no longer holds, which is why fullPathsApplyToNewEntries checks its entry
        // directly instead of calling this.
        QCOMPARE(entries.at(i)->text(), path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
        // Index 0 gets Ctrl+0 and index 9 gets Ctrl+9; an entry at index 10 or later must have no
        // shortcut at all.
        QCOMPARE(entries.at(i)->shortcut(), i < 10 ? QKeySequence(QStringLiteral("Ctrl+%1").arg(i)) : QKeySequence());
    }
    QCOMPARE(recent.openAll->isEnabled(), list.count > 0);
    QCOMPARE(recent.clear->isEnabled(), list.count > 0);
}

} // namespace

class TestRecentFilesList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::initTestCase(); }

    void init()
    {
        QDir(recentPath()).removeRecursively(); // a directory left in the file's place
        TestEnv::cleanProgramDir();
    }

    void cleanup()
    {
        QDir(recentPath()).removeRecursively();
        TestEnv::cleanProgramDir();
        // Fails the test when a window is still open, for example a message box that nobody
        // answered.
        TestEnv::verifyNoStrayWindows();
    }

    // ops: "add <path>", "remove <index>", "removePath <path>", "clear", "save".
    // Dates written "today" stand for the day the test runs.
    void operations_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QStringList>("expectedPaths");
        QTest::addColumn<QStringList>("expectedDates");
        QTest::addColumn<QByteArray>("expectedFile");

        // "today" is a placeholder. operations replaces it with the current date, both in the
        // expected dates and in the expected file bytes.
        const QString today = QStringLiteral("today");
        QStringList elevenOps;
        for (int i = 1; i <= 11; ++i)
            elevenOps << QStringLiteral("add /data/f%1.txt").arg(i);
        // Eleven adds to a list capped at ten leave f11 first and push f1 out. The file is
        // expected empty: the null file column means nothing was written beforehand, and nothing
        // is saved.
        QTest::newRow("eleven files keep the ten newest")
            << QByteArray() << elevenOps << paths(11, 2) << QStringList(10, today) << QByteArray("");

        // f4 sits at index 3 of five. Adding it moves it to the head with today's date, while the
        // others keep their dates and order. The file stays as written because nothing is saved.
        QTest::newRow("entry 3 moves to the head with today's date")
            << recentFile(5) << QStringList{QStringLiteral("add /data/f4.txt")}
            << (QStringList{QStringLiteral("/data/f4.txt")} + paths(1, 3) + paths(5, 5))
            << QStringList{today, QStringLiteral("01/01/2020"), QStringLiteral("02/01/2020"),
                           QStringLiteral("03/01/2020"), QStringLiteral("05/01/2020")}
            << recentFile(5);

        // Adding the path already at index 0 keeps its old date; it is not replaced by today.
        QTest::newRow("entry 0 again changes nothing")
            << recentFile(2) << QStringList{QStringLiteral("add /data/f1.txt")} << paths(1, 2)
            << QStringList{QStringLiteral("01/01/2020"), QStringLiteral("02/01/2020")} << recentFile(2);

        // The loaded "\docs\old.txt" reads as "/docs/old.txt", and the added "\docs\new.txt" is
        // stored with slashes. Adding "/docs/new.txt" while it is already first changes nothing.
        // Adding "/docs/old.txt" then moves it to the head with today's date, so both dates end up
        // as today.
        QTest::newRow("backslashes become slashes")
            << QByteArray("\\docs\\old.txt\n01/01/2020")
            << QStringList{QStringLiteral("add \\docs\\new.txt"), QStringLiteral("add /docs/new.txt"),
                           QStringLiteral("add /docs/old.txt")}
            << QStringList{QStringLiteral("/docs/old.txt"), QStringLiteral("/docs/new.txt")}
            << QStringList{today, today} << QByteArray("\\docs\\old.txt\n01/01/2020");

        // Twelve pairs against a maximum of ten: the first ten in file order are kept, and the
        // file itself is left as it was.
        QTest::newRow("hand-edited file of twelve keeps the first ten")
            << recentFile(12) << QStringList() << paths(1, 10) << dates(1, 10) << recentFile(12);

        // The third line is empty. Its date "02/01/2020" is dropped together with it, and reading
        // goes on with the f3 pair.
        QTest::newRow("empty path line skips its pair")
            << QByteArray("/data/f1.txt\n01/01/2020\n\n02/01/2020\n/data/f3.txt\n03/01/2020") << QStringList()
            << QStringList{QStringLiteral("/data/f1.txt"), QStringLiteral("/data/f3.txt")}
            << QStringList{QStringLiteral("01/01/2020"), QStringLiteral("03/01/2020")}
            << QByteArray("/data/f1.txt\n01/01/2020\n\n02/01/2020\n/data/f3.txt\n03/01/2020");

        // clearList empties only the list in memory; the file changes only once saveList runs, as
        // the next row shows.
        QTest::newRow("clear list leaves the file until saved")
            << recentFile(3) << QStringList{QStringLiteral("clear")} << QStringList() << QStringList() << recentFile(3);

        QTest::newRow("clear list then save empties the file")
            << recentFile(3) << QStringList{QStringLiteral("clear"), QStringLiteral("save")} << QStringList()
            << QStringList() << QByteArray("");

        // After the add the list is new, f1, f2. "remove 2" drops f2, the zero-based index 2. The
        // saved bytes are the pairs joined by "\n", with no newline at the end.
        QTest::newRow("save writes path and date pairs")
            << recentFile(2)
            << QStringList{QStringLiteral("add /data/new.txt"), QStringLiteral("remove 2"), QStringLiteral("save")}
            << QStringList{QStringLiteral("/data/new.txt"), QStringLiteral("/data/f1.txt")}
            << QStringList{today, QStringLiteral("01/01/2020")}
            << QByteArray("/data/new.txt\ntoday\n/data/f1.txt\n01/01/2020");

        // The first removePath differs only in case and removes nothing; the second matches
        // exactly and drops f2.
        QTest::newRow("remove by path is exact")
            << recentFile(3)
            << QStringList{QStringLiteral("removePath /data/F2.txt"), QStringLiteral("removePath /data/f2.txt")}
            << QStringList{QStringLiteral("/data/f1.txt"), QStringLiteral("/data/f3.txt")}
            << QStringList{QStringLiteral("01/01/2020"), QStringLiteral("03/01/2020")} << recentFile(3);

        // A null file column means no recent.set is written before the list is built.
        QTest::newRow("missing file is created empty")
            << QByteArray() << QStringList() << QStringList() << QStringList() << QByteArray("");
    }

    void operations()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, ops);
        QFETCH(QStringList, expectedPaths);
        QFETCH(QStringList, expectedDates);
        QFETCH(QByteArray, expectedFile);
        // Formats today's date with the same DATE_FORMAT the expectations must match, so rows
        // using "today" compare exactly.
        const QString today = QDate::currentDate().toString(DATE_FORMAT);
        expectedDates.replaceInStrings(QStringLiteral("today"), today);
        expectedFile.replace("today", today.toUtf8());

        // isNull tells a row with no file apart from one whose file is empty, as in
        // QByteArray("").
        if (!file.isNull())
            QVERIFY(TestEnv::writeFile(recentPath(), file));
        RecentMenu recent;
        RecentFilesList list(10, &recent.menu, &recent.window);
        QCOMPARE(list.path, recentPath());
        checkConsistent(list, recent);

        for (const QString& op : ops) {
            // Splits at the first space only, so the argument keeps any spaces of its own.
            const QString command = op.section(QLatin1Char(' '), 0, 0);
            const QString argument = op.section(QLatin1Char(' '), 1);
            // Only remove by index and saveList have their results checked. removePath's result is
            // ignored because the first removePath in the "remove by path is exact" row finds
            // nothing.
            if (command == QLatin1String("add"))
                list.add(argument);
            else if (command == QLatin1String("remove"))
                QVERIFY(list.remove(argument.toInt()));
            else if (command == QLatin1String("removePath"))
                list.remove(argument);
            else if (command == QLatin1String("clear"))
                list.clearList();
            else if (command == QLatin1String("save"))
                QVERIFY(list.saveList());
            else
                QFAIL(qPrintable(op));
            // Checked after every step, so a step that leaves the menu out of step with the list
            // fails at that step.
            checkConsistent(list, recent);
        }

        QCOMPARE(list.getAllPaths(), expectedPaths);
        QCOMPARE(list.dates, expectedDates);
        QCOMPARE(TestEnv::readFile(recentPath()), expectedFile);
    }

    void lookups()
    {
        QVERIFY(TestEnv::writeFile(recentPath(), "/d/a.txt\n01/01/2020\n/d/b.txt\n02/01/2020\n/d/a.txt\n03/01/2020"));
        RecentMenu recent;
        RecentFilesList list(10, &recent.menu, &recent.window);
        QCOMPARE(list.indexOf(QStringLiteral("/d/a.txt")), 2); // the last of duplicates
        // The lookup is case-sensitive: a different case finds nothing.
        QCOMPARE(list.indexOf(QStringLiteral("/d/A.txt")), -1);
        // Indexes outside 0 to count - 1, here -1 and 3, return false and leave the list as it
        // was.
        QVERIFY(!list.remove(-1));
        QVERIFY(!list.remove(3)); // past the end
        QVERIFY(!list.remove(QStringLiteral("/d/none.txt")));
        // Moving b from index 1 to the head leaves the two a entries in their order behind it.
        list.moveToStart(QStringLiteral("/d/b.txt"));
        QCOMPARE(list.getAllPaths(),
                 (QStringList{QStringLiteral("/d/b.txt"), QStringLiteral("/d/a.txt"), QStringLiteral("/d/a.txt")}));
        list.moveToStart(7); // past the end: nothing
        QCOMPARE(list.count, 3);
        checkConsistent(list, recent);
    }

    // Entries name the same files whatever folder the program was started in: relative paths,
    // from an older file or from the command line, are taken from the folder at hand then.
    void entriesAreAbsolute()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        // "old.txt" is relative. "/data//x/../y.txt" is absolute but not clean and reads as
        // "/data/y.txt".
        QVERIFY(TestEnv::writeFile(recentPath(), "old.txt\n01/01/2020\n/data//x/../y.txt\n02/01/2020"));
        QStringList expected;
        {
            // start makes first the current folder for this block. Expectations are built from
            // start.path(), not first.path().
            const TestEnv::CurrentFolder start(first.path());
            RecentMenu recent;
            RecentFilesList list(10, &recent.menu, &recent.window);
            list.add(QStringLiteral("a.txt"));
            list.add(QStringLiteral("./sub/../a.txt")); // the same file: moved, not added
            // Trace: loading gives old.txt and y.txt. a.txt goes first, and the second a.txt only
            // moves. "/data/y.txt" matches the cleaned loaded entry, so it moves to the head too,
            // and the list ends as y, a, old.
            list.add(QStringLiteral("/data/y.txt"));
            expected = QStringList{QStringLiteral("/data/y.txt"), start.path() + QStringLiteral("/a.txt"),
                                   start.path() + QStringLiteral("/old.txt")};
            QCOMPARE(list.getAllPaths(), expected);
            QVERIFY(list.saveList());
        }
        // Reloading while another folder is current yields the same paths, so what saveList wrote
        // was already absolute.
        const TestEnv::CurrentFolder elsewhere(second.path());
        RecentMenu recent;
        RecentFilesList list(10, &recent.menu, &recent.window);
        QCOMPARE(list.getAllPaths(), expected);
    }

    void setMaxCutsFromTheEnd()
    {
        QVERIFY(TestEnv::writeFile(recentPath(), recentFile(6)));
        RecentMenu recent;
        RecentFilesList list(10, &recent.menu, &recent.window);
        // Lowering the maximum drops entries from the end: f5 and f6 go, and f1 to f4 keep their
        // order.
        list.setMax(4);
        QCOMPARE(list.getAllPaths(), paths(1, 4));
        // The list is full at four, so the new entry pushes f4 out.
        list.add(QStringLiteral("/data/new.txt"));
        QCOMPARE(list.getAllPaths(), QStringList{QStringLiteral("/data/new.txt")} + paths(1, 3));
        checkConsistent(list, recent);
    }

    void largerMaximumClearsEverything()
    {
        QVERIFY(TestEnv::writeFile(recentPath(), recentFile(12)));
        RecentMenu recent;
        // With a maximum of twelve, all twelve pairs of the file load.
        RecentFilesList list(12, &recent.menu, &recent.window);
        QCOMPARE(list.count, 12);
        checkConsistent(list, recent); // entries 10 and 11 have no shortcut
        // f12 moves from index 11 to the head and shifts every earlier entry down by one.
        list.add(QStringLiteral("/data/f12.txt"));
        checkConsistent(list, recent); // the former entry 9 gave Ctrl+9 up
        // clearList removes every entry action but keeps the two commands and the separator.
        // checkConsistent then requires both commands to be disabled.
        list.clearList();
        QCOMPARE(recent.menu.actions().size(), 3);
        checkConsistent(list, recent);
    }

    void fullPathsApplyToNewEntries()
    {
        RecentMenu recent;
        RecentFilesList list(10, &recent.menu, &recent.window);
        // Turned on before the add, so the new entry is built with the whole path as its text.
        list.setShowFullPaths(true);
        list.add(QStringLiteral("/data/letter.txt"));
        QCOMPARE(recent.menu.actions().at(3)->text(), QStringLiteral("/data/letter.txt"));
        QCOMPARE(recent.menu.actions().at(3)->toolTip(), QStringLiteral("/data/letter.txt"));
    }

    void garbageLoadsPromptly_data()
    {
        QTest::addColumn<QByteArray>("content");
        // 256 KiB from a generator seeded with 4321, so every run loads the same bytes.
        QByteArray random(256 * 1024, '\0');
        QRandomGenerator generator(4321);
        for (char& byte : random)
            byte = char(generator.bounded(256));
        QTest::newRow("random bytes") << random;
        QTest::newRow("nul bytes") << QByteArray(10000, '\0');
        // A million newlines make half a million pairs of empty lines, and each empty path skips
        // its pair.
        QTest::newRow("line breaks only") << QByteArray(1000000, '\n');
        QTest::newRow("carriage returns") << QByteArray("a\rb\r\r\n\r").repeated(10000);
        // Two million lines, all naming the same path; the load must still finish in time and keep
        // ten entries at most.
        QTest::newRow("a million entries") << QByteArray("/x/y.txt\n01/01/2020\n").repeated(1000000);
    }

    void garbageLoadsPromptly()
    {
        QFETCH(QByteArray, content);
        QVERIFY(TestEnv::writeFile(recentPath(), content));
        RecentMenu recent;
        QElapsedTimer timer;
        // Only the constructor is timed, because loading happens inside it.
        timer.start();
        RecentFilesList list(10, &recent.menu, &recent.window);
        QVERIFY2(timer.elapsed() < 500, qPrintable(QStringLiteral("load took %1 ms").arg(timer.elapsed())));
        QVERIFY(list.count <= 10);
        checkConsistent(list, recent);
        // Every loaded path must be non-empty and written with slashes, whatever the input was.
        for (const QString& path : list.getAllPaths())
            QVERIFY(!path.isEmpty() && !path.contains(QLatin1Char('\\')));
    }

    void unreadableFileWarns()
    {
        // A link to itself cannot be opened, even by root. (A folder in the file's place is no list
        // file: skipped, logged, and no box; see tst_hostilereaders.)
        QVERIFY(QFile::link(recentPath(), recentPath()));
        // Expects exactly this warning box and answers it with Ok.
        DialogAnswerer answerer;
        answerer.messageBox(QMessageBox::Warning, QStringLiteral("Error"),
                            QStringLiteral("The recent files list could not be loaded."), QMessageBox::Ok,
                            QMessageBox::Ok);
        RecentMenu recent;
        RecentFilesList list(10, &recent.menu, &recent.window);
        // Fails when the warning never appeared.
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(list.count, 0);
        // The failed load leaves the link in place rather than replacing it with a new file.
        QVERIFY(QFileInfo(recentPath()).isSymLink());
        QFile::remove(recentPath());
    }

    void failedSaveWarnsAndKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("directory in place of the file") << QStringLiteral("directory");
        QTest::newRow("missing directory") << QStringLiteral("missing");
        QTest::newRow("file size limit reached midway") << QStringLiteral("limit");
    }

    void failedSaveWarnsAndKeepsTheOldFile()
    {
        QFETCH(QString, kind);
        RecentMenu recent;
        RecentFilesList list(10, &recent.menu, &recent.window);
        // Ten long paths make the saved text roughly 550 bytes, well past the 100-byte limit of
        // the "limit" row.
        for (int i = 0; i < 10; ++i)
            list.add(QStringLiteral("/data/a rather long directory name/file%1.txt").arg(i));

        QTemporaryDir dir;
        // path is reassigned after loading, so the save goes into a temporary folder and never
        // touches recentPath.
        list.path = dir.filePath(QStringLiteral("recent.set"));
        const QByteArray old = "/data/old.txt\n01/01/2020";
        // "directory" puts a folder where the file should be, "missing" points into a folder that
        // does not exist, and "limit" first writes an old file that must survive.
        if (kind == QLatin1String("directory"))
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("recent.set")));
        else if (kind == QLatin1String("missing"))
            list.path = dir.filePath(QStringLiteral("missing/recent.set"));
        else
            QVERIFY(TestEnv::writeFile(list.path, old));

        DialogAnswerer answerer;
        answerer.messageBox(QMessageBox::Warning, QStringLiteral("Error"),
                            QStringLiteral("The recent files list could not be saved."), QMessageBox::Ok,
                            QMessageBox::Ok);
        bool saved = true;
        {
            // Only the "limit" row creates a limit. The block ends its life right after saveList,
            // before the file is read back.
            std::unique_ptr<FileSizeLimit> limit;
            if (kind == QLatin1String("limit"))
                limit = std::make_unique<FileSizeLimit>(100);
            saved = list.saveList();
        }
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        // Every kind of failure must make saveList return false.
        QVERIFY(!saved);
        // The old contents survive a write that was cut off midway.
        if (kind == QLatin1String("limit"))
            QCOMPARE(TestEnv::readFile(list.path), old);
        // QDir::Hidden also counts hidden files, so any file left behind by the failed save would
        // raise the count. Only the "limit" row keeps one file, its old recent.set; the
        // "directory" row's folder is not a file and is not counted.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), kind == QLatin1String("limit") ? 1 : 0);
    }
};

QTEST_MAIN(TestRecentFilesList)
#include "tst_recentfileslist.moc"
