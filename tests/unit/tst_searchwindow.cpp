/*
 * Drives the search and replace window through Qt Test the way a user would, with typed text, key
 * clicks and mouse clicks on named child widgets, then checks its counter, message line, button
 * states, the editor's selection and the document text. Session builds the editor with its text
 * and selection and stores the options in an ExtraSettings, and only then constructs the window,
 * because the window takes its term and check boxes from these when it opens. The window's static
 * values (minimum length, replace step duration, background-count threshold) and LongEdit's
 * progress delay outlive each test, so init sets them back before every test function. Message
 * boxes, and the window that the main window opens on Ctrl+F or F3, are caught by a
 * DialogAnswerer, which answers them and reports any box it did not expect.
 */
#include "dialoganswerer.h"
#include "dialogs/searchwindow.h"
#include "editor/editor.h"
#include "editor/longedit.h"
#include "mainwindow/mainwindow.h"
#include "search/occurrences.h"
#include "settings/extrasettings.h"
#include "testenv.h"
#include "widgets/messagebar.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextCursor>
#include <QTextTable>
#include <QTimer>
#include <QToolButton>

#include <memory>

// The search window as its user meets it: the fields, buttons, keys, counter and messages, and
// the options it keeps. What it finds and replaces is tst_searchmodel's.

const QString tableDocument = QStringLiteral("<p>one</p><p>two</p><table><tr><td>a1</td><td>b1</td></tr>"
                                             "<tr><td>a2</td><td>b2</td></tr></table><p>end</p>");

// "ROWSxCOLUMNS" of the document's first table, or "none".
QString tableShape(const QTextEdit& editor)
{
    // The first child frame of the root frame is taken, so the cast yields null when the document
    // has no frame or its first frame is not a table.
    const auto frames = editor.document()->rootFrame()->childFrames();
    auto* table = frames.isEmpty() ? nullptr : qobject_cast<QTextTable*>(frames.first());
    // After a refused replace on tableDocument this stays "2x2", which shows that no cell was
    // merged or removed.
    return table ? QStringLiteral("%1x%2").arg(table->rows()).arg(table->columns()) : QStringLiteral("none");
}

// The options as extra.set keeps them, written as letters: "c" match case, "w" whole words, "r"
// regular expression.
void storeOptions(ExtraSettings* settings, const QString& letters)
{
    // Each flag is written from whether its letter occurs, so an empty string clears all three and
    // other letters are ignored; e.g. "cw" sets match case and whole words and clears regular
    // expression.
    settings->setFlag(QStringLiteral("searchMatchCase"), letters.contains(u'c'));
    settings->setFlag(QStringLiteral("searchWholeWords"), letters.contains(u'w'));
    settings->setFlag(QStringLiteral("searchRegularExpression"), letters.contains(u'r'));
}

// An editor holding a text with a selection, and a search window opened on it with the options
// given as letters (see storeOptions).
struct Session {
    Editor editor{nullptr, QFont(), 40};
    // Handed to the window by pointer; optionBoxes reads it back after clicks on the check boxes.
    ExtraSettings settings;
    // Declared last so it is destroyed first, before the editor and settings it points to.
    std::unique_ptr<SearchWindow> window;

