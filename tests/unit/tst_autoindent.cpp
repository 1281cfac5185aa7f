/*
 * Tests that Return in plain text starts the new line with the leading spaces and tabs that come
 * before the cursor on the line it breaks. The whole change undoes in one step. Keypad Enter and
 * replaced selections behave the same way. Nothing is indented in rich text or when the option is
 * off, and the option survives a restart. Each test gets a fresh window whose new documents are
 * plain text.
 */
#include "editor/editor.h"
#include "mainwindowfixture.h"
#include "testenv.h"

#include <QAction>
#include <QTest>
#include <QTextCursor>

using namespace WindowParts;

// Return in plain text starts the new line with the indentation of the line it breaks, and the
// option that turns it off.
class TestAutoIndent : public QObject, private MainWindowFixture {
    Q_OBJECT

private:
    // The position is a character offset in the whole document, where each line break counts as
    // one character.
    static void placeCursor(Editor& editor, int position)
    {
        QTextCursor cursor(editor.document());
        cursor.setPosition(position);
        editor.setTextCursor(cursor);
    }

private slots:
    void initTestCase() { TestEnv::initTestCase(); }
    void init()
    {
        start();
        // A new document is plain text once it is not to be saved as rich text.
        actionOf(*window, "optRichTextByDefault")->setChecked(false);
    }
    void cleanup() { stop(); }

    void returnKeepsTheIndentation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("expected"); // after Return, '|' where the cursor stands
        // The cursor is at offset 10, the end of "    if (a)", so the new line gets the same four
        // spaces.
        QTest::newRow("spaces") << "    if (a)" << 10 << "    if (a)\n    |";
        QTest::newRow("tabs") << "\t\tvalue" << 7 << "\t\tvalue\n\t\t|";
        QTest::newRow("mixed, kept as they are") << " \t x" << 4 << " \t x\n \t |";
        QTest::newRow("in the middle of the words") << "  one two" << 5 << "  one\n  | two";
        // The cursor stands after the first two of six spaces, so only those two are copied; the
        // other four move down with "deep".
        QTest::newRow("cursor inside the indentation") << "      deep" << 2 << "  \n  |    deep";
        // At offset 0 there is no whitespace before the cursor, so the break adds nothing.
        QTest::newRow("cursor at the line's start") << "    x" << 0 << "\n|    x";
        QTest::newRow("no indentation") << "plain" << 5 << "plain\n|";
        QTest::newRow("a line of spaces only") << "   " << 3 << "   \n   |";
        // Offset 5 is the end of "  b" (a=0, break=1, spaces 2 and 3, b=4), so the indentation
        // comes from the cursor's line and not from the first line.
        QTest::newRow("from the second line") << "a\n  b" << 5 << "a\n  b\n  |";
    }

    void returnKeepsTheIndentation()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, expected);
        Editor* editor = window->currentTabEditor();
        editor->setPlainText(text);
        // Clears the undo history so that the one Ctrl+Z below can only undo the Return.
        editor->document()->clearUndoRedoStacks();
        placeCursor(*editor, cursor);

        QTest::keyClick(editor, Qt::Key_Return);
        QString shown = editor->toPlainText();
        // A '|' at the cursor's offset lets one comparison check the text and the cursor together.
        shown.insert(editor->textCursor().position(), QLatin1Char('|'));
        QCOMPARE(shown, expected);
        // Line break and indentation go back together.
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor->toPlainText(), text);
    }

    void keypadEnterAndSelections()
    {
        Editor* editor = window->currentTabEditor();
        editor->setPlainText(QStringLiteral("  abc"));
        placeCursor(*editor, 5);
        // Key_Enter with KeypadModifier is the keypad's Enter, which must indent like Return.
        QTest::keyClick(editor, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(editor->toPlainText(), QStringLiteral("  abc\n  "));

        // The selection is replaced by the break.
        editor->setPlainText(QStringLiteral("  abc"));
        QTextCursor selection(editor->document());
        selection.setPosition(3);
        // Selects "bc" (offsets 3 to 5); the break replaces it and the new line still gets the two
        // spaces.
        selection.setPosition(5, QTextCursor::KeepAnchor);
        editor->setTextCursor(selection);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(editor->toPlainText(), QStringLiteral("  a\n  "));
    }

    void onlyPlainTextAndOnlyWithTheOption_data()
    {
        QTest::addColumn<bool>("option");
        QTest::addColumn<bool>("rich");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain text") << true << false << "  x\n  ";
        QTest::newRow("option off") << false << false << "  x\n";
        QTest::newRow("rich text") << true << true << "  x\n";
    }

    void onlyPlainTextAndOnlyWithTheOption()
    {
        QFETCH(bool, option);
        QFETCH(bool, rich);
        QFETCH(QString, expected);
        QAction* autoIndent = actionOf(*window, "optAutoIndent");
        QVERIFY(autoIndent->isChecked()); // on at first
        autoIndent->setChecked(option);
        // Set after init has turned it off, so the "rich text" row expects Return to add a plain
        // break with no spaces.
        actionOf(*window, "optRichTextByDefault")->setChecked(rich);
        Editor* editor = window->currentTabEditor();
        editor->setPlainText(QStringLiteral("  x"));
        placeCursor(*editor, 3);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(editor->toPlainText(), expected);

        // Remembered for the next start.
        restart();
        QCOMPARE(actionOf(*window, "optAutoIndent")->isChecked(), option);
    }
};

QTEST_MAIN(TestAutoIndent)
#include "tst_autoindent.moc"
