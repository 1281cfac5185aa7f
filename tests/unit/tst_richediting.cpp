/*
 * Tests the paragraph commands of rich documents (lists, Tab levels, alignment, headings, links,
 * pictures and tables) by triggering the main window's actions by object name or by sending keys.
 * MainWindowFixture's start() and stop() give each test a window, and editor() is always the
 * current tab's editor. Tests set a selection with select(), run a command, and read the result
 * back per paragraph with the helpers below: list levels and identities, alignments, heading
 * levels, and laid-out line heights. Most tests also check that one undo step reverses a command
 * and that redo restores it. roundTrip also saves to a .nvk file, looks for HTML fragments in it
 * and reopens it.
 */
#include "editor/editor.h"
#include "mainwindow/mainwindow.h"

#include "dialoganswerer.h"
#include "mainwindowfixture.h"
#include "testenv.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextList>

using namespace WindowParts;

namespace {

// Anchor and position may come in either order, so a selection can run backwards.
void select(Editor* editor, int anchor, int position)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

void placeAtBlock(Editor* editor, int blockNumber)
{
    // The cursor goes to the start of the block, where Tab changes the list level.
    editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(blockNumber)));
}

// Each paragraph's list level: 0 outside a list, else its list's indent.
QList<int> listLevels(const QTextDocument* document)
{
    QList<int> levels;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        levels << (block.textList() ? block.textList()->format().indent() : 0);
    return levels;
}

// The list each paragraph belongs to, numbered in order of first appearance; -1 for none.
QList<int> listIdentities(const QTextDocument* document)
{
    // Lists are compared by pointer, so two separate lists at the same level get different
    // numbers; for example, after one Tab in tabChangesTheListLevel, "a b c d" gives {0, 1, 0, 0}.
    QList<const QTextList*> seen;
    QList<int> identities;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextList* list = block.textList();
        if (list && !seen.contains(list))
            seen << list;
        identities << (list ? int(seen.indexOf(list)) : -1);
    }
    return identities;
}