    // A negative position means no selection: the cursor is collapsed at anchor, e.g.
    // Session(text, 3) places the cursor at 3 with nothing selected.
    explicit Session(const QString& text, int anchor = 0, int position = -1, bool rich = false,
                     const QString& options = QString())
    {
        // rich takes text as HTML, which tableDocument needs in order to produce a real
        // QTextTable.
        if (rich)
            editor.setHtml(text);
        else
            editor.setPlainText(text);
        // The selection is set before the window exists, because the window fills its search field
        // from it when it is constructed.
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(anchor);
        // Anchor first, then position with KeepAnchor, lets a test select backwards, as the row
        // "selected backwards" does with 7 then 5.
        cursor.setPosition(position < 0 ? anchor : position, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
        // The options also go into settings before construction, since the window's check boxes
        // start from them.
        storeOptions(&settings, options);
        window = std::make_unique<SearchWindow>(&editor, nullptr, &settings);
        window->show();
    }
    // Looks a widget up by object name anywhere under the window; qFatal ends the whole run on a
    // missing name, so a renamed widget shows at once instead of as a null dereference further on.
    template <class T> T* child(const char* name) const
    {
        T* widget = window->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    QLineEdit* searchEdit() const { return child<QLineEdit>("searchEdit"); }
    QLineEdit* replaceEdit() const { return child<QLineEdit>("replaceEdit"); }
    // The counter reads "current/total", "0/0" when there is nothing, "counting…" while a
    // background count runs, or ends in "+" when the count may be short.
    QString counter() const { return child<QLabel>("counterLabel")->text(); }
    QString info() const { return child<QLabel>("infoLabel")->text(); }
    // When all occurrences have the same length, the start alone tells which one is current.
    int selectionStart() const { return editor.textCursor().selectionStart(); }
    // The selection as "start:length".
    QString span() const
    {
        // E.g. "13:3" is the three characters of "c.t" starting at 13 in "cat Cat cats c.t"; an
        // empty match gives a length of 0.
        const QTextCursor cursor = editor.textCursor();
        return QStringLiteral("%1:%2")
            .arg(cursor.selectionStart())
            .arg(cursor.selectionEnd() - cursor.selectionStart());
    }
    // QTextCursor::selectedText returns a paragraph break as U+2029, not as "\n".
    QString selected() const { return editor.textCursor().selectedText(); }
    // Enabled state of Previous, Next, Replace, Replace all, as "1101".
    QString buttons() const
    {
        // Each button is looked up with its own class, so a widget of another class ends the run
        // in child; e.g. "0011" means only Replace and Replace all are on.
        QString states;
        for (const char* name : {"previousButton", "nextButton"})
            states += child<QToolButton>(name)->isEnabled() ? '1' : '0';
        for (const char* name : {"replaceButton", "replaceAllButton"})
            states += child<QPushButton>(name)->isEnabled() ? '1' : '0';
        return states;
    }
    // Types the term as the user would, over whatever the field held.
    void type(const QString& term) const
    {
        // Selecting all first makes the typed term replace the old one, one keystroke per
        // character, so the window reacts to each as it would to a user.
        searchEdit()->selectAll();
        // keyClicks with an empty string would type nothing and leave the old term, so Backspace
        // erases the selected text instead.
        if (term.isEmpty())
            QTest::keyClick(searchEdit(), Qt::Key_Backspace);
        else
            QTest::keyClicks(searchEdit(), term);
    }
    void click(const char* name) const
    {
        // Taken as QAbstractButton so one helper clicks tool buttons, push buttons and check
        // boxes.
        auto* button = child<QAbstractButton>(name);
        // A check box answers on its box and label only, which begin at its left edge.
        const QPoint at = qobject_cast<QCheckBox*>(button) ? QPoint(8, button->height() / 2) : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }
    // Key tests need the window active so that QTest key events reach its focused field; returns
    // false when the window did not become active in time.
    bool activate() const
    {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
};

// Each private slot is a test function; Qt Test runs init before and cleanup after each one, and
// runs every row of a _data function through the slot of the same name. defaultCountAbove records
// the background-count threshold as it is when the test object is built, before any test changes
// it.
class TestSearchWindow : public QObject {
    Q_OBJECT

    const qsizetype defaultCountAbove = SearchWindow::countInBackgroundAbove;

private slots:
    void initTestCase() { TestEnv::initTestCase(); }
    void init()
    {
        // Runs before each test so that files such as extra.set left by one test do not reach the
        // next.
        TestEnv::cleanProgramDir();
        // Static, so a value set by minimumLength or replaceOne would carry into the next test; 2
        // is the value opensWithNothingSelected expects in the spin box.
        SearchWindow::minimumLength = 2;
        // Replace all in steps of one replacement, its progress shown at once.
        SearchWindow::replaceStepDuration = 0;
        LongEdit::progressDelay = 0;
        // Restores the threshold that countsInTheBackground sets to 0, which would otherwise send
        // every later count to a worker.
        SearchWindow::countInBackgroundAbove = defaultCountAbove;
    }
    void cleanup() { TestEnv::verifyNoStrayWindows(); }

    void opensWithNothingSelected()
    {
        // A cursor at 3 without a selection leaves the term empty, below the minimum of 2, so
        // nothing is counted, all four buttons are off and the cursor does not move.
        Session s(QStringLiteral("some text"), 3);
        QCOMPARE(s.window->windowTitle(), QStringLiteral("Search & replace"));
        // The title bar shows no context help button.
        QVERIFY(!(s.window->windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(s.searchEdit()->text(), QString());
        QCOMPARE(s.counter(), QStringLiteral("0/0"));
        QCOMPARE(s.info(), QStringLiteral("Search term too short"));
        QCOMPARE(s.buttons(), QStringLiteral("0000"));
        QCOMPARE(s.window->focusWidget(), s.searchEdit());
        QCOMPARE(s.selectionStart(), 3);

        QCOMPARE(s.searchEdit()->placeholderText(), QStringLiteral("Search..."));
        QCOMPARE(s.replaceEdit()->placeholderText(), QStringLiteral("Replace by..."));
        QCOMPARE(s.child<QCheckBox>("caseCheck")->text(), QStringLiteral("Case-sensitive"));
        QVERIFY(!s.child<QCheckBox>("caseCheck")->isChecked());
        QCOMPARE(s.child<QLabel>("minLengthLabel")->text(), QStringLiteral("Minimum length of the search term:"));
        auto* box = s.child<QSpinBox>("minLengthBox");
        QCOMPARE(box->minimum(), 1);
        QCOMPARE(box->maximum(), 9);
        QCOMPARE(box->value(), 2);
        for (const char* name : {"previousButton", "nextButton"}) {
            auto* button = s.child<QToolButton>(name);
            QVERIFY(button->autoRaise());
            QVERIFY2(!button->icon().isNull(), name);
        }
        QCOMPARE(s.child<QToolButton>("previousButton")->toolTip(), QStringLiteral("Search the previous one"));
        QCOMPARE(s.child<QToolButton>("nextButton")->toolTip(), QStringLiteral("Search the next one"));
        const QList<std::pair<const char*, QString>> pushButtons{
            {"replaceButton", "Replace"}, {"replaceAllButton", "Replace all"}, {"closeButton", "Close"}};
        for (const auto& [name, text] : pushButtons) {
            QCOMPARE(s.child<QPushButton>(name)->text(), text);
            // None is auto default, so none becomes the dialog's default button on focus and takes
            // Return away from the fields.
            QVERIFY2(!s.child<QPushButton>(name)->autoDefault(), name);
        }
        QCOMPARE(s.child<QPushButton>("closeButton")->toolTip(), QStringLiteral("Close the search window"));

        s.click("closeButton");
        QVERIFY(!s.window->isVisible());
    }

    // Each row gives a selection (anchor, position), the term it should put in the field, and the
    // counter, message, buttons and selection start that follow. In "ab x ab x ab" the occurrences
    // start at 0, 5 and 10, so selecting 5 to 7 makes the second current, 2/3.
    void opensOnTheSelection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<int>("selectionStart");

        const QString three = QStringLiteral("ab x ab x ab");
        QTest::newRow("second of three") << three << 5 << 7 << "ab"
                                         << "2/3"
                                         << ""
                                         << "1111" << 5;
        QTest::newRow("selected backwards") << three << 7 << 5 << "ab"
                                            << "2/3"
                                            << ""
                                            << "1111" << 5;
        QTest::newRow("last of three") << three << 10 << 12 << "ab"
                                       << "3/3"
                                       << ""
                                       << "1111" << 10;
        // A single occurrence leaves Previous and Next off, "0011", while both replace buttons
        // stay on.
        QTest::newRow("single occurrence") << QStringLiteral("one two") << 4 << 7 << "two"
                                           << "1/1"
                                           << ""
                                           << "0011" << 4;
        // Selecting "x" puts a one-character term in the field, below the minimum of 2.
        QTest::newRow("too short") << three << 3 << 4 << "x"
                                   << "0/0"
                                   << "Search term too short"
                                   << "0000" << 3;
        // The selection holds a non-breaking space where the plain-text copy holds a space.
        QTest::newRow("non-breaking space") << QStringLiteral("a\u00A0b a b") << 0 << 3 << "a\u00A0b"
                                            << "1/2"
                                            << ""
                                            << "1111" << 0;
    }
    // QTEST compares with the column of the same name in the current row, so this one slot checks
    // every row above.
    void opensOnTheSelection()
    {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, position);
        Session s(text, anchor, position);
        QTEST(s.searchEdit()->text(), "term");
        QTEST(s.counter(), "counter");
        QTEST(s.info(), "info");
        QTEST(s.buttons(), "buttons");
        QTEST(s.selectionStart(), "selectionStart");
    }

    // A selection over two paragraphs still finds itself: the copy reads "\n" between them.
    void opensOnAMultiLineSelection()
    {
        // Selecting 0 to 7 takes "one", the paragraph break and "two"; the text holds the same
        // again from 8.
        Session s(QStringLiteral("one\ntwo one\ntwo"), 0, 7);
        QCOMPARE(s.counter(), QStringLiteral("1/2"));
        // search() returns the index of the occurrence it lands on: from the first, at 0, it moves
        // to the second, at 8, index 1.
        QVERIFY(s.window->search() == 1);
        QCOMPARE(s.selectionStart(), 8);
        QCOMPARE(s.selected(), QStringLiteral("one\u2029two"));
    }

    void caseCheckRecomputes()
    {
        Session s(QStringLiteral("word Word"));
        s.type(QStringLiteral("Word"));
        QCOMPARE(s.counter(), QStringLiteral("1/2"));
        // Case on: only "Word" at 5 matches, so it becomes current, 1/1.
        s.click("caseCheck");
        QCOMPARE(s.counter(), QStringLiteral("1/1"));
        QCOMPARE(s.selectionStart(), 5);
        // Case off again: the selection is still at 5, so "Word" there is the second of two.
        s.click("caseCheck");
        QCOMPARE(s.counter(), QStringLiteral("2/2")); // the first at or after the selection
    }

    // The check boxes show the options the window starts with; each click searches again, is
    // written to the settings at once and becomes the options of the next window.
    void optionBoxes()
    {
        Session s(QStringLiteral("cat Cat cats c.t"));
        const QList<std::pair<const char*, QString>> boxes{
            {"caseCheck", "Case-sensitive"}, {"wholeWordsCheck", "Whole words"}, {"regexCheck", "Regular expression"}};
        for (const auto& [name, text] : boxes) {
            QCOMPARE(s.child<QCheckBox>(name)->text(), text);
            QVERIFY2(!s.child<QCheckBox>(name)->isChecked(), name);
        }
        // Taken literally, "c.t" occurs once, at 13.
        s.type(QStringLiteral("c.t"));
        QCOMPARE(s.counter(), QStringLiteral("1/1"));
        QCOMPARE(s.span(), QStringLiteral("13:3"));
        // As an expression "c.t" also finds cat, Cat and the "cat" in cats: 4 occurrences, the one
        // at 13 still current as the last.
        s.click("regexCheck");
        QCOMPARE(s.counter(), QStringLiteral("4/4"));
        // Whole words drops the one inside "cats": 3 remain.
        s.click("wholeWordsCheck");
        QCOMPARE(s.counter(), QStringLiteral("3/3"));
        // Case-sensitive drops "Cat": cat at 0 and c.t at 13 remain, 2/2, with the selection
        // unchanged.
        s.click("caseCheck");
        QCOMPARE(s.counter(), QStringLiteral("2/2"));
        QCOMPARE(s.span(), QStringLiteral("13:3"));
        for (const char* key : {"searchMatchCase", "searchWholeWords", "searchRegularExpression"})
            QVERIFY2(s.settings.flag(QLatin1String(key), false), key);
        // A fresh ExtraSettings loaded from disk shows that the clicks were also written to the
        // file, not only held in memory.
        ExtraSettings written;
        QVERIFY(written.load());
        QVERIFY(written.flag(QStringLiteral("searchRegularExpression"), false));

        // A second window on the same settings opens with every box checked.
        SearchWindow next(&s.editor, nullptr, &s.settings);
        for (const auto& [name, text] : boxes)
            QVERIFY2(next.findChild<QCheckBox*>(QLatin1String(name))->isChecked(), name);
    }

    // With "Regular expression" ticked, a selection is taken as the expression that finds it.
    void selectionBecomesAnExpression()
    {
        // Selecting 14 to 20 takes "f(a.b)"; with the regex option its parentheses and dot are
        // escaped, so it matches at 0 and 14 but not "f(axb)", and the selected one is 2/2.
        Session s(QStringLiteral("f(a.b) f(axb) f(a.b)"), 14, 20, false, QStringLiteral("r"));
        QCOMPARE(s.searchEdit()->text(), QStringLiteral("f\\(a\\.b\\)"));
        QCOMPARE(s.counter(), QStringLiteral("2/2"));
        QCOMPARE(s.span(), QStringLiteral("14:6"));
    }

    // Without an occurrence, an absent term or an expression that does not compile, the line under
    // the field says why, the buttons are off and nothing steps or replaces; the other choice of
    // "Regular expression" searches again.
    void noOccurrence_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("counterAfterToggle");
        QTest::newRow("absent") << "xyz"
                                << ""
                                << "Search term not found"
                                << "0/0";
        // "(ab" does not compile as an expression; as plain text after the toggle it is found
        // once, inside "(ab)" at 3, so the counter becomes 1/1.
        QTest::newRow("invalid expression") << "(ab"
                                            << "r"
                                            << "Invalid expression: missing closing parenthesis (at character 4)"
                                            << "1/1";
    }
    void noOccurrence()
    {
        QFETCH(QString, term);
        QFETCH(QString, options);
        const QString text = QStringLiteral("ab (ab) a[z-a] *ab");
        Session s(text, 0, -1, false, options);
        s.type(term);
        QCOMPARE(s.counter(), QStringLiteral("0/0"));
        QTEST(s.info(), "info");
        QCOMPARE(s.buttons(), QStringLiteral("0000"));
        // With no occurrence, search() and searchBackwards() return -1, replace() false and
        // replaceAll() 0, and the text stays as it was.
        QCOMPARE(s.window->search(), -1);
        QCOMPARE(s.window->searchBackwards(), -1);
        QVERIFY(!s.window->replace());
        QCOMPARE(s.window->replaceAll(), 0);
        QCOMPARE(s.editor.toPlainText(), text);

        s.click("regexCheck");
        QTEST(s.counter(), "counterAfterToggle");
        // The message line is empty exactly when the toggle made something found.
        QCOMPARE(s.info().isEmpty(), s.counter() != QLatin1String("0/0"));
    }

    // An empty match that the editor's cursor has left is not replaced: only a selection, or the
    // cursor standing on the empty match, is.
    void replaceOneEmptyMatchNeedsTheCursor()
    {
        // A minimum of 1 lets the one-character expression "^" through.
        SearchWindow::minimumLength = 1;
        Session s(QStringLiteral("one\ntwo"), 0, -1, false, QStringLiteral("r"));
        s.window->setSearchText(QStringLiteral("^"));
        s.replaceEdit()->setText(QStringLiteral("> "));
        // The cursor at 2 has no selection and stands on neither empty match, those at the line
        // starts 0 and 4, so replace() refuses.
        QTextCursor moved = s.editor.textCursor();
        moved.setPosition(2);
        s.editor.setTextCursor(moved);
        QVERIFY(!s.window->replace());
        QCOMPARE(s.editor.toPlainText(), QStringLiteral("one\ntwo"));
    }

    // Each keystroke rebuilds the table from the current selection, so a longer term that still
    // matches there keeps it; a cursor after the last occurrence gets the last one.
    void typingFollowsTheSelection()
    {
        // Cursor at 15, the end: "ca" occurs at 0, 4, 8 and 12 and none is at or after 15, so the
        // last, 4/4, is taken.
        Session s(QStringLiteral("cat cab cat cab"), 15);
        s.type(QStringLiteral("ca"));
        QCOMPARE(s.counter(), QStringLiteral("4/4"));
        // Steps back to the occurrence at 8, the start of the second "cat".
        s.window->searchBackwards();
        QCOMPARE(s.selectionStart(), 8);
        // Typing t makes "cat", which occurs at 0 and 8; it still matches at the selection, so 8
        // stays current, 2/2.
        QTest::keyClick(s.searchEdit(), Qt::Key_T);
        QCOMPARE(s.counter(), QStringLiteral("2/2"));
        QCOMPARE(s.selectionStart(), 8);
        // Two backspaces leave "c", below the minimum.
        QTest::keyClick(s.searchEdit(), Qt::Key_Backspace);
        QTest::keyClick(s.searchEdit(), Qt::Key_Backspace);
        QCOMPARE(s.counter(), QStringLiteral("0/0"));
        QCOMPARE(s.info(), QStringLiteral("Search term too short"));
        QCOMPARE(s.selectionStart(), 8); // the last selection stays
    }

    void stepsWithWrapAround_data()
    {
        QTest::addColumn<QString>("means");
        QTest::newRow("buttons") << "buttons";
        QTest::newRow("keys") << "keys";
    }
    void stepsWithWrapAround()
    {
        QFETCH(QString, means);
        Session s(QStringLiteral("ab x ab x ab"), 0, 2);
        QVERIFY(s.activate());
        // keys uses Down and Up in the search field, buttons clicks Next and Previous; both rows
        // expect the same steps.
        const bool keys = means == QLatin1String("keys");
        auto next = [&] { keys ? QTest::keyClick(s.searchEdit(), Qt::Key_Down) : s.click("nextButton"); };
        auto previous = [&] { keys ? QTest::keyClick(s.searchEdit(), Qt::Key_Up) : s.click("previousButton"); };
        const QString wrappedForwards = QStringLiteral("Back to the beginning of the document");
        const QString wrappedBackwards = QStringLiteral("Back to the end of the document");

        QCOMPARE(s.counter(), QStringLiteral("1/3"));
        // Previous from the first wraps to the last, at 10, with the message about the end.
        previous();
        QCOMPARE(s.counter(), QStringLiteral("3/3"));
        QCOMPARE(s.info(), wrappedBackwards);
        QCOMPARE(s.selectionStart(), 10);
        // A step without a wrap clears the message.
        previous();
        QCOMPARE(s.counter(), QStringLiteral("2/3"));
        QCOMPARE(s.info(), QString());
        QCOMPARE(s.selectionStart(), 5);
        // Two Nexts from 2/3: to 3/3, then around to 1/3 at 0.
        next();
        next();
        QCOMPARE(s.counter(), QStringLiteral("1/3"));
        QCOMPARE(s.info(), wrappedForwards);
        QCOMPARE(s.selectionStart(), 0);
        QCOMPARE(s.selected(), QStringLiteral("ab"));
        next();
        QCOMPARE(s.counter(), QStringLiteral("2/3"));
        QCOMPARE(s.info(), QString());
        // Return in the search field goes on, too.
        QTest::keyClick(s.searchEdit(), Qt::Key_Return);
        QCOMPARE(s.counter(), QStringLiteral("3/3"));
        QVERIFY(s.window->isVisible());
    }

    void singleOccurrenceSelectsItselfAgain()
    {
        // "two" occurs once; stepping either way wraps onto the same occurrence and sets the
        // message of that direction, so Return after Up shows the forwards one again.
        Session s(QStringLiteral("one two three"), 4, 7);
        QVERIFY(s.activate());
        QCOMPARE(s.buttons(), QStringLiteral("0011"));
        QTest::keyClick(s.searchEdit(), Qt::Key_Down);
        QCOMPARE(s.counter(), QStringLiteral("1/1"));
        QCOMPARE(s.info(), QStringLiteral("Back to the beginning of the document"));
        QCOMPARE(s.selected(), QStringLiteral("two"));
        QTest::keyClick(s.searchEdit(), Qt::Key_Up);
        QCOMPARE(s.info(), QStringLiteral("Back to the end of the document"));
        QTest::keyClick(s.searchEdit(), Qt::Key_Return);
        QCOMPARE(s.info(), QStringLiteral("Back to the beginning of the document"));
        QCOMPARE(s.selectionStart(), 4);
    }

    void keysDoNothingWithoutOccurrences()
    {
        // The selection "n" is one character, so the term is too short; Down, Up and Return must
        // do nothing and open no box, and the selection stays at 1.
        Session s(QStringLiteral("one two"), 1, 2);
        QVERIFY(s.activate());
        DialogAnswerer answerer; // no box expected
        QTest::keyClick(s.searchEdit(), Qt::Key_Down);
        QTest::keyClick(s.searchEdit(), Qt::Key_Up);
        QTest::keyClick(s.searchEdit(), Qt::Key_Return);
        QCOMPARE(s.counter(), QStringLiteral("0/0"));
        QCOMPARE(s.info(), QStringLiteral("Search term too short"));
        QCOMPARE(s.selectionStart(), 1);
        QCOMPARE(s.selected(), QStringLiteral("n"));
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
    }

    // Each row types term with minimum from, steps to a wrap if anything is found, then sets the
    // spin box to to. Crossing the term's length sets or clears "too short", while a change that
    // keeps the term usable leaves the wrap message.
    void minimumLength_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("info"); // after a wrap-around, then the change

        const QString wrapped = QStringLiteral("Back to the beginning of the document");
        QTest::newRow("too short, then found") << "a" << 2 << 1 << "";
        QTest::newRow("found, then too short") << "abcde" << 5 << 6 << "Search term too short";
        QTest::newRow("still long enough") << "abcde" << 2 << 3 << wrapped;
        QTest::newRow("still too short") << "ab" << 3 << 4 << "Search term too short";
        QTest::newRow("exactly the minimum") << "abcde" << 6 << 5 << "";
    }
    void minimumLength()
    {
        QFETCH(QString, term);
        QFETCH(int, from);
        QFETCH(int, to);

        SearchWindow::minimumLength = from;
        // "abcde" occurs at 0 and 8 in this text.
        Session s(QStringLiteral("abcde a abcde"));
        QCOMPARE(s.child<QSpinBox>("minLengthBox")->value(), from);
        s.type(term);
        // For "abcde" typing makes the one at 0 current, 1/2; search() moves to 2/2 at 8 and the
        // loop's next search wraps back to 1/2, leaving the wrap message.
        if (s.window->search() >= 0) // lands on the first occurrence with the wrap-around message
            while (s.counter() != QStringLiteral("1/2"))
                s.window->search();
        s.child<QSpinBox>("minLengthBox")->setValue(to);
        QTEST(s.info(), "info");
        // The spin box writes through to the static, which the next window reads.
        QCOMPARE(SearchWindow::minimumLength, to);

        // The next window starts from it.
        Session next(QStringLiteral("x"));
        QCOMPARE(next.child<QSpinBox>("minLengthBox")->value(), to);
    }

    // A value from a damaged settings file is brought into range: never an empty term.
    void minimumLengthOutOfRange_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("used");
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("negative") << -4 << 1;
        QTest::newRow("too large") << 42 << 9;
    }
    void minimumLengthOutOfRange()
    {
        QFETCH(int, stored);
        QFETCH(int, used);
        // The static is brought into the spin box's range when a window opens: 0 and -4 become 1,
        // 42 becomes 9.
        SearchWindow::minimumLength = stored;
        Session s(QStringLiteral("abc"));
        QCOMPARE(SearchWindow::minimumLength, used);
        QCOMPARE(s.child<QSpinBox>("minLengthBox")->value(), used);
        QCOMPARE(s.counter(), QStringLiteral("0/0"));
        QCOMPARE(s.info(), QStringLiteral("Search term too short"));
        // An empty term is still too short even at a minimum of 1, so replace all changes nothing.
        s.window->setSearchText(QString());
        QCOMPARE(s.info(), QStringLiteral("Search term too short"));
        QCOMPARE(s.window->replaceAll(), 0);
        QCOMPARE(s.editor.toPlainText(), QStringLiteral("abc"));
    }

