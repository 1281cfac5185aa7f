/*
 * Drives the main window's formatting commands against the current tab's editor, then checks the
 * character formats, lists, pasted text, tab stops and saved default font that result. QtTest
 * calls init() before every test function and data row and cleanup() after it, so each row gets a
 * fresh window from the fixture's start() and nothing carries over. The helpers in the anonymous
 * namespace place the cursor and read formats by character index, and prepareSelection() sets up a
 * shown window with "this" selected for the tests that need real focus. A DialogAnswerer is
 * registered before any command that opens a dialog. The test then checks allAnswered(), using its
 * report as the failure message.
 */
#include "editor/editor.h"
#include "mainwindow/mainwindow.h"
#include "widgets/listaction.h"

#include "dialoganswerer.h"
#include "mainwindowfixture.h"
#include "messages.h"
#include "testenv.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextList>

using namespace WindowParts;

namespace {

// The format of the character just after position.
QTextCharFormat formatAt(Editor* editor, int position)
{
    // QTextCursor::charFormat() gives the format of the character before the cursor, so stepping
    // one past position reads the character at index position; e.g. position 4 in "one two" reads
    // the 't' of "two".
    QTextCursor cursor(editor->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// With no anchor the cursor only moves to position; otherwise the anchor is set first and position
// is reached with KeepAnchor, so placeCursor(editor, 7, 4) selects indices 4 to 6. The built
// cursor only takes effect once it is handed to setTextCursor.
void placeCursor(Editor* editor, int position, int anchor = -1)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(anchor < 0 ? position : anchor);
    if (anchor >= 0)
        cursor.setPosition(position, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

// An installed family other than the ones given, so that a change can be seen; plain families first.
QString otherFamily(const QStringList& excluded)
{
    // The DejaVu families come first so that a plain face is picked where they are installed, and
    // every installed family follows as a fallback. Private system families are skipped. The
    // result is empty when only excluded families remain; fontBoxAppliesAConfirmedName skips the
    // test on that.
    QStringList candidates{QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans Mono"),
                           QStringLiteral("DejaVu Sans")};
    candidates += QFontDatabase::families();
    for (const QString& candidate : std::as_const(candidates))
        if (!excluded.contains(candidate) && QFontDatabase::hasFamily(candidate) &&
            !QFontDatabase::isPrivateFamily(candidate))
            return candidate;
    return QString();
}

// The tests build their action arrays in this order and index them by int(Style), so Bold must
// stay 0 and StrikeOut 3.
enum class Style { Bold, Italic, Underline, StrikeOut };

// Style values come from test data as ints cast back, so anything outside the four cases falls
// through to false. Bold is an exact match with QFont::Bold, so any other weight counts as not
// bold.
static bool hasStyle(const QTextCharFormat& format, Style style)
{
    switch (style) {
    case Style::Bold:
        return format.fontWeight() == QFont::Bold;
    case Style::Italic:
        return format.fontItalic();
    case Style::Underline:
        return format.fontUnderline();
    case Style::StrikeOut:
        return format.fontStrikeOut();
    }
    return false;
}

} // namespace

// Uses the fixture's window and its lookup helpers; actionOf finds a window's action from the
// object name it is given.
class TestFormatting : public QObject, private MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::initTestCase(); }

    // Fails the row early when the new window has no tab editor, since every test reads the text
    // through editor().
    void init()
    {
        start();
        QVERIFY(editor());
    }

    // Runs after each row even when its checks failed, so a broken row cannot leave its window to
    // the next one.
    void cleanup() { stop(); }

    void styleActionsChangeTheSelection_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("bold") << int(Style::Bold);
        QTest::newRow("italic") << int(Style::Italic);
        QTest::newRow("underline") << int(Style::Underline);
        QTest::newRow("strike-out") << int(Style::StrikeOut);
    }

