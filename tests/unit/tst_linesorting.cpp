/*
 * Tests LineSorting::sortLines on a lone Editor opened from a file, and the Edit menu actions that
 * call it in a window. Each data row writes a file, may select a range, sorts with a locale and
 * the {descending, caseSensitive} options, saves and compares the bytes on disk, so line ends and
 * the final break are checked as written; a single undo must then restore the text. When nothing
 * would change, sortLines returns false, leaves the text unmodified and adds no undo step. One
 * test lowers the backgroundLines and sliceLength thresholds to push 500 lines down the background
 * path, and restores them afterwards.
 */
#include "editor/editor.h"
#include "editor/linesorting.h"
#include "mainwindowfixture.h"
#include "testenv.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace WindowParts;

// "Sort lines": which lines it takes, the order of the collation, what stays in place (line ends,
// the final line break), one undo step, and a long sort that lets the window answer.
class TestLineSorting : public QObject, private MainWindowFixture {
    Q_OBJECT

private:
    // Made once in initTestCase; every row rewrites the same lines.txt inside it.
    QTemporaryDir files;

    // Returns null when writing or opening fails, so the caller's QVERIFY stops the row.
    std::unique_ptr<Editor> editorOnFile(const QByteArray& content)
    {
        const QString path = files.filePath(QStringLiteral("lines.txt"));
        if (!TestEnv::writeFile(path, content))
            return nullptr;
        auto editor = std::make_unique<Editor>(nullptr, QFont(), 40);
        if (!editor->open(path))
            return nullptr;
        return editor;
    }
    // from is the anchor and to the cursor, so from greater than to gives a backward selection.
    void select(Editor& editor, int from, int to)
    {
        QTextCursor cursor(editor.document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
    }

private slots:
    void initTestCase()
    {
        TestEnv::initTestCase();
        QVERIFY(files.isValid());
    }
    void cleanup() { TestEnv::verifyNoStrayWindows(); }

    void sortsAndSaves_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QPoint>("selection"); // from, to; (-1, -1) for none
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QByteArray>("saved");
        const QPoint none(-1, -1);
        // Sorted case-insensitively, "Apple" comes before "banana"; the trailing break is not
        // taken as an empty line that would sort to the top.
        QTest::newRow("whole text, final line break stays last")
            << QByteArray("pear\nApple\nbanana\n") << none << "en_US" << false << false
            << QByteArray("Apple\nbanana\npear\n");
        QTest::newRow("last line without a line break")
            << QByteArray("b\nc\na") << none << "en_US" << false << false << QByteArray("a\nb\nc");
        QTest::newRow("descending") << QByteArray("b\na\nc\n") << none << "en_US" << true << false
                                    << QByteArray("c\nb\na\n");
        QTest::newRow("CRLF line ends kept")
            << QByteArray("b\r\nc\r\na\r\n") << none << "en_US" << false << false << QByteArray("a\r\nb\r\nc\r\n");
        // The three spellings of "apple" compare equal without case and keep their input order.
        QTest::newRow("duplicates keep their order") << QByteArray("b\napple\nApple\napple\na\n") << none << "en_US"
                                                     << false << false << QByteArray("a\napple\nApple\napple\nb\n");
        // Not a reversed ascending sort: that would put "Apple" before "apple".
        QTest::newRow("descending is stable too") << QByteArray("apple\nb\nApple\na\n") << none << "en_US" << true
                                                  << false << QByteArray("b\napple\nApple\na\n");
        // With case, en_US puts each lower-case letter before its upper-case one: a, A, b, B.
        QTest::newRow("case-sensitive") << QByteArray("B\nb\nA\na\n") << none << "en_US" << false << true
                                        << QByteArray("a\nA\nb\nB\n");
        // Without case, A equals a and B equals b, so from B, b, A, a the input order within each
        // pair remains: A, a, B, b.
        QTest::newRow("case-insensitive")
            << QByteArray("B\nb\nA\na\n") << none << "en_US" << false << false << QByteArray("A\na\nB\nb\n");
        // Code points would put "é" after "z".
        QTest::newRow("accents, French") << QByteArray("zèbre\nété\nEte\neta\n") << none << "fr_FR" << false << false
                                         << QByteArray("eta\nEte\nété\nzèbre\n");
        QTest::newRow("accents, English") << QByteArray("zèbre\nété\nEte\neta\n") << none << "en_US" << false << false
                                          << QByteArray("eta\nEte\nété\nzèbre\n");
        // The lines are "b", "" and "a"; the empty one sorts first.
        QTest::newRow("empty lines first")
            << QByteArray("b\n\na\n") << none << "en_US" << false << false << QByteArray("\na\nb\n");
        // "d\n" spans 0-1, "cc\n" 2-4 and "bb\n" 5-7, so positions 3 to 6 touch cc and bb; both
        // are sorted whole while d and a stay.
        QTest::newRow("the whole lines the selection touches")
            << QByteArray("d\ncc\nbb\na\n") << QPoint(3, 6) << "en_US" << false << false
            << QByteArray("d\nbb\ncc\na\n");
        // Position 4 is the start of "a", so only "c" and "b" are sorted.
        QTest::newRow("a selection ending at a line's start leaves that line")
            << QByteArray("c\nb\na\n") << QPoint(0, 4) << "en_US" << false << false << QByteArray("b\nc\na\n");
        // Anchor 5 lies after "a" and the cursor at 0, so all three lines are sorted.
        QTest::newRow("a selection made backwards")
            << QByteArray("c\nb\na\n") << QPoint(5, 0) << "en_US" << false << false << QByteArray("a\nb\nc\n");
    }