    // Replace one, by the button or by Return in the replacement field: the next occurrence
    // becomes current, after the inserted text, wrapping to the first after the last one.
    void replaceOne_data()
    {
        // steps counts Next clicks from the first occurrence; span is the selection after the
        // replace.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("options");
        QTest::addColumn<int>("steps"); // Next clicks from the first occurrence
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("byReturn");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("span");
        auto row = [](const char* name, const QString& text, const QString& term, const QString& options, int steps,
                      const QString& replacement, bool byReturn, const QString& result, const QString& counter,
                      const QString& info, const QString& span) {
            QTest::newRow(name) << text << term << options << steps << replacement << byReturn << result << counter
                                << info << span;
        };
        const QString cats = QStringLiteral("cat cat cat");
        const QString wrapped = QStringLiteral("Back to the beginning of the document");
        // Replacing the one at 0 gives "dog cat cat", whose two cats are at 4 and 8; the one at 4
        // becomes current, 1/2.
        row("first", cats, "cat", "", 0, "dog", false, "dog cat cat", "1/2", "", "4:3");
        row("first by Return", cats, "cat", "", 0, "dog", true, "dog cat cat", "1/2", "", "4:3");
        // After the last one, at 8, is replaced nothing follows, so the first, at 0, becomes
        // current with the wrap message.
        row("last wraps", cats, "cat", "", 2, "dog", false, "cat cat dog", "1/2", wrapped, "0:3");
        row("delete the middle one", cats, "cat", "", 1, "", false, "cat  cat", "2/2", "", "5:3");
        // "cats" at 4 holds the term, but the next current one begins after the inserted text, at
        // 9, the third of three.
        row("replacement holds the term", cats, "cat", "", 1, "cats", false, "cat cats cat", "3/3", "", "9:3");
        // "bobcat" at 8 holds "cat" at 11, yet the search resumes after it, finds nothing and
        // wraps to 0, 1/3.
        row("last, replacement holds the term", cats, "cat", "", 2, "bobcat", false, "cat cat bobcat", "1/3", wrapped,
            "0:3");
        // Whole words: the first whole "cat" is at 5; afterwards only the one at 9 is whole, 1/1.
        row("whole words", "cats cat cat", "cat", "w", 0, "dog", false, "cats dog cat", "1/1", "", "9:3");
        // The group references swap the letters: "ab" becomes "ba", and "cd" at 3 is next, 2/2.
        row("groups", "ab cd", "(\\w)(\\w)", "r", 0, "\\2\\1", false, "ba cd", "2/2", "", "3:2");
        // "^" matches empty at each line start; after "> " is inserted at 0, the second line
        // starts at 6 and its empty match is next.
        row("empty match", "one\ntwo", "^", "r", 0, "> ", false, "> one\ntwo", "2/2", "", "6:0");
        // A lazy group matches nothing first, then "a" at the same place, which is the third
        // occurrence: its replacement uses its own group.
        row("after an empty match at the same place", "ba", "(a)??", "r", 2, "[\\1]", false, "b[a]", "6/6", "", "4:0");
    }
    void replaceOne()
    {
        QFETCH(QString, text);
        QFETCH(QString, term);
        QFETCH(QString, options);
        QFETCH(int, steps);
        QFETCH(QString, replacement);
        QFETCH(bool, byReturn);
        // A minimum of 1 lets the one-character "^" of the empty-match row through.
        SearchWindow::minimumLength = 1;
        // Cursor at 0 with no selection, so setSearchText makes the first occurrence current.
        Session s(text, 0, 0, false, options);
        s.window->setSearchText(term);
        for (int i = 0; i < steps; ++i)
            s.click("nextButton");
        s.replaceEdit()->setText(replacement);
        if (byReturn)
            QTest::keyClick(s.replaceEdit(), Qt::Key_Return);
        else
            s.click("replaceButton");
        QTEST(s.editor.toPlainText(), "result");
        QTEST(s.counter(), "counter");
        QTEST(s.span(), "span");
        QTEST(s.info(), "info");
        // Return in the replacement field must not close the dialog.
        QVERIFY(s.window->isVisible());
    }