    void styleActionsChangeTheSelection()
    {
        QFETCH(int, style);
        // Indexed by the fetched Style value, so the order of this array must follow the enum.
        QAction* actions[] = {actionOf(*window, "actionBold"), actionOf(*window, "actionItalic"),
                              actionOf(*window, "actionUnderline"), actionOf(*window, "actionStrikeOut")};
        QAction* action = actions[style];
        QVERIFY(action && action->isCheckable());

        editor()->insertPlainText(QStringLiteral("one two"));
        // Selects "two", which runs from position 4 to 7, so only indices 4 to 6 may take the
        // style.
        placeCursor(editor(), 7, 4); // "two"
        action->trigger();
        QVERIFY(action->isChecked());
        // Indices 0 to 3 ("one ") must stay plain and indices 4 to 6 must carry the style.
        for (int i = 0; i < 7; ++i)
            QCOMPARE(hasStyle(formatAt(editor(), i), Style(style)), i >= 4);

        // A second trigger on the same selection must remove the style again, leaving no index
        // styled.
        action->trigger();
        QVERIFY(!action->isChecked());
        for (int i = 0; i < 7; ++i)
            QVERIFY(!hasStyle(formatAt(editor(), i), Style(style)));
    }

    void adjustFontFollowsTheCursor_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("style");
        QTest::newRow("bold") << QStringLiteral("<b>styled</b>plain") << int(Style::Bold);
        QTest::newRow("italic") << QStringLiteral("<i>styled</i>plain") << int(Style::Italic);
        QTest::newRow("underline") << QStringLiteral("<u>styled</u>plain") << int(Style::Underline);
        QTest::newRow("strike-out") << QStringLiteral("<s>styled</s>plain") << int(Style::StrikeOut);
    }

    void adjustFontFollowsTheCursor()
    {
        QFETCH(QString, html);
        QFETCH(int, style);
        // Same order as the Style enum, so actions[i] is checked only when i equals the row's
        // style.
        QAction* actions[] = {actionOf(*window, "actionBold"), actionOf(*window, "actionItalic"),
                              actionOf(*window, "actionUnderline"), actionOf(*window, "actionStrikeOut")};
        editor()->insertHtml(html);
        const QString before = editor()->toHtml();

        // The text is "styledplain": at position 3 the character before the cursor is the 'y' of
        // "styled" (indices 0 to 5), so only the row's action may be checked. At position 10 it is
        // the 'i' of "plain", so none may be.
        placeCursor(editor(), 3);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(actions[i]->isChecked(), i == style);
        placeCursor(editor(), 10);
        for (QAction* action : actions)
            QVERIFY(!action->isChecked());
        // Updating the buttons from the cursor must not rewrite the text, so the HTML has to be
        // unchanged.
        QCOMPARE(editor()->toHtml(), before);
    }

    void pixelSizedFontShowsTheLowestSize()
    {
        QFont font = editor()->currentFont();
        // A font set by pixel size reports a point size of -1, which is the case under test here.
        font.setPixelSize(30);
        editor()->insertPlainText(QStringLiteral("abc"));
        // Selects all of "abc" so every character takes the pixel size; the cursor then goes to 2
        // without a selection, inside that text.
        placeCursor(editor(), 3, 0);
        editor()->setCurrentFont(font);
        placeCursor(editor(), 2);
        const QString before = editor()->toHtml();
        window->adjustFont();
        // The size box must sit at its minimum, and adjustFont() must leave the document's HTML
        // untouched.
        QCOMPARE(fontSizeBoxOf(*window)->value(), fontSizeBoxOf(*window)->minimum());
        QCOMPARE(editor()->toHtml(), before);
    }

    void sizeBoxAppliesAConfirmedValue_data()
    {
        QTest::addColumn<QString>("confirmation");
        // The size the selection must end at; the arrow-up row's 0 is replaced in the test by the
        // starting size plus one.
        QTest::addColumn<int>("size");
        QTest::newRow("Enter") << "enter" << 20;
        QTest::newRow("leaving the box") << "leave" << 20;
        QTest::newRow("arrow up") << "up" << 0; // one more than shown
    }

    void sizeBoxAppliesAConfirmedValue()
    {
        QFETCH(QString, confirmation);
        QFETCH(int, size);
        prepareSelection();
        const int before = editor()->currentFont().pointSize();
        // Before anything is typed, the box must already show the selection's point size.
        QCOMPARE(fontSizeBoxOf(*window)->value(), double(before));

        // Taken before typing, so the last check proves a single undoable change, not one per
        // keystroke or per confirmation.
        const int undoSteps = editor()->document()->availableUndoSteps();
        fontSizeBoxOf(*window)->setFocus();
        QTRY_VERIFY(fontSizeBoxOf(*window)->hasFocus());
        if (confirmation == QLatin1String("up")) {
            // Key_Up steps the box by one with no further confirmation; e.g. from 10 points the
            // selection must end at 11.
            size = before + 1;
            QTest::keyClick(fontSizeBoxOf(*window), Qt::Key_Up);
        } else {
            // Selecting the shown value first makes the typed digits replace it rather than append
            // to it.
            fontSizeBoxOf(*window)->selectAll();
            QTest::keyClicks(fontSizeBoxOf(*window), QString::number(size));
            // Typing alone changes nothing in the text: no size, no character.
            QCOMPARE(editor()->toPlainText(), QStringLiteral("keep this"));
            QCOMPARE(formatAt(editor(), 6).fontPointSize(), double(before));
            QVERIFY(fontSizeBoxOf(*window)->hasFocus());
            if (confirmation == QLatin1String("enter"))
                QTest::keyClick(fontSizeBoxOf(*window), Qt::Key_Return);
            else
                editor()->setFocus(Qt::MouseFocusReason);
        }
        // Every path must end with the focus back in the editor; QTRY polls because focus changes
        // arrive through the event loop.
        QTRY_VERIFY(editor()->hasFocus());
        QCOMPARE(editor()->toPlainText(), QStringLiteral("keep this"));
        QCOMPARE(editor()->textCursor().selectedText(), QStringLiteral("this"));
        // Indices 0 to 4 ("keep ") keep the starting size and indices 5 to 8 ("this") take the new
        // one.
        for (int i = 0; i < 9; ++i)
            QCOMPARE(formatAt(editor(), i).fontPointSize(), double(i >= 5 ? size : before));
        QCOMPARE(editor()->document()->availableUndoSteps(), undoSteps + 1); // applied once
    }

    void fontBoxAppliesAConfirmedName_data()
    {
        QTest::addColumn<QString>("confirmation");
        QTest::newRow("Enter") << "enter";
        QTest::newRow("leaving the box") << "leave";
        QTest::newRow("chosen from the list") << "list";
    }

    void fontBoxAppliesAConfirmedName()
    {
        QFETCH(QString, confirmation);
        prepareSelection();
        const QString original = editor()->currentFont().family();
        const QString chosen = otherFamily({original});
        if (chosen.isEmpty())
            QSKIP("only one font family is installed");

        // A change the program makes to the box changes no text.
        fontBoxOf(*window)->setCurrentFont(QFont(chosen));
        // adjustFont() reads the cursor's format back into the boxes, so the box must return to
        // the original family while the text keeps it.
        window->adjustFont();
        QCOMPARE(fontBoxOf(*window)->currentFont().family(), original);
        QCOMPARE(formatAt(editor(), 6).fontFamilies().toStringList().value(0), original);

        // Taken before typing, so the last check proves exactly one undoable change.
        const int undoSteps = editor()->document()->availableUndoSteps();
        fontBoxOf(*window)->setFocus();
        QTRY_VERIFY(fontBoxOf(*window)->hasFocus());
        QLineEdit* edit = fontBoxOf(*window)->lineEdit();
        if (confirmation == QLatin1String("list")) {
            // findText() locates the chosen family among the box's entries. The test emits
            // activated() itself because setCurrentIndex alone does not emit it, and activated()
            // is what a pick from the drop-down sends.
            const int at = fontBoxOf(*window)->findText(chosen);
            QVERIFY(at >= 0);
            fontBoxOf(*window)->setCurrentIndex(at);
            emit fontBoxOf(*window)->activated(at); // as the list's choice does
        } else {
            // Typing the full name over the selected text must change neither the characters nor
            // the family at index 6 until it is confirmed.
            edit->selectAll();
            QTest::keyClicks(edit, chosen);
            QCOMPARE(editor()->toPlainText(), QStringLiteral("keep this"));
            QCOMPARE(formatAt(editor(), 6).fontFamilies().toStringList().value(0), original);
            if (confirmation == QLatin1String("enter"))
                QTest::keyClick(edit, Qt::Key_Return);
            else
                editor()->setFocus(Qt::MouseFocusReason);
        }
        QTRY_VERIFY(editor()->hasFocus());
        QCOMPARE(editor()->toPlainText(), QStringLiteral("keep this"));
        // Only indices 5 to 8, the selected "this", may carry the chosen family.
        for (int i = 0; i < 9; ++i)
            QCOMPARE(formatAt(editor(), i).fontFamilies().toStringList().value(0) == chosen, i >= 5);
        QCOMPARE(editor()->document()->availableUndoSteps(), undoSteps + 1); // applied once
    }

    void insertList_data()
    {
        QTest::addColumn<int>("action"); // index in listActions; -1: the submenu's own action
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("secondItem");
        // Rows 0 to 7 map listAction0 to listAction7 to the list styles in this order. Only
        // numbered styles give a second-item label to check ("2.", "b.", "ii." and so on), and
        // bullet rows leave it empty to skip that check.
        QTest::newRow("points") << 0 << int(QTextListFormat::ListDisc) << QString();
        QTest::newRow("circles") << 1 << int(QTextListFormat::ListCircle) << QString();
        QTest::newRow("squares") << 2 << int(QTextListFormat::ListSquare) << QString();
        QTest::newRow("decimal") << 3 << int(QTextListFormat::ListDecimal) << QStringLiteral("2.");
        QTest::newRow("lower letters") << 4 << int(QTextListFormat::ListLowerAlpha) << QStringLiteral("b.");
        QTest::newRow("upper letters") << 5 << int(QTextListFormat::ListUpperAlpha) << QStringLiteral("B.");
        QTest::newRow("lower roman") << 6 << int(QTextListFormat::ListLowerRoman) << QStringLiteral("ii.");
        QTest::newRow("upper roman") << 7 << int(QTextListFormat::ListUpperRoman) << QStringLiteral("II.");
        QTest::newRow("submenu action") << -1 << int(QTextListFormat::ListDisc) << QString();
    }

    void insertList()
    {
        QFETCH(int, action);
        QFETCH(int, style);
        QFETCH(QString, secondItem);
        // The list starts after "before"; the action must open a new block for the first item
        // rather than turn "before" into an item.
        editor()->insertPlainText(QStringLiteral("before"));
        if (action < 0)
            actionOf(*window, "listsMenuAction")->trigger();
        else
            actionOf(*window, ("listAction" + QByteArray::number(action)).constData())->trigger();

        QTextCursor cursor = editor()->textCursor();
        QCOMPARE(cursor.blockNumber(), 1); // a new block, the first item
        QTextList* list = cursor.currentList();
        QVERIFY(list);
        QCOMPARE(int(list->format().style()), style);
        QVERIFY(!editor()->document()->firstBlock().textList());
        // The newline splits the typed text into two items, so the list must count 2 and its
        // second item must show the style's second label.
        editor()->insertPlainText(QStringLiteral("one\ntwo"));
        QCOMPARE(list->count(), 2);
        if (!secondItem.isEmpty())
            QCOMPARE(list->itemText(list->item(1)), secondItem);
    }

    void pasteWithoutFormattingInsertsOnlyCharacters()
    {
        // "AB" in italics with the cursor between the two letters; the clipboard holds bold red
        // and underlined HTML plus the plain "big text".
        editor()->insertHtml(QStringLiteral("<i>AB</i>"));
        placeCursor(editor(), 1);
        auto* mime = new QMimeData;
        mime->setHtml(QStringLiteral("<b style=\"color:#ff0000\">big</b> <u>text</u>"));
        mime->setText(QStringLiteral("big text"));
        // The clipboard takes ownership of the QMimeData, so it is not deleted here.
        QApplication::clipboard()->setMimeData(mime);

        emit shortcutOf(*window, "shortcutPastePlain")->activated();
        QCOMPARE(editor()->toPlainText(), QStringLiteral("Abig textB"));
        // The 8 pasted characters sit at indices 1 to 8 of "Abig textB". Each must carry the
        // italics found at the cursor and none of the clipboard's bold, underline or red.
        for (int i = 1; i < 9; ++i) {
            const QTextCharFormat format = formatAt(editor(), i);
            QVERIFY(format.fontItalic()); // the formatting at the cursor
            QVERIFY(format.fontWeight() != QFont::Bold);
            QVERIFY(!format.fontUnderline());
            QVERIFY(!format.foreground().color().isValid() || format.foreground().color() != Qt::red);
        }
        // The window's paste buffer must be empty again once the paste is done.
        QVERIFY(pasteBuffer()->document()->isEmpty());

        // A selection is replaced.
        placeCursor(editor(), 9, 1);
        window->pasteWithoutFormatting();
        // Selecting the 8 pasted characters and pasting the same text gives the same string, which
        // shows the selection was replaced and not added to.
        QCOMPARE(editor()->toPlainText(), QStringLiteral("Abig textB"));
    }

    void pasteWithoutFormattingDropsEmbeddedObjects()
    {
        // Rich text copied with a picture in it: the picture is no character.
        auto* mime = new QMimeData;
        mime->setHtml(QStringLiteral("x<img src=\"picture.png\" width=\"8\" height=\"8\">y"));
        QApplication::clipboard()->setMimeData(mime);
        window->pasteWithoutFormatting();
        // In a QTextDocument the image becomes one object replacement character, which the paste
        // has to drop, leaving just "xy".
        QCOMPARE(editor()->toPlainText(), QStringLiteral("xy"));
        QVERIFY(pasteBuffer()->document()->isEmpty());
    }

    // A copy made in this program is pasted without formatting as the text the scratch editor would
    // give for it, without going through it: a list's items, a table's cells, a picture dropped.
    void pasteWithoutFormattingOfACopy_data()
    {
        QTest::addColumn<QString>("html"); // empty: plain text
        QTest::addColumn<QString>("plain");
        // The plain row mixes a tab, a no-break space, a line separator and an empty line, whose
        // plain-text form may differ from what was typed; this is why the expectation is computed
        // rather than written out.
        QTest::newRow("plain text") << QString() << QStringLiteral("alpha\tbeta\u00A0gamma\u2028next\n\nlast line");
        QTest::newRow("formatted") << QStringLiteral("<p>alpha <b>beta</b></p><p align=center>gamma&nbsp;delta</p>")
                                   << QString();
        QTest::newRow("list") << QStringLiteral("<p>before</p><ol><li>one</li><li>two</li></ol><p>after</p>")
                              << QString();
        QTest::newRow("table") << QStringLiteral("<p>before</p><table><tr><td>a1</td><td>b1</td></tr>"
                                                 "<tr><td>a2</td><td>b2</td></tr></table><p>after</p>")
                               << QString();
        QTest::newRow("picture") << QStringLiteral("<p>x<img src=\"picture.png\" width=\"8\" height=\"8\">y</p>")
                                 << QString();
    }
    void pasteWithoutFormattingOfACopy()
    {
        QFETCH(QString, html);
        QFETCH(QString, plain);
        // The copy comes from a real Editor through the Copy shortcut, so the clipboard holds
        // whatever formats this program's copy produces.
        Editor source(nullptr, QFont(), 40);
        if (html.isEmpty())
            source.setPlainText(plain);
        else
            source.setHtml(html);
        source.selectAll();
        QTest::keySequence(&source, QKeySequence::Copy);
        // A plain QTextEdit pasting the same clipboard gives the reference text, with the object
        // replacement characters that pictures leave removed from it.
        QTextEdit scratch;
        scratch.paste();
        const QString expected = scratch.toPlainText().remove(QChar::ObjectReplacementCharacter);

        // The comparison is against the whole document, so it expects the pasted text alone in the
        // tab.
        placeCursor(editor(), 0);
        window->pasteWithoutFormatting();
        QCOMPARE(editor()->toPlainText(), expected);
    }

    void changeTabulationSize_data()
    {
        QTest::addColumn<int>("entered");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("expected");
        // 501 lies beyond the dialog's range and must come out as 500; the cancelled row enters
        // 120 but must keep the starting 40.
        QTest::newRow("largest") << 500 << true << 500;
        QTest::newRow("beyond the range") << 501 << true << 500;
        QTest::newRow("smallest") << 1 << true << 1;
        QTest::newRow("cancelled") << 120 << false << 40;
    }

    void changeTabulationSize()
    {
        QFETCH(int, entered);
        QFETCH(bool, accept);
        QFETCH(int, expected);
        // A second tab shows the size reaches every open editor, and a third opened afterwards
        // shows new tabs take it too.
        window->newTab();
        QCOMPARE(tabsOf(*window).count(), 2);

        DialogAnswerer answerer;
        // The check is run on the dialog that appears. It returns a description of any mismatch,
        // or an empty string once it has answered.
        answerer.custom(QStringLiteral("tab size dialog"), [&](QWidget* w) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            if (!dialog || dialog->objectName() != QLatin1String("tabSizeDialog") || dialog->parent() != window.get())
                return QStringLiteral("not the tab size dialog");
            if (dialog->windowTitle() != QStringLiteral("Change tabulation size") ||
                dialog->labelText() != QStringLiteral("Enter the tabulation size, in pixels:"))
                return QStringLiteral("title or label");
            if (dialog->intValue() != 40)
                return QStringLiteral("starts at %1").arg(dialog->intValue());
            dialog->setIntValue(entered);
            // Queued so that the dialog closes from the event loop only after this check has
            // returned.
            QMetaObject::invokeMethod(dialog, accept ? "accept" : "reject", Qt::QueuedConnection);
            return QString();
        });
        window->changeTabulationSize();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        for (int i = 0; i < tabsOf(*window).count(); ++i)
            QCOMPARE(window->editorAt(i)->tabStopDistance(), qreal(expected));
        window->newTab();
        QCOMPARE(window->editorAt(2)->tabStopDistance(), qreal(expected));
        // Stored with the next save of the settings, not now.
        QVERIFY(!QFile::exists(settingsPath()));
        // saveParams() writes the file, and its stored distance must equal the applied value: 40
        // for the cancelled row.
        window->saveParams();
        QCOMPARE(savedParams().tabStopDistance, expected);
    }

    void changeDefaultFont_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }

    void changeDefaultFont()
    {
        QFETCH(bool, accept);
        window->newTab();
        const QFont before = window->editorAt(0)->font(); // every document starts with the default font
        // A different family at 19 points, so an applied change can be told apart from the old
        // font in both family and size.
        const QFont chosen(otherFamily({before.family()}), 19);

        DialogAnswerer answerer;
        answerer.fontDialog(Messages::chooseFontTitle, chosen, accept);
        window->changeDefaultFont();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        const QFont expected = accept ? chosen : before;
        // Written even when the dialog was cancelled.
        Params stored;
        // The settings must load in both rows, and every tab must use the font string stored
        // there, the one opened afterwards included.
        QVERIFY(stored.load());
        const QFont defaultFont = savedDefaultFont();
        QCOMPARE(defaultFont.family(), expected.family());
        QCOMPARE(defaultFont.pointSize(), expected.pointSize());
        for (int i = 0; i < tabsOf(*window).count(); ++i)
            QCOMPARE(window->editorAt(i)->font().toString(), stored.defaultFont);

        window->newTab();
        QCOMPARE(window->editorAt(2)->font().toString(), stored.defaultFont);
    }

    void changeDefaultFontWithoutTabsUpdatesTheBoxes()
    {
        // Closing the only tab leaves no editor, so the only visible effect of the choice is on
        // the font and size boxes.
        window->closeTab(0);
        QCOMPARE(tabsOf(*window).count(), 0);
        const QFont chosen(otherFamily({fontBoxOf(*window)->currentFont().family()}), 23); // shows the default font

        DialogAnswerer answerer;
        answerer.fontDialog(Messages::chooseFontTitle, chosen);
        window->changeDefaultFont();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        // The boxes must follow the chosen family and its 23 points even though no text exists.
        QCOMPARE(fontBoxOf(*window)->currentFont().family(), chosen.family());
        QCOMPARE(fontSizeBoxOf(*window)->value(), 23.0);
    }

    void changeSelectedTextFont_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }

    void changeSelectedTextFont()
    {
        QFETCH(bool, accept);
        editor()->insertPlainText(QStringLiteral("abcd"));
        // Selects "bc", indices 1 and 2 of "abcd".
        placeCursor(editor(), 3, 1);
        const QString before = editor()->toHtml();
        const QFont chosen(otherFamily({editor()->currentFont().family()}), 31);

        DialogAnswerer answerer;
        answerer.fontDialog(Messages::chooseFontTitle, chosen, accept);
        actionOf(*window, "actionSelectedFont")->trigger();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        // A cancelled dialog must leave the HTML exactly as it was.
        if (!accept) {
            QCOMPARE(editor()->toHtml(), before);
            return;
        }
        // Only indices 1 and 2 may take the 31 points and the chosen family.
        for (int i = 0; i < 4; ++i) {
            const bool selected = i == 1 || i == 2;
            QCOMPARE(formatAt(editor(), i).fontPointSize() == 31, selected);
            QCOMPARE(formatAt(editor(), i).fontFamilies().toStringList().value(0) == chosen.family(), selected);
        }
    }

    void fontDialogsKeepTheStyleWhenOnlyTheSizeChanges_data()
    {
        QTest::addColumn<bool>("defaultFont"); // "Change the default font", or "Selected text's font"
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        // Two commands times two families times plain or bold italic gives eight rows; bold and
        // italic are always set together.
        for (const bool defaultFont : {false, true}) {
            const char* command = defaultFont ? "default font" : "selected text";
            for (const QString& family : {QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans")}) {
                QTest::addRow("%s, %s", command, qPrintable(family)) << defaultFont << family << false << false;
                QTest::addRow("%s, %s bold italic", command, qPrintable(family))
                    << defaultFont << family << true << true;
            }
        }
    }

    // Families with condensed faces: the dialog must not pick one of those, nor a slanted one.
    void fontDialogsKeepTheStyleWhenOnlyTheSizeChanges()
    {
        QFETCH(bool, defaultFont);
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        if (!QFontDatabase::hasFamily(family))
            QSKIP("font family not installed");
        QFont start(family, 12);
        start.setBold(bold);
        start.setItalic(italic);
        // The face the font resolves to; the dialog and the final result must both resolve to this
        // same face.
        const QString drawnStyle = QFontInfo(start).styleName();

        // For the default font the setting is saved and the window restarted so it starts from
        // that font; otherwise the font goes onto all of "abcd" as a selection.
        if (defaultFont) {
            Params settings;
            settings.defaultFont = start.toString();
            QVERIFY(settings.save());
            restart();
        } else {
            editor()->insertPlainText(QStringLiteral("abcd"));
            placeCursor(editor(), 4, 0);
            editor()->setCurrentFont(start);
        }
        QString shownFamily;
        QString shownStyle;
        DialogAnswerer answerer;
        // The answer records the family and face the dialog shows, changes only the point size to
        // 20, and accepts from the event loop.
        answerer.custom(QStringLiteral("font dialog, only the size changed"), [&](QWidget* w) {
            auto* dialog = qobject_cast<QFontDialog*>(w);
            if (!dialog || dialog->windowTitle() != Messages::chooseFontTitle)
                return QStringLiteral("not the font dialog");
            QFont shown = dialog->currentFont();
            shownFamily = shown.family();
            shownStyle = QFontInfo(shown).styleName();
            shown.setPointSize(20);
            dialog->setCurrentFont(shown);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            return QString();
        });
        if (defaultFont)
            window->changeDefaultFont();
        else
            actionOf(*window, "actionSelectedFont")->trigger();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(shownFamily, family);
        QCOMPARE(shownStyle, drawnStyle);

        // The default font is read back from the settings, and the selected text's font from index
        // 1, inside the selection.
        const QFont result = defaultFont ? savedDefaultFont() : formatAt(editor(), 1).font();
        QCOMPARE(result.family(), family);
        QCOMPARE(result.pointSize(), 20);
        QCOMPARE(result.bold(), bold);
        QCOMPARE(result.italic(), italic);
        QCOMPARE(QFontInfo(result).styleName(), drawnStyle);
        // No style name: switching bold or italic on that text later still works.
        QVERIFY(result.styleName().isEmpty());
        if (defaultFont) {
            QFont stored;
            // The stored string itself must keep the italics and carry no style name.
            QVERIFY(stored.fromString(savedParams().defaultFont));
            QCOMPARE(stored.italic(), italic);
            QVERIFY(stored.styleName().isEmpty());
        } else {
            placeCursor(editor(), 3, 1);
            actionOf(*window, "actionBold")->trigger(); // toggles it
            // With "bc" selected, the bold toggle must flip the face the font actually resolves
            // to.
            QCOMPARE(QFontInfo(formatAt(editor(), 1).font()).bold(), !bold);
        }
    }

    void commandsWithoutTabsDoNothing()
    {
        // With every tab closed, each command is called directly. None may open a dialog, fill the
        // paste buffer or open a tab.
        window->closeTab(0);
        QCOMPARE(tabsOf(*window).count(), 0);
        auto* mime = new QMimeData;
        mime->setText(QStringLiteral("clip"));
        // The clipboard holds text, so a paste would have something to insert if it ran.
        QApplication::clipboard()->setMimeData(mime);

        DialogAnswerer answerer; // no dialog may come
        window->switchBold(true);
        window->switchItalic(true);
        window->switchUnderline(true);
        window->switchStrikeOut(true);
        window->adjustFont();
        window->setFont(QFont());
        window->setTextSize(12);
        window->insertList(QTextListFormat::ListDecimal);
        window->pasteWithoutFormatting();
        window->changeSelectedTextFont();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QVERIFY(pasteBuffer()->document()->isEmpty());
        QCOMPARE(tabsOf(*window).count(), 0);
    }

private:
    // The window shown, "keep this" typed, "this" selected and the focus in the text.
    void prepareSelection()
    {
        // Waiting until the window is active lets the focus checks in the size and font box tests
        // succeed.
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        editor()->insertPlainText(QStringLiteral("keep this"));
        // Selects indices 5 to 8, the "this" of "keep this".
        placeCursor(editor(), 9, 5);
        editor()->setFocus();
        QTRY_VERIFY(editor()->hasFocus());
    }

    // Read on every call, so it follows the tabs the test opens or closes.
    Editor* editor() const { return window->currentTabEditor(); }
    // The default font as the settings file stores it.
    static QFont savedDefaultFont()
    {
        QFont font;
        font.fromString(savedParams().defaultFont);
        return font;
    }
};

QTEST_MAIN(TestFormatting)
#include "tst_formatting.moc"