    void sortsAndSaves()
    {
        QFETCH(QByteArray, content);
        QFETCH(QPoint, selection);
        QFETCH(QString, locale);
        QFETCH(bool, descending);
        QFETCH(bool, caseSensitive);
        QFETCH(QByteArray, saved);
        auto editor = editorOnFile(content);
        QVERIFY(editor);
        const QString before = editor->toPlainText();
        if (selection.x() >= 0)
            select(*editor, selection.x(), selection.y());

        // The options are given in the order descending, then case-sensitive.
        QVERIFY(LineSorting::sortLines(*editor, QLocale(locale), {descending, caseSensitive}));
        QVERIFY(editor->modified);
        QVERIFY(editor->save());
        // Compared as saved bytes, so the CRLF row checks what reaches the disk.
        QCOMPARE(TestEnv::readFile(editor->documentModel()->path()), saved);
        // One step takes it all back.
        editor->undo();
        QCOMPARE(editor->toPlainText(), before);
    }

    void nothingToSortLeavesTheTextAlone_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QPoint>("selection");
        QTest::newRow("already in order") << QByteArray("a\nb\nc\n") << QPoint(-1, -1);
        QTest::newRow("one line and its line break") << QByteArray("only\n") << QPoint(-1, -1);
        // Positions 0 to 1 lie inside the line "b", so only one line is touched.
        QTest::newRow("a selection within one line") << QByteArray("b\na\n") << QPoint(0, 1);
        QTest::newRow("empty") << QByteArray() << QPoint(-1, -1);
    }

    void nothingToSortLeavesTheTextAlone()
    {
        QFETCH(QByteArray, content);
        QFETCH(QPoint, selection);
        auto editor = editorOnFile(content);
        QVERIFY(editor);
        if (selection.x() >= 0)
            select(*editor, selection.x(), selection.y());
        QVERIFY(!LineSorting::sortLines(*editor, QLocale(QStringLiteral("en_US")), {}));
        QVERIFY(!editor->modified);
        // Nothing was sorted, so no undo step may be left behind.
        QVERIFY(!editor->document()->isUndoAvailable());
    }

    // Past its thresholds, the sort runs beside the event loop and puts the lines in by slices:
    // the same result, still one undo step, and the text editable again afterwards.
    void longSortLetsTheWindowAnswer()
    {
        // Kept to be put back before any check, since a failed QVERIFY would return with the
        // lowered values still set for later tests.
        const qsizetype lines = LineSorting::backgroundLines;
        const qsizetype slice = LineSorting::sliceLength;
        LineSorting::backgroundLines = 10;
        LineSorting::sliceLength = 64;
        QStringList words;
        for (int i = 0; i < 500; ++i)
            words << QStringLiteral("line %1").arg((i * 7919) % 500, 3, 10, QLatin1Char('0'));
        auto editor = editorOnFile(words.join(QLatin1Char('\n')).toUtf8() + '\n');
        QVERIFY(editor);
        const QString before = editor->toPlainText();
        bool answered = false;
        // A zero-delay timer fires only if the event loop runs while sortLines is still working.
        QTimer::singleShot(0, editor.get(), [&answered] { answered = true; });

        const bool sorted = LineSorting::sortLines(*editor, QLocale(QStringLiteral("en_US")), {});
        LineSorting::backgroundLines = lines;
        LineSorting::sliceLength = slice;
        QVERIFY(sorted);
        QVERIFY(answered);
        // All lines are "line " plus three digits, so plain string order matches the en_US
        // collation here.
        words.sort();
        QCOMPARE(editor->toPlainText(), words.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        QVERIFY(!editor->isReadOnly());
        editor->undo();
        QCOMPARE(editor->toPlainText(), before);
        // The whole background sort made exactly one undo step.
        QVERIFY(!editor->document()->isUndoAvailable());
    }

    // The Edit menu's entries: for plain text only, with the case option remembered.
    void editMenuEntries()
    {
        // The window sorts in the interface's language.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        start();
        auto* rich = actionOf(*window, "optRichTextByDefault");
        // Plain-text mode, where the sort entries are enabled.
        rich->setChecked(false);
        QAction* menu = actionOf(*window, "sortLinesMenuAction");
        QVERIFY(menu->isEnabled());
        Editor* editor = window->currentTabEditor();
        editor->setPlainText(QStringLiteral("b\nB\na"));
        actionOf(*window, "optSortCaseSensitive")->trigger();
        actionOf(*window, "actionSortDescending")->trigger();
        // Descending with case, in en_US: "B" before "b" before "a".
        QCOMPARE(editor->toPlainText(), QStringLiteral("B\nb\na"));
        // The case option is written to extra.set as soon as it is triggered.
        QVERIFY(TestEnv::readFile(TestEnv::programDir() + "/extra.set").contains("sortCaseSensitive=true"));

        rich->setChecked(true);
        // Switching to rich text disables the sort entries.
        QVERIFY(!menu->isEnabled());
        stop();
        QLocale::setDefault(QLocale::c());
    }
};

QTEST_MAIN(TestLineSorting)
#include "tst_linesorting.moc"