    void replaceNeedsASelection()
    {
        // Cursor at 2 inside the first "cat" with nothing selected: neither replace() nor Return
        // in the replacement field changes the text, and no undo step is recorded.
        Session s(QStringLiteral("cat cat"), 2);
        s.replaceEdit()->setText(QStringLiteral("dog"));
        QVERIFY(!s.window->replace());
        QTest::keyClick(s.replaceEdit(), Qt::Key_Return);
        QCOMPARE(s.editor.toPlainText(), QStringLiteral("cat cat"));
        QVERIFY(!s.editor.document()->isUndoAvailable());
    }

    // Replace all by its button: the text, the counter and the message after it, or why nothing
    // was replaced; the document is marked modified.
    void replaceAllByButton_data()
    {
        // result is the whole plain text after replace all, or empty when nothing may change; the
        // modified flag and undo availability follow from it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rich");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result"); // the plain text, empty when it is unchanged
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("buttons");
        auto row = [](const char* name, const QString& text, bool rich, const QString& term, const QString& options,
                      const QString& replacement, const QString& result, const QString& counter, const QString& info,
                      const QString& buttons) {
            QTest::newRow(name) << text << rich << term << options << replacement << result << counter << info
                                << buttons;
        };
        const QString notFound = QStringLiteral("Search term not found");
        // Both cats replaced and none left: the message joins the count and the not-found note
        // with an en dash.
        row("all gone", "cat cat", false, "cat", "", "dog", "dog dog", "0/0",
            "Occurrences replaced: 2 \u2013 " + notFound, "0000");
        // Each "cats" still holds "cat", so three remain and the counter restarts at 1/3; the
        // result shows that no replacement was matched again during the pass.
        row("replacement holds the term", "cat cat cat", false, "cat", "", "cats", "cats cats cats", "1/3",
            "Occurrences replaced: 3", "1111");
        // "\2" with one group in "(a)b" stops the whole replace before anything changes.
        row("group the expression lacks", "ab ab", false, "(a)b", "r", "\\2", "", "1/2",
            "The replacement refers to group 2, which the expression does not have", "1111");
        // In tableDocument's plain text the cells "a1" and "b1" of one row are separated by a
        // newline, so "1\nb" is found there but cannot be replaced.
        row("across table cells", tableDocument, true, "1\nb", "", "X", "", "1/1",
            "Not replaced (across table cells or a frame's edge): 1", "0011");
        // The paragraphs before the table are replaced, the rows of cells are not.
        row("some across table cells", tableDocument, true, "\\w+\\n\\w+", "r", "X", "X\na1\nb1\na2\nb2\n\nend", "1/2",
            "Occurrences replaced: 1 \u2013 Not replaced (across table cells or a frame's edge): 2", "1111");
    }
    void replaceAllByButton()
    {
        QFETCH(QString, text);
        QFETCH(bool, rich);
        QFETCH(QString, term);
        QFETCH(QString, options);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        Session s(text, 0, 0, rich, options);
        const QString before = s.editor.toPlainText();
        // Cleared as after saving, so the check below shows that replace all itself sets it.
        s.editor.modified = false; // as after a save
        s.window->setSearchText(term);
        s.replaceEdit()->setText(replacement);
        s.click("replaceAllButton");
        QCOMPARE(s.editor.toPlainText(), result.isEmpty() ? before : result);
        QTEST(s.counter(), "counter");
        QTEST(s.info(), "info");
        QTEST(s.buttons(), "buttons");
        QCOMPARE(s.editor.modified, !result.isEmpty());
        // Undo is available only when the text changed.
        QCOMPARE(s.editor.document()->isUndoAvailable(), !result.isEmpty());
    }