QList<Qt::Alignment> alignments(const QTextDocument* document)
{
    QList<Qt::Alignment> result;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        result << (block.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
    return result;
}

QList<int> headingLevels(const QTextDocument* document)
{
    QList<int> levels;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        levels << block.blockFormat().headingLevel();
    return levels;
}

// The format of the character just after position.
QTextCharFormat charFormatAt(Editor* editor, int position)
{
    QTextCursor cursor(editor->document());
    // A cursor's charFormat is that of the character before it, hence position + 1.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// Answers the dialogs of a command: "file=name" the picture dialog with that file of folder, any other
// "field=value" fills the field of that objectName in the next dialog, which is then accepted.
void answerFields(DialogAnswerer& answerer, const QStringList& answers, const QDir& folder)
{
    QStringList fields;
    for (const QString& answer : answers) {
        // Each "file=" answer queues a file dialog in the order given; everything else goes to one
        // handler for the single dialog that follows.
        if (answer.startsWith(QLatin1String("file=")))
            answerer.fileDialog(QStringLiteral("Insert a picture"), folder.filePath(answer.mid(5)));
        else
            fields << answer;
    }
    if (fields.isEmpty())
        return;
    answerer.custom("the command's dialog", [fields](QWidget* dialog) {
        for (const QString& field : fields) {
            const QString name = field.section(QLatin1Char('='), 0, 0);
            const QString value = field.section(QLatin1Char('='), 1);
            // A QLineEdit is tried first, then a QSpinBox; an unknown name returns an error and
            // leaves the dialog open.
            if (auto* line = dialog->findChild<QLineEdit*>(name))
                line->setText(value);
            else if (auto* box = dialog->findChild<QSpinBox*>(name))
                box->setValue(value.toInt());
            else
                return QStringLiteral("no field %1 in %2").arg(name, dialog->objectName());
        }
        // Accepted directly rather than through a button click.
        qobject_cast<QDialog*>(dialog)->accept();
        return QString();
    });
}

// A small picture of known bytes: 2×2 red pixels.
QByteArray redDotPng()
{
    // The same bytes are encoded in roundTrip's expected data URI and written to dot.png, so the
    // embedded picture can be checked byte for byte.
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// The four alignment commands, checked together for being enabled.
const char* const alignmentActions[] = {"actionAlignLeft", "actionAlignCenter", "actionAlignRight",
                                        "actionAlignJustify"};

} // namespace

// The paragraph-level commands of rich documents, driven from the window's actions and keys.
class TestRichEditing : public QObject, private MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::initTestCase(); }
    void init()
    {
        // start() builds the window with one tab, whose editor the QVERIFY requires.
        start();
        QVERIFY(editor());
    }
    void cleanup() { stop(); }

    void listFromSelection_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QList<int>>("levels");
        // "one\ntwo\nthree\nfour": blocks start at 0, 4, 8 and 14.
        QTest::newRow("two whole lines") << 4 << 13 << QList<int>{0, 1, 1, 0};
        QTest::newRow("selected backwards") << 13 << 4 << QList<int>{0, 1, 1, 0};
        QTest::newRow("down to the next line's start") << 0 << 8 << QList<int>{1, 1, 0, 0};
        QTest::newRow("inside one line") << 5 << 6 << QList<int>{0, 1, 0, 0};
        QTest::newRow("from mid-line to mid-line") << 2 << 16 << QList<int>{1, 1, 1, 1};
    }
    void listFromSelection()
    {
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QList<int>, levels);
        const QString text = QStringLiteral("one\ntwo\nthree\nfour");
        editor()->setPlainText(text);
        // Cleared so that the command alone makes the document modified and one undo makes it
        // unmodified again.
        editor()->document()->setModified(false);
        select(editor(), anchor, position);

        actionOf(*window, "listAction3")->trigger();

        QCOMPARE(editor()->toPlainText(), text); // nothing deleted
        QCOMPARE(listLevels(editor()->document()), levels);
        QVERIFY(editor()->document()->isModified());
        editor()->undo(); // one step takes it all back
        // Four paragraphs, none of them in a list.
        QCOMPARE(listLevels(editor()->document()), QList<int>(4, 0));
        QCOMPARE(editor()->toPlainText(), text);
        QVERIFY(!editor()->document()->isModified());
    }

    // Tab and Shift+Tab at the start of items, one after the other, in "a b c d" as one list.
    void tabChangesTheListLevel()
    {
        editor()->setPlainText(QStringLiteral("a\nb\nc\nd"));
        // 0 to 7 covers all four one-letter paragraphs.
        select(editor(), 0, 7);
        actionOf(*window, "listAction3")->trigger();
        const struct {
            int block;
            Qt::Key key;
            QList<int> levels;
            QList<int> lists;
        } steps[] = {
            {1, Qt::Key_Tab, {1, 2, 1, 1}, {0, 1, 0, 0}},
            {2, Qt::Key_Tab, {1, 2, 2, 1}, {0, 1, 1, 0}},     // joins the item above: numbering goes on
            {2, Qt::Key_Tab, {1, 2, 3, 1}, {0, 1, 2, 0}},     // deeper than any: a list of its own
            {2, Qt::Key_Backtab, {1, 2, 2, 1}, {0, 1, 1, 0}}, // back up, into the level-2 list
            {1, Qt::Key_Backtab, {1, 1, 2, 1}, {0, 0, 1, 0}},
            {0, Qt::Key_Backtab, {0, 1, 2, 1}, {-1, 0, 1, 0}}, // the top level leaves the list
        };
        for (const auto& step : steps) {
            placeAtBlock(editor(), step.block);
            const QList<int> levelsBefore = listLevels(editor()->document());
            // Shift+Tab is delivered as Key_Backtab.
            QTest::keyClick(editor(), step.key, step.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QCOMPARE(listLevels(editor()->document()), step.levels);
            QCOMPARE(listIdentities(editor()->document()), step.lists);
            // One undo step each.
            editor()->undo();
            QCOMPARE(listLevels(editor()->document()), levelsBefore);
            editor()->redo();
            QCOMPARE(listLevels(editor()->document()), step.levels);
        }
        QCOMPARE(editor()->toPlainText(), QStringLiteral("a\nb\nc\nd"));
        // Leaving the list leaves no indent on the paragraph.
        QCOMPARE(editor()->document()->firstBlock().blockFormat().indent(), 0);
    }

    // Elsewhere Tab is text as before.
    void tabOutsideAnItemStartIsText()
    {
        editor()->setPlainText(QStringLiteral("ab"));
        select(editor(), 0, 2);
        actionOf(*window, "listAction0")->trigger();
        const struct {
            int anchor;
            int position;
            QString text;
        } cases[] = {
            {1, 1, QStringLiteral("a\tb")}, // inside the item
            {0, 3, QStringLiteral("\t")},   // over a selection
        };
        for (const auto& c : cases) {
            select(editor(), c.anchor, c.position);
            QTest::keyClick(editor(), Qt::Key_Tab);
            QCOMPARE(editor()->toPlainText(), c.text);
            QCOMPARE(listLevels(editor()->document()), QList<int>{1});
        }
    }

    void alignment_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<int>("alignment");
        QTest::newRow("left") << QByteArray("actionAlignLeft") << "Ctrl+L" << int(Qt::AlignLeft);
        QTest::newRow("center") << QByteArray("actionAlignCenter") << "Ctrl+E" << int(Qt::AlignHCenter);
        QTest::newRow("right") << QByteArray("actionAlignRight") << "Ctrl+Shift+R" << int(Qt::AlignRight);
        QTest::newRow("justify") << QByteArray("actionAlignJustify") << "Ctrl+J" << int(Qt::AlignJustify);
    }
    void alignment()
    {
        QFETCH(QByteArray, action);
        QFETCH(QString, shortcut);
        QFETCH(int, alignment);
        QAction* command = actionOf(*window, action.constData());
        QCOMPARE(command->shortcut().toString(), shortcut);
        QVERIFY(command->isEnabled());

        // Start from another alignment than the one applied, so that each row shows a change.
        const Qt::Alignment start = alignment == Qt::AlignHCenter ? Qt::AlignRight : Qt::AlignHCenter;
        // The paragraphs start at 0, 4 and 8.
        editor()->setHtml(QStringLiteral("<p>one</p><p>two</p><p>three</p>"));
        select(editor(), 0, 0);
        editor()->setAlignment(start);
        // A backwards selection from 4 to 0 reaches the first two paragraphs, so both get start
        // and the third stays left-aligned.
        select(editor(), 4, 0);
        editor()->setAlignment(start);
        editor()->document()->setModified(false);
        select(editor(), 6, 2); // "ne" to "tw": the first two paragraphs
        command->trigger();
        QCOMPARE(alignments(editor()->document()),
                 (QList<Qt::Alignment>{Qt::Alignment(alignment), Qt::Alignment(alignment), Qt::AlignLeft}));
        QVERIFY(editor()->document()->isModified());
        // The triggered command shows as checked for the cursor's paragraph.
        QVERIFY(command->isChecked());
        editor()->undo();
        QCOMPARE(alignments(editor()->document()), (QList<Qt::Alignment>{start, start, Qt::AlignLeft}));

        // The check marks follow the cursor.
        select(editor(), 9, 9);
        QVERIFY(actionOf(*window, "actionAlignLeft")->isChecked());
        select(editor(), 0, 0);
        // The first paragraph still has start after the undo, so Center is checked only when start
        // is centred.
        QCOMPARE(actionOf(*window, "actionAlignCenter")->isChecked(), start == Qt::AlignHCenter);
    }

    // The commands of rich text stay off while the current document is plain text, and come back
    // with a rich one.
    void richCommandsNeedARichDocument()
    {
        const QString plain = dir->filePath(QStringLiteral("notes.txt"));
        QVERIFY(TestEnv::writeFile(plain, "text\n"));
        window->open(QStringList{plain});
        QCOMPARE(editor()->file->fileName(), plain);
        for (const char* name : alignmentActions)
            QVERIFY2(!actionOf(*window, name)->isEnabled(), name);
        QVERIFY(!window->findChild<QComboBox*>(QStringLiteral("paragraphStyleBox"))->isEnabled());
        // Ctrl+E, the centring shortcut, leaves a plain document's alignment unchanged.
        QTest::keyClick(editor(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(editor()->document()->firstBlock().blockFormat().alignment(), Qt::AlignLeft);

        // A new tab is rich by default, so the commands come back.
        window->newTab();
        for (const char* name : alignmentActions)
            QVERIFY2(actionOf(*window, name)->isEnabled(), name);
        // Unchecking the option while the new, still empty tab is current turns the commands off
        // again.
        actionOf(*window, "optRichTextByDefault")->setChecked(false); // a new document is then plain
        for (const char* name : alignmentActions)
            QVERIFY2(!actionOf(*window, name)->isEnabled(), name);
        actionOf(*window, "optRichTextByDefault")->setChecked(true);
        window->closeTab();
        // Closing both tabs leaves no editor, and the commands stay off.
        window->closeTab();
        QCOMPARE(tabsOf(*window).count(), 0);
        for (const char* name : alignmentActions)
            QVERIFY2(!actionOf(*window, name)->isEnabled(), name);
    }

    // Every kind of paragraph change comes back from the file as it was made, written as HTML that
    // a browser reads without Qt's own properties.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("html");    // what the file must hold
        QTest::addColumn<QStringList>("answers"); // to the command's dialogs, see answerFields
        // "one\ntwo\nthree": blocks start at 0, 4 and 8.
        QTest::newRow("list from a selection") << QByteArray("listAction3") << 0 << 7
                                               << QStringList{"<ol", "<li", ">one</li>", ">two</li>"} << QStringList{};
        QTest::newRow("centred") << QByteArray("actionAlignCenter") << 4 << 4
                                 << QStringList{"align=\"center\"", ">two</p>"} << QStringList{};
        QTest::newRow("right") << QByteArray("actionAlignRight") << 4 << 9
                               << QStringList{"align=\"right\"", ">three</p>"} << QStringList{};
        QTest::newRow("justified") << QByteArray("actionAlignJustify") << 0 << 0 << QStringList{"align=\"justify\""}
                                   << QStringList{};
        QTest::newRow("heading 1") << QByteArray("actionHeading1") << 0 << 0 << QStringList{"<h1", ">one</span></h1>"}
                                   << QStringList{};
        QTest::newRow("heading 3 on two")
            << QByteArray("actionHeading3") << 2 << 5 << QStringList{"<h3", ">one</span></h3>", ">two</span></h3>"}
            << QStringList{};
        QTest::newRow("back to normal") << QByteArray("actionNormalParagraph") << 0 << 0 << QStringList{"<p"}
                                        << QStringList{};
        // The '&' of the address is written escaped as &amp; in the file.
        QTest::newRow("link on a word") << QByteArray("actionInsertLink") << 4 << 7
                                        << QStringList{"<a href=\"https://example.org/a?b=1&amp;c=2\"",
                                                       ">two</span></a>"}
                                        << QStringList{"linkAddress=https://example.org/a?b=1&c=2"};
        // The picture is embedded as a data URI of the file's bytes, with the typed width and
        // alternative text, whose '&' is escaped too.
        QTest::newRow("picture with width and text")
            << QByteArray("actionInsertImage") << 3 << 3
            << QStringList{"<img src=\"data:image/png;base64," + QString::fromLatin1(redDotPng().toBase64()) + "\"",
                           "width=\"40\"", "alt=\"A red dot &amp; more\""}
            << QStringList{"file=dot.png", "imageWidth=40", "imageAlternativeText=A red dot & more"};
        // The file's 2×2 table holds a to d: its cells start at 15, 17, 19 and 21.
        const QString grid = QStringLiteral("<table border=\"1\"");
        const QString separate = QStringLiteral("cellspacing=\"0\" cellpadding=\"4\"");
        // The table dialog is accepted with its own values, which the expected row shows as three
        // empty cells.
        QTest::newRow("table inserted") << QByteArray("actionInsertTable") << 3 << 3
                                        << QStringList{grid, separate, "border-collapse:collapse",
                                                       "<tr>\n<td></td>\n<td></td>\n<td></td></tr>"}
                                        << QStringList{};
        // At cell a, a new empty row follows the first row, which ends with b.
        QTest::newRow("row below") << QByteArray("actionInsertRowBelow") << 15 << 15
                                   << QStringList{grid, ">b</p></td></tr>\n<tr>\n<td></td>\n<td></td></tr>"}
                                   << QStringList{};
        QTest::newRow("row above") << QByteArray("actionInsertRowAbove") << 15 << 15
                                   << QStringList{"<tr>\n<td></td>\n<td></td></tr>\n<tr>\n<td>"} << QStringList{};
        QTest::newRow("column left") << QByteArray("actionInsertColumnLeft") << 17 << 17
                                     << QStringList{">a</p></td>\n<td></td>\n<td>"} << QStringList{};
        QTest::newRow("column right") << QByteArray("actionInsertColumnRight") << 21 << 21
                                      << QStringList{">d</p></td>\n<td></td></tr>"} << QStringList{};
        // At cell c the second row is removed, so the table ends after b's row.
        QTest::newRow("rows removed") << QByteArray("actionRemoveRows") << 19 << 19
                                      << QStringList{grid, ">b</p></td></tr></table>"} << QStringList{};
        // At cell a the first column is removed, leaving only b and d.
        QTest::newRow("columns removed") << QByteArray("actionRemoveColumns") << 15 << 15
                                         << QStringList{grid, "<tr>\n<td>\n<p", ">d</p></td></tr></table>"}
                                         << QStringList{};
        // At cell d the whole table goes, and the document ends with "three".
        QTest::newRow("table deleted") << QByteArray("actionDeleteTable") << 21 << 21 << QStringList{">three</p>"}
                                       << QStringList{};
    }
    void roundTrip()
    {
        QFETCH(QByteArray, action);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QStringList, html);
        QFETCH(QStringList, answers);
        const QString path = dir->filePath(QStringLiteral("letter.nvk"));
        // Three paragraphs followed by a bordered 2×2 table holding a to d.
        QVERIFY(TestEnv::writeFile(path, "<p>one</p><p>two</p><p>three</p><table border=\"1\" cellspacing=\"0\" "
                                         "cellpadding=\"4\" style=\"border-collapse:collapse\"><tr><td>a</td>"
                                         "<td>b</td></tr><tr><td>c</td><td>d</td></tr></table>"));
        QVERIFY(TestEnv::writeFile(dir->filePath(QStringLiteral("dot.png")), redDotPng()));
        window->open(QStringList{path});
        QCOMPARE(tabsOf(*window).count(), 1);
        // Kept so that the undo after the command can be compared with the file as opened.
        const QString opened = editor()->toHtml();
        select(editor(), anchor, position);
        DialogAnswerer answerer;
        // The table dialog is accepted without filling anything; describeDialog gives the error
        // text when another dialog shows up instead.
        if (action == "actionInsertTable")
            answerer.custom("the table dialog, as it comes", [](QWidget* dialog) {
                if (dialog->objectName() != QStringLiteral("insertTableDialog"))
                    return describeDialog(dialog);
                static_cast<QDialog*>(dialog)->accept();
                return QString();
            });
        else
            answerFields(answerer, answers, QDir(dir->path()));
        actionOf(*window, action.constData())->trigger();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QVERIFY(editor()->modified);
        const QString before = editor()->toPlainText();
        // An undo clears the modified flag, and redo must give back the same text.
        editor()->undo(); // one step
        QVERIFY(!editor()->document()->isModified());
        editor()->redo();
        QCOMPARE(editor()->toPlainText(), before);
        const QString made = editor()->toHtml();
        // One undo step takes it back.
        editor()->undo();
        QCOMPARE(editor()->toHtml(), opened);
        editor()->redo();
        QCOMPARE(editor()->toHtml(), made);
        QVERIFY(editor()->save());

        const QString saved = QString::fromUtf8(TestEnv::readFile(path));
        for (const QString& part : std::as_const(html))
            QVERIFY2(saved.contains(part), qPrintable(part + " not in " + saved));
        QVERIFY2(!saved.contains(QLatin1String("-qt-list-indent: 2")), qPrintable(saved));
        QVERIFY2(!saved.contains(QLatin1String("<table")) || saved.contains(QLatin1String("<table border=\"1\"")),
                 qPrintable(saved)); // every table keeps its grid

        window->closeTab();
        window->open(QStringList{path});
        // Reopening the saved file gives exactly the HTML that the command produced, so nothing
        // was lost in the file.
        QCOMPARE(editor()->toHtml(), made);
    }

    void paragraphStyles()
    {
        // As plain text "one\ntwo it\nthree": the italic "it" is at 8 and 9, and "three" starts at
        // 11.
        editor()->setHtml(QStringLiteral("<p>one</p><p>two <i>it</i></p><p>three</p>"));
        auto* box = window->findChild<QComboBox*>(QStringLiteral("paragraphStyleBox"));
        QVERIFY(box);
        QCOMPARE(box->count(), 4);
        const char* const styles[] = {"actionNormalParagraph", "actionHeading1", "actionHeading2", "actionHeading3"};
        QList<qreal> heights;
        // Levels are applied from 3 down to 0, each over the previous one; an action's index in
        // styles, and the box's index, both equal its level.
        for (int level : {3, 2, 1, 0}) {
            select(editor(), 2, 5); // "e" to "t": the first two paragraphs
            actionOf(*window, styles[level])->trigger();
            QCOMPARE(headingLevels(editor()->document()), (QList<int>{level, level, 0}));
            QCOMPARE(editor()->toPlainText(), QStringLiteral("one\ntwo it\nthree"));
            QCOMPARE(box->currentIndex(), level);
            QVERIFY(actionOf(*window, styles[level])->isChecked());
            // Bold and larger by level, with the text's own other formats kept.
            QCOMPARE(charFormatAt(editor(), 1).fontWeight() == QFont::Bold, level > 0);
            QVERIFY(charFormatAt(editor(), 9).fontItalic());
            heights << lineHeight(editor(), 0);
            QCOMPARE(lineHeight(editor(), 1), heights.last());
            QCOMPARE(lineHeight(editor(), 2), normalHeight());
            if (level > 0) {
                // One undo step takes the style back.
                const QString styled = editor()->toHtml();
                editor()->undo();
                // The undo gives back the previous iteration's level: 0 before level 3 was
                // applied, else level + 1.
                QCOMPARE(headingLevels(editor()->document()).at(0), level == 3 ? 0 : level + 1);
                editor()->redo();
                QCOMPARE(editor()->toHtml(), styled);
            }
        }
        // heights[0] is from level 3 and heights[2] from level 1, so heading 1 is the tallest.
        QVERIFY(heights[0] < heights[1] && heights[1] < heights[2]);
        QCOMPARE(heights[3], normalHeight()); // Normal again: no size left behind
        // Going back to Normal leaves no size adjustment in the character format.
        QVERIFY(!charFormatAt(editor(), 1).hasProperty(QTextFormat::FontSizeAdjustment));

        // The box applies its choice and gives the text back its focus.
        select(editor(), 12, 12);
        // Emits the box's signal as a user choice would, so index 1, Heading 1, goes to the third
        // paragraph only.
        box->activated(1);
        QCOMPARE(headingLevels(editor()->document()), (QList<int>{0, 0, 1}));
    }

    // The sizes are steps above the document's font, so a larger default font gives larger headings.
    void headingSizesFollowTheDefaultFont()
    {
        editor()->setHtml(QStringLiteral("<p>title</p><p>text</p>"));
        select(editor(), 0, 0);
        actionOf(*window, "actionHeading1")->trigger();
        const qreal before = lineHeight(editor(), 0);
        QFont larger = editor()->font();
        // Doubles the point size.
        larger.setPointSizeF(larger.pointSizeF() * 2);
        editor()->setFont(larger);
        // QTRY_VERIFY retries until the new height shows up or the wait times out.
        QTRY_VERIFY(lineHeight(editor(), 0) > before * 1.5);
    }

    void returnAfterAHeading_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QList<int>>("levels");
        // "title" has 5 characters, so position 5 is its end: the new paragraph is Normal; a split
        // inside it keeps level 2 on both halves.
        QTest::newRow("at the end: Normal follows") << 5 << QList<int>{2, 0, 0};
        QTest::newRow("inside: the heading splits") << 2 << QList<int>{2, 2, 0};
    }
    void returnAfterAHeading()
    {
        QFETCH(int, position);
        QFETCH(QList<int>, levels);
        editor()->setHtml(QStringLiteral("<p>title</p><p>text</p>"));
        select(editor(), 0, 0);
        actionOf(*window, "actionHeading2")->trigger();
        select(editor(), position, position);
        QTest::keyClick(editor(), Qt::Key_Return);
        QCOMPARE(headingLevels(editor()->document()), levels);
        QTest::keyClicks(editor(), QStringLiteral("x"));
        const qreal typedHeight = lineHeight(editor(), 1);
        // The paragraph after the Return, now holding "x", has Normal height exactly when it is
        // not a heading.
        QCOMPARE(typedHeight == normalHeight(), levels[1] == 0);
        // After Return at position, the newline is at position and the typed "x" is at position +
        // 1.
        QCOMPARE(charFormatAt(editor(), position + 1).fontWeight() == QFont::Bold, levels[1] > 0);
        // Two undos take back the typing and the Return, leaving the heading and the Normal
        // paragraph.
        editor()->undo();
        editor()->undo();
        QCOMPARE(headingLevels(editor()->document()), (QList<int>{2, 0}));
    }

private:
    // The height of the first line of a paragraph as laid out, which shows its font's size.
    static qreal lineHeight(Editor* editor, int blockNumber)
    {
        const QTextBlock block = editor->document()->findBlockByNumber(blockNumber);
        // Called for its side effect: it makes the block laid out, so that the layout has lines to
        // read.
        editor->document()->documentLayout()->blockBoundingRect(block); // lays the block out
        // -1 when the block has no lines.
        return block.layout()->lineCount() > 0 ? block.layout()->lineAt(0).height() : -1;
    }
    // The last paragraph, which stays Normal in each test that calls this.
    qreal normalHeight() const { return lineHeight(editor(), editor()->document()->blockCount() - 1); }

    // Null while no tab is open.
    Editor* editor() const { return window->currentTabEditor(); }
};

QTEST_MAIN(TestRichEditing)
#include "tst_richediting.moc"