    // A large document's occurrences are counted on a worker: the first one at or after the cursor
    // is selected at once, the counter says it is counting, and the count follows; a term typed
    // further meanwhile drops the count of the one before.
    void countsInTheBackground()
    {
        // A threshold of 0 sends even this short text to the worker; init restores it.
        SearchWindow::countInBackgroundAbove = 0;
        // Cursor at 4, on the first "cat"; occurrences are at 4, 16 and 20.
        Session s(QStringLiteral("cab cat dog cab cat cat"), 4);
        s.type(QStringLiteral("cat"));
        QCOMPARE(s.counter(), QStringLiteral("counting…"));
        QCOMPARE(s.span(), QStringLiteral("4:3"));
        QCOMPARE(s.buttons(), QStringLiteral("0000"));
        // QTRY_COMPARE spins the event loop until the worker's count arrives, or times out.
        QTRY_COMPARE(s.counter(), QStringLiteral("1/3"));
        QCOMPARE(s.span(), QStringLiteral("4:3"));
        QCOMPARE(s.buttons(), QStringLiteral("1111"));
        // Down steps from 4 to 16.
        QTest::keyClick(s.searchEdit(), Qt::Key_Down);
        QCOMPARE(s.span(), QStringLiteral("16:3"));
    }

    // A long replace all lets the window answer between its steps: meanwhile only Cancel can be
    // pressed, autosave waits and the editor's bar says how far it is; then it is one undo step.
    void replaceAllAnswersMeanwhile()
    {
        // Fifty lines, each replaced in its own step because init set the step duration to 0.
        Session s(QStringLiteral("cat\n").repeated(50));
        s.editor.modified = false;
        s.window->setSearchText(QStringLiteral("cat"));
        s.replaceEdit()->setText(QStringLiteral("dog"));
        int ticks = 0;
        QString seen;
        QTimer meanwhile;
        // A 0 ms timer fires whenever the event loop runs; the third tick records the bar text,
        // the model's editingInSteps and whether everything but Cancel is disabled or hidden. That
        // it ticks at all during click() shows replace all yields to the loop.
        connect(&meanwhile, &QTimer::timeout, &meanwhile, [&] {
            if (++ticks != 3)
                return;
            seen =
                QStringLiteral("bar: %1, autosave held: %2, only cancel: %3")
                    .arg(s.editor.messageBar()->isHidden() ? QStringLiteral("hidden") : s.editor.messageBar()->text())
                    .arg(s.editor.documentModel()->editingInSteps)
                    .arg(!s.searchEdit()->isEnabled() && !s.replaceEdit()->isEnabled() &&
                         !s.child<QPushButton>("closeButton")->isEnabled() &&
                         s.child<QPushButton>("replaceAllButton")->isHidden() &&
                         !s.child<QPushButton>("cancelReplaceButton")->isHidden());
        });
        meanwhile.start(0);
        s.click("replaceAllButton");
        meanwhile.stop();
        QVERIFY2(ticks >= 3, "the event loop did not run during replace all");
        QVERIFY2(seen.startsWith(QStringLiteral("bar: Replacing all: ")), qPrintable(seen));
        QVERIFY2(seen.endsWith(QStringLiteral(", autosave held: 1, only cancel: 1")), qPrintable(seen));
        QCOMPARE(s.editor.toPlainText(), QStringLiteral("dog\n").repeated(50));
        QVERIFY(s.editor.messageBar()->isHidden());
        QVERIFY(!s.editor.documentModel()->editingInSteps);
        QVERIFY(s.searchEdit()->isEnabled());
        QVERIFY(s.child<QPushButton>("cancelReplaceButton")->isHidden());
        // Fifty replacements undo as a single step, after which nothing remains to undo.
        s.editor.undo(); // one step
        QCOMPARE(s.editor.toPlainText(), QStringLiteral("cat\n").repeated(50));
        QVERIFY(!s.editor.document()->isUndoAvailable());
    }

    // Cancel, or Escape, while replace all runs: the window stays open and the document is as it
    // was, unmodified, with nothing to undo or redo.
    void replaceAllCancelled_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }
    void replaceAllCancelled()
    {
        QFETCH(bool, byEscape);
        const QString text = QStringLiteral("cat\n").repeated(50);
        // Cursor at 4, the start of the second line's "cat", which is 2/50 once the text is
        // restored.
        Session s(text, 4);
        s.editor.modified = false;
        s.window->setSearchText(QStringLiteral("cat"));
        s.replaceEdit()->setText(QStringLiteral("dog"));
        int ticks = 0;
        QTimer meanwhile;
        connect(&meanwhile, &QTimer::timeout, &meanwhile, [&] {
            // On the fifth tick, mid-run, the run is cancelled by Escape or the Cancel button.
            if (++ticks != 5)
                return;
            if (byEscape)
                QTest::keyClick(s.window.get(), Qt::Key_Escape);
            else
                s.click("cancelReplaceButton");
        });
        meanwhile.start(0);
        s.click("replaceAllButton");
        meanwhile.stop();
        QVERIFY(ticks >= 5);
        // Escape cancels the run without closing the dialog.
        QVERIFY(s.window->isVisible());
        QCOMPARE(s.editor.toPlainText(), text);
        QVERIFY(!s.editor.modified);
        QVERIFY(!s.editor.document()->isUndoAvailable());
        QVERIFY(!s.editor.document()->isRedoAvailable());
        QCOMPARE(s.info(), QStringLiteral("Replace all cancelled: the document is as it was"));
        // The counter is rebuilt on the restored text from the cursor at 4.
        QCOMPARE(s.counter(), QStringLiteral("2/50"));
        QCOMPARE(s.buttons(), QStringLiteral("1111"));
        QVERIFY(s.searchEdit()->isEnabled());
    }

    // An expression too complex for PCRE2 on the first lines still finds the last line's match,
    // and the window says where it gave up and that the count may be short.
    void expressionTooComplex()
    {
        QString text;
        for (int i = 0; i < 1000; ++i)
            text += QString(28, u'a') + u'\n';
        // Start of the trailing "ab": 1000 lines of 29 characters each, 29000.
        const int last = int(text.size());
        text += QStringLiteral("ab");
        Session s(text, 0, 0, false, QStringLiteral("r"));
        s.type(QStringLiteral("(a+)+b"));
        // The "+" after the total says lines were skipped, so 1/1 may be short.
        QCOMPARE(s.counter(), QStringLiteral("1/1+"));
        QCOMPARE(s.info(), QStringLiteral("The expression is too complex at line 1: the count may be incomplete"));
        QCOMPARE(s.span(), QStringLiteral("%1:2").arg(last));
        // Return steps on and wraps onto the one match.
        QTest::keyClick(s.searchEdit(), Qt::Key_Return);
        QCOMPARE(s.info(), QStringLiteral("Back to the beginning of the document"));
    }

    // Long messages and counters keep the window's width, so its buttons stay under the mouse.
    void widthStaysOnceShown()
    {
        // "ab " 2000 times gives 2000 occurrences and a long replace-all message.
        QString text;
        for (int i = 0; i < 2000; ++i)
            text += QStringLiteral("ab ");
        Session s(text, 0, 0, false, QStringLiteral("r"));
        QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
        const int width = s.window->width();
        const int replaceAllX = s.child<QPushButton>("replaceAllButton")->mapTo(s.window.get(), QPoint()).x();
        // An expression with many unclosed parentheses gives a long error message.
        s.type(QStringLiteral("(((((((((((((((((((((((((((((((((((((((((((((((ab"));
        QVERIFY(s.info().startsWith(QStringLiteral("Invalid expression")));
        s.type(QStringLiteral("ab"));
        QCOMPARE(s.counter(), QStringLiteral("1/2000"));
        s.replaceEdit()->setText(QStringLiteral("a replacement long enough to be noticed, and longer still"));
        s.click("replaceAllButton");
        QVERIFY(s.info().startsWith(QStringLiteral("Occurrences replaced: 2000")));
        // Layout changes are applied once pending events run.
        QApplication::processEvents();
        QCOMPARE(s.window->width(), width);
        QCOMPARE(s.child<QPushButton>("replaceAllButton")->mapTo(s.window.get(), QPoint()).x(), replaceAllX);
    }

    void errorReport()
    {
        Session s(QStringLiteral("ab ab ab"), 0, 2);
        DialogAnswerer answerer;
        // The answerer expects exactly this critical box, with its title, text and OK button, and
        // presses OK.
        answerer.messageBox(QMessageBox::Critical, QStringLiteral("Search error"),
                            QStringLiteral("An error has occured while trying to search :\ncurrent is null, 3 found.\n"
                                           "Please report this error to the developper.\nGiving them the text you "
                                           "were searching and the one in which you were searching it would help.\n"
                                           "If you could even tell the position of you cursor, it would be awesome "
                                           "! (even if approximate)"),
                            QMessageBox::Ok, QMessageBox::Ok);
        s.window->error();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        // The box leaves the counter as it was.
        QCOMPARE(s.counter(), QStringLiteral("1/3"));
    }

    // Select all of 100,000 identical lines, then Ctrl+F: the term is as long as the field allows,
    // said so, and matches at almost every line, yet the window opens and answers at once.
    void opensOnAHugeRepetitiveSelection()
    {
        // 100,000 lines of "line\n", 500000 characters.
        QString text;
        for (int i = 0; i < 100000; ++i)
            text += QStringLiteral("line\n");
        Editor editor(nullptr, QFont(), 40);
        editor.setPlainText(text);
        editor.selectAll();
        QElapsedTimer timer;
        timer.start();
        // The difference in occurrenceSearchWork before and after each step measures its search
        // work independently of the machine's speed.
        std::uint64_t workBefore = occurrenceSearchWork();
        // Constructed after selectAll, so it opens on the 500000-character selection.
        SearchWindow window(&editor, nullptr);
        window.show();
        const qint64 opening = timer.elapsed();
        const std::uint64_t openingWork = occurrenceSearchWork() - workBefore;
        auto* searchEdit = window.findChild<QLineEdit*>("searchEdit");
        auto* counter = window.findChild<QLabel*>("counterLabel");
        // 32767 is QLineEdit's default maximum length, so the field keeps only the first 32767
        // characters of the selection.
        QCOMPARE(searchEdit->text().size(), 32767);
        QCOMPARE(window.findChild<QLabel*>("infoLabel")->text(),
                 QStringLiteral("The selection is too long: only its first 32767 characters are searched"));
        // The term starts at a line start and fits at each multiple of 5 up to 500000 - 32767 =
        // 467233, giving 467233 / 5 + 1 = 93446 + 1 = 93447 occurrences.
        const int count = int((text.size() - 32767) / 5 + 1);
        QCOMPARE(counter->text(), QStringLiteral("1/%1").arg(count));
        timer.restart();
        workBefore = occurrenceSearchWork();
        // Moves to the end without selecting, so Backspace deletes one character; 32766 characters
        // still fit at the same 93447 starts.
        searchEdit->end(false);
        QTest::keyClick(searchEdit, Qt::Key_Backspace);
        const qint64 keystroke = timer.elapsed();
        const std::uint64_t keystrokeWork = occurrenceSearchWork() - workBefore;
        QCOMPARE(searchEdit->text().size(), 32766);
        QCOMPARE(counter->text(), QStringLiteral("1/%1").arg(count));
        qInfo("Opening on 100,000 identical lines: %lld ms; one keystroke in the field: %lld ms", opening, keystroke);
        // One linear scan each, where comparing the term from its start at each of the 93,447
        // positions would look at three billion characters.
        const auto scanBound = std::uint64_t(2 * (text.size() + 32767));
        QVERIFY2(openingWork > 0 && openingWork <= scanBound, qPrintable(QString::number(openingWork)));
        QVERIFY2(keystrokeWork > 0 && keystrokeWork <= scanBound, qPrintable(QString::number(keystrokeWork)));
    }

    void replaceOneSkipsWhatIsNotPlainText()
    {
        // Cursor at 0; "1\nb" only occurs across the cells "a1" and "b1".
        Session s(tableDocument, 0, 0, true);
        const QString before = s.editor.toPlainText();
        s.window->setSearchText(QStringLiteral("1\nb"));
        s.replaceEdit()->setText(QStringLiteral("X"));
        // replace() refuses; the button click then shows why in the message line, and the table
        // keeps 2 rows and 2 columns.
        QVERIFY(!s.window->replace());
        s.click("replaceButton");
        QCOMPARE(s.info(), QStringLiteral("Not replaced: this occurrence crosses table cells or a frame's edge"));
        QCOMPARE(s.editor.toPlainText(), before);
        QCOMPARE(tableShape(s.editor), QStringLiteral("2x2"));
        QVERIFY(!s.editor.document()->isUndoAvailable());
    }

    void mainWindowOpensIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+F") << int(Qt::Key_F) << int(Qt::ControlModifier);
        QTest::newRow("F3") << int(Qt::Key_F3) << int(Qt::NoModifier);
    }
    void mainWindowOpensIt()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        NVKMainWin win;
        win.show();
        win.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&win));
        Editor* editor = win.currentTabEditor();
        QVERIFY(editor);
        editor->setPlainText(QStringLiteral("find me, find me"));
        QTextCursor cursor = editor->textCursor();
        // Selects the second "find", 9 to 13, so the window opens at 2/2.
        cursor.setPosition(9);
        cursor.setPosition(13, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);

        DialogAnswerer answerer;
        // The custom answer returns an empty string on success and a reason otherwise, and rejects
        // the window so that the key click returns.
        answerer.custom(QStringLiteral("search window"), [&](QWidget* dialog) -> QString {
            auto* window = qobject_cast<SearchWindow*>(dialog);
            if (!window)
                return QStringLiteral("not the search window: %1").arg(dialog->windowTitle());
            if (window->parent() != &win)
                return QStringLiteral("not parented to the main window");
            const QString counter = window->findChild<QLabel*>("counterLabel")->text();
            window->reject();
            return counter == QStringLiteral("2/2") ? QString() : QStringLiteral("counter %1").arg(counter);
        });
        QTest::keyClick(&win, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        // After rejection no search window is left among the main window's children.
        QVERIFY(win.findChildren<SearchWindow*>().isEmpty());
    }

    // The options come from extra.set, which the main window reads at start, and go back to it as
    // soon as a window changes them; a file that cannot be read leaves the defaults.
    void optionsKeptInExtraSettings_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("options");
        QTest::newRow("absent") << QByteArray() << "";
        // Other keys survive rewriting; "true" and "1" both read as set.
        QTest::newRow("stored") << QByteArray("other=kept\nsearchMatchCase=true\nsearchWholeWords=1\n") << "cw";
        // A value that is not a boolean, or a key with no value, leaves the defaults.
        QTest::newRow("unreadable values") << QByteArray("searchMatchCase=maybe\nsearchRegularExpression\n") << "";
        // A file with a null byte and non-text bytes after a valid-looking line leaves all
        // defaults.
        QTest::newRow("not text") << QByteArray("searchMatchCase=true\0\xff\xfe", 24) << "";
    }
    void optionsKeptInExtraSettings()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, options);
        const QString path = TestEnv::programDir() + QStringLiteral("/extra.set");
        // An empty row writes no file, so the main window starts without extra.set.
        if (!file.isEmpty())
            QVERIFY(TestEnv::writeFile(path, file));
        NVKMainWin win;
        win.show();
        win.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&win));

        // The boxes checked, "c", "w" and "r", as the window opened.
        QString opened;
        DialogAnswerer answerer;
        answerer.custom(QStringLiteral("search window"), [&](QWidget* dialog) -> QString {
            const QList<std::pair<const char*, QChar>> boxes{
                {"caseCheck", u'c'}, {"wholeWordsCheck", u'w'}, {"regexCheck", u'r'}};
            for (const auto& [name, letter] : boxes) {
                auto* box = dialog->findChild<QCheckBox*>(QLatin1String(name));
                if (!box)
                    return QStringLiteral("no %1").arg(QLatin1String(name));
                if (box->isChecked())
                    opened += letter;
            }
            // Ticking regex before rejecting makes the window write extra.set, which the checks
            // below read back.
            dialog->findChild<QCheckBox*>(QStringLiteral("regexCheck"))->setChecked(true);
            qobject_cast<QDialog*>(dialog)->reject();
            return QString();
        });
        QTest::keyClick(&win, Qt::Key_F, Qt::ControlModifier);
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(opened, options);

        const QByteArray written = TestEnv::readFile(path);
        QVERIFY(written.contains("searchRegularExpression=true\n"));
        // Unknown keys from the file are kept when it is rewritten.
        QCOMPARE(written.contains("other=kept\n"), file.contains("other=kept"));
        ExtraSettings reread;
        QVERIFY(reread.load());
        Editor editor(nullptr, QFont(), 40);
        // A window built on the reread settings opens with the stored case and whole-word choices
        // plus regex.
        SearchWindow next(&editor, nullptr, &reread);
        QCOMPARE(next.findChild<QCheckBox*>(QStringLiteral("caseCheck"))->isChecked(), options.contains(u'c'));
        QCOMPARE(next.findChild<QCheckBox*>(QStringLiteral("wholeWordsCheck"))->isChecked(), options.contains(u'w'));
        QVERIFY(next.findChild<QCheckBox*>(QStringLiteral("regexCheck"))->isChecked());
    }

    void mainWindowWithoutTabsDoesNothing()
    {
        NVKMainWin win;
        win.show();
        win.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&win));
        // Closing the only tab leaves no editor for Ctrl+F or F3 to search in.
        win.closeTab();
        QCOMPARE(win.findChild<Tabs*>()->count(), 0);
        DialogAnswerer none; // any dialog that comes is a failure
        QTest::keyClick(&win, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClick(&win, Qt::Key_F3);
        QVERIFY2(none.allAnswered(), qPrintable(none.report()));
        // Not one dialog opened.
        QCOMPARE(none.answeredCount(), 0);
    }
};

QTEST_MAIN(TestSearchWindow)
#include "tst_searchwindow.moc"
