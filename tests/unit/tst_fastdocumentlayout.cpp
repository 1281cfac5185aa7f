/*
 * Compares FastDocumentLayout, installed on a QTextEdit's document in place of Qt's own layout,
 * with Qt's layout on the same content. Most tests build two editors with makeEditor, one for each
 * layout, fill both with setContent, and lay every block out with settle before comparing block
 * rectangles, lines, scroll ranges, painted pixels, hit tests or cursor rectangles. Editing tests
 * keep one fast editor and after each step build freshQtView, a clone of its document under Qt's
 * layout at the same size, so the reference is laid out from scratch rather than updated by the
 * same edits. Other tests check the fall-back to Qt's layout for tables and that Editor picks a
 * layout by content.
 */
#include "layout/fastdocumentlayout.h"
#include "editor/editor.h"
#include "editor/paragraphformatting.h"
#include "editor/textformatting.h"
#include "layoutcomparison.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextTable>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A hand-made page: lists of all eight styles, a rule, alignments, fonts, colours, a link, backgrounds.
const char* const richPage =
    "<h1>Title <span style=\"color:#aa0000\">in red</span></h1>\n"
    "<p>Plain paragraph with <b>bold</b>, <i>italic</i>, <u>underline</u>, <span style=\"font-family:'DejaVu Serif'; "
    "font-size:14pt\">a serif run</span> and <a href=\"https://example.org/page\">a link</a>.</p>\n"
    "<ul style=\"list-style-type:disc\"><li>disc one</li><li>disc two</li></ul>\n"
    "<ul style=\"list-style-type:circle\"><li>circle one</li><li>circle two</li></ul>\n"
    "<ul style=\"list-style-type:square\"><li>square one</li><li>square two</li></ul>\n"
    "<ol style=\"list-style-type:decimal\"><li>decimal one</li><li>decimal two</li></ol>\n"
    "<ol style=\"list-style-type:lower-alpha\"><li>alpha one</li><li>alpha two</li></ol>\n"
    "<ol style=\"list-style-type:upper-alpha\"><li>Alpha one</li><li>Alpha two</li></ol>\n"
    "<ol style=\"list-style-type:lower-roman\"><li>roman one</li><li>roman two</li><li>roman three</li></ol>\n"
    "<ol style=\"list-style-type:upper-roman\"><li>Roman one</li><li>Roman two</li></ol>\n"
    "<hr/>\n"
    "<p align=\"center\">Centred text that is long enough to wrap over more than one line in a narrow editor window, "
    "centred.</p>\n"
    "<p align=\"right\">Right aligned</p>\n"
    "<p align=\"justify\">Justified text that is long enough to wrap over more than one line so that the spaces of its "
    "first line stretch.</p>\n"
    "<p style=\"margin-left:30px; margin-top:20px; margin-bottom:12px; text-indent:15px; "
    "background-color:#ffffaa\">Indented paragraph with a background and margins that collapse with the next one.</p>\n"
    "<p style=\"margin-top:8px\">After the margin.</p>\n"
    "<pre>pre\twith\ttabs and a long line that does not wrap because pre is non-breakable text, going on and on and "
    "on</pre>\n"
    "<p>Averyveryveryveryveryveryveryveryveryveryveryveryveryveryveryveryverylongwordwithoutanyplacetobreakitatall "
    "end.</p>\n"
    "<p></p>\n"
    "<p>Last paragraph.</p>\n";

QString plainText()
{
    QString text;
    for (int i = 0; i < 300; ++i) {
        text += QStringLiteral("Line %1 ").arg(i);
        if (i % 7 == 0)
            text += QString(QStringLiteral("wrapping words ")).repeated(30);
        if (i % 11 == 0)
            text += QStringLiteral("\ttab\tseparated");
        if (i % 13 == 0)
            text += QString(200, QLatin1Char('x'));
        text += QLatin1Char('\n');
        if (i % 5 == 0)
            text += QLatin1Char('\n');
    }
    return text;
}

// 25 copies make the document far longer than the 400-pixel editors, so most of it lies below the
// viewport.
QString richDocument()
{
    QString html;
    for (int i = 0; i < 25; ++i)
        html += QString::fromUtf8(richPage);
    QTextDocument document;
    document.setHtml(html);
    return document.toHtml(); // as Qt exports it
}

// Headings of each level, every alignment and nested list levels, made by the editor's paragraph
// commands, as they are saved.
QString paragraphCommandsDocument()
{
    // A QTextEdit with Qt's own layout is enough here; only the HTML it saves is used.
    QTextEdit editor;
    editor.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    QString text;
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("Paragraph %1 with enough words in it to wrap over more than one line at the widths "
                               "compared here\n")
                    .arg(i);
    editor.setPlainText(text);
    // Puts the cursor at the start of a block, the place the paragraph commands act on.
    const auto at = [&editor](int blockNumber) {
        editor.setTextCursor(QTextCursor(editor.document()->findBlockByNumber(blockNumber)));
    };
    // Level 1 goes on block 0, level 2 on block 1, and so on up to deepestHeading.
    for (int level = 1; level <= NVKGlobal::deepestHeading; ++level) {
        at(level - 1);
        NVKGlobal::setParagraphStyle(editor, level);
    }
    const Qt::Alignment alignments[] = {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    for (int i = 0; i < 3; ++i) {
        // Centring goes on block 0, which is already a heading; right alignment on block 4 and
        // justification on block 5.
        at(i == 0 ? 0 : 3 + i);
        NVKGlobal::alignParagraphs(editor, alignments[i]);
    }
    // The selection from the start of block 7 to the start of block 10 is made a decimal list;
    // blocks 8 and 9 are then moved one level in.
    QTextCursor items(editor.document()->findBlockByNumber(7));
    items.setPosition(editor.document()->findBlockByNumber(10).position(), QTextCursor::KeepAnchor);
    editor.setTextCursor(items);
    NVKGlobal::insertList(editor, QTextListFormat::ListDecimal);
    for (int block : {8, 9}) {
        at(block);
        NVKGlobal::changeListLevel(editor, 1);
    }
    return editor.toHtml();
}

std::unique_ptr<QTextEdit> makeEditor(bool fast)
{
    // Same font and size for both kinds, so any difference comes from the layout alone.
    auto editor = std::make_unique<QTextEdit>();
    editor->setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    if (fast) {
        // The fast layout is given the viewport as its paint device before it replaces the
        // document's layout.
        auto* layout = new FastDocumentLayout(editor->document());
        layout->setPaintDevice(editor->viewport());
        editor->document()->setDocumentLayout(layout);
    }
    editor->resize(520, 400);
    // Shown, so layout and painting happen as they do on screen.
    editor->show();
    return editor;
}

void setContent(QTextEdit* editor, const QString& content, bool rich)
{
    if (rich)
        editor->setHtml(content);
    else
        editor->setPlainText(content);
    // Lets the editor react to the new content; it does not force every block to be laid out,
    // which settle does.
    QCoreApplication::processEvents();
}

// Lets both layouts finish: Qt's lays out in the background, ours lays a block out when it is first
// asked for (until then, a line wider than the page is not known to widen the document).
void settle(QTextEdit* editor)
{
    LayoutComparison::layOutAll(editor->document());
    // Events after the forced layout let the widget bring its scroll bars up to the final document
    // size.
    QCoreApplication::processEvents();
}

// A view of a copy of the document with Qt's layout, as wide as the given editor.
std::unique_ptr<QTextEdit> freshQtView(QTextEdit* editor)
{
    auto view = std::make_unique<QTextEdit>();
    view->setFont(editor->font());
    // The clone is parented to the view and gets no FastDocumentLayout, so Qt lays it out from
    // scratch.
    view->setDocument(editor->document()->clone(view.get()));
    // Same size and font as the fast editor, so widths and wrapping agree.
    view->resize(editor->size());
    view->show();
    QCoreApplication::processEvents();
    settle(view.get());
    return view;
}

bool sameBlockRects(QTextEdit* stock, QTextEdit* fast, QString* failure)
{
    // failure receives a description of the first difference found.
    return LayoutComparison::sameBlockRects(stock->document(), fast->document(), failure);
}

// Every block has Qt's lines: where each starts, its length and its rectangle.
bool sameLines(QTextEdit* stock, QTextEdit* fast, QString* failure)
{
    QTextBlock a = stock->document()->begin();
    // Walks both documents block by block in step, stopping when either runs out.
    for (QTextBlock b = fast->document()->begin(); a.isValid() && b.isValid(); a = a.next(), b = b.next()) {
        const QTextLayout* qt = a.layout();
        const QTextLayout* ours = b.layout();
        // Line counts are compared first, so lineAt below never reads past the end of the shorter
        // layout.
        if (ours->lineCount() != qt->lineCount()) {
            *failure = QStringLiteral("block %1: %2 lines, Qt %3")
                           .arg(a.blockNumber())
                           .arg(ours->lineCount())
                           .arg(qt->lineCount());
            return false;
        }
        for (int i = 0; i < qt->lineCount(); ++i) {
            const QTextLine expected = qt->lineAt(i);
            const QTextLine actual = ours->lineAt(i);
            // naturalTextRect holds the line's position, height and natural width, so a line
            // broken elsewhere or placed at another height differs here.
            if (actual.textStart() != expected.textStart() || actual.textLength() != expected.textLength() ||
                actual.naturalTextRect() != expected.naturalTextRect()) {
                *failure = QStringLiteral("block %1, line %2: from %3, %4 long; Qt from %5, %6 long")
                               .arg(a.blockNumber())
                               .arg(i)
                               .arg(actual.textStart())
                               .arg(actual.textLength())
                               .arg(expected.textStart())
                               .arg(expected.textLength());
                return false;
            }
        }
    }
    return true;
}

// Settings that reach the layout without a change of content; blocks already laid out must follow them,
// and setting the page size again to the same size must leave everything where it was.
enum class Setting {
    // The one setting expected to change nothing.
    SamePageSize,
    IndentWidth,
    DocumentMargin,
    DefaultFont,
    CentredByDefault,
    // Breaks may fall inside words, which moves the breaks of every wrapped line.
    WrapAnywhere,
    // Text is measured with the font's design metrics instead of hinted ones, which can change
    // widths and breaks.
    DesignMetrics
};

void applySetting(QTextEdit* editor, Setting setting)
{
    QTextDocument* document = editor->document();
    QTextOption option = document->defaultTextOption();
    switch (setting) {
    case Setting::SamePageSize:
        document->setPageSize(document->pageSize());
        break;
    case Setting::IndentWidth:
        // A wider indent step moves list items and indented blocks.
        document->setIndentWidth(70);
        break;
    case Setting::DocumentMargin:
        document->setDocumentMargin(25);
        break;
    case Setting::DefaultFont:
        document->setDefaultFont(QFont(QStringLiteral("DejaVu Serif"), 13));
        break;
    case Setting::CentredByDefault:
        // The option is a copy of the document's default, changed in one field and set back, so
        // its other fields stay as they were.
        option.setAlignment(Qt::AlignHCenter);
        document->setDefaultTextOption(option);
        break;
    case Setting::WrapAnywhere:
        option.setWrapMode(QTextOption::WrapAnywhere);
        document->setDefaultTextOption(option);
        break;
    case Setting::DesignMetrics:
        document->setUseDesignMetrics(true);
        break;
    }
}

// The document as the layout paints it, down to the given height, without cursor or selection.
QImage paintDocument(QTextEdit* editor, qreal height)
{
    QAbstractTextDocumentLayout* layout = editor->document()->documentLayout();
    // One pixel taller than the height, so a fractional height is still covered; the width is the
    // viewport's.
    QImage image(QSize(editor->viewport()->width(), int(height) + 1), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A default paint context has cursorPosition -1 and no selections, so neither a cursor nor a
    // selection is drawn.
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = editor->palette();
    // The clip covers the whole image, so everything down to the given height is painted.
    context.clip = QRectF(image.rect());
    layout->draw(&painter, context);
    return image;
}

// Keeps both images for a look when they differ.
bool samePixels(const QImage& expected, const QImage& actual, const QString& name)
{
    // QImage equality compares size, format and every pixel.
    if (actual == expected)
        return true;
    // Saved to the system temp folder under the given name; a later failure with the same name
    // overwrites them.
    expected.save(QDir::temp().filePath(QStringLiteral("nvk-layout-%1-qt.png").arg(name)));
    actual.save(QDir::temp().filePath(QStringLiteral("nvk-layout-%1-ours.png").arg(name)));
    return false;
}

// Rich documents made of the pieces that trouble a lazy layout: bars, empty paragraphs, lists, large
// fonts, line breaks inside paragraphs, negative margins; some longer than the viewport.
QString generatedDocument(int seed, int pieceCount)
{
    static const char* const pieces[] = {
        "<p>A paragraph with enough words to wrap over two or three lines when the editor is narrow, as this "
        "one is.</p>",
        "<p></p>",
        "<hr/>",
        "<p><span style=\"font-size:20pt\">Serif twenty points</span></p>",
        "<p><span style=\"font-size:32pt\">Large</span> and small</p>",
        "<p>First line<br/>second line<br/><br/>fourth line</p>",
        "<p><br/>text after a break</p>",
        "<ul><li>disc one</li><li>disc two<br/>broken</li></ul>",
        "<ol><li>first</li><li></li><li>third</li></ol>",
        "<h2>A heading</h2>",
        "<p style=\"margin-left:-40px\">Negative left margin, long enough to wrap over more than one line "
        "here.</p>",
        "<p style=\"margin-top:30px; margin-bottom:-10px\">Margins above and below</p>",
    };
    // The piece count comes from the array's size, so a piece can be added without other changes.
    const int kinds = int(sizeof(pieces) / sizeof(pieces[0]));
    QString html;
    // The same seed always gives the same sequence of pieces, so a failing row can be run again
    // exactly.
    quint32 state = quint32(seed) * 2654435761u + 1;
    for (int i = 0; i < pieceCount; ++i) {
        // A linear congruential step for each piece; the low eight bits are dropped before the
        // remainder by kinds, as the lowest bits of such a generator repeat with short periods.
        state = state * 1664525u + 1013904223u;
        html += QString::fromUtf8(pieces[(state >> 8) % kinds]);
    }
    return html;
}

} // namespace

// Our layout against Qt's on the same content: rectangles, pixels, hit tests, export and editing.
class TestFastDocumentLayout : public QObject {
    Q_OBJECT

private slots:
    void blockRectanglesMatchQt_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("rich");
        QTest::addColumn<int>("width");
        // 520 is the width the editors were made with, 900 widens them after the content is set.
        QTest::newRow("rich HTML") << richDocument() << true << 520;
        QTest::newRow("rich HTML, wide") << richDocument() << true << 900;
        QTest::newRow("plain text") << plainText() << false << 520;
        QTest::newRow("headings, alignment, list levels") << paragraphCommandsDocument() << true << 520;
        QTest::newRow("headings, alignment, list levels, wide") << paragraphCommandsDocument() << true << 900;
    }

    void blockRectanglesMatchQt()
    {
        QFETCH(QString, content);
        QFETCH(bool, rich);
        QFETCH(int, width);
        auto stock = makeEditor(false);
        auto fast = makeEditor(true);
        setContent(stock.get(), content, rich);
        setContent(fast.get(), content, rich);
        // Resized after the content is set, so both layouts meet a width change on content they
        // already hold.
        stock->resize(width, 400);
        fast->resize(width, 400);
        QCoreApplication::processEvents();
        QVERIFY(qobject_cast<FastDocumentLayout*>(fast->document()->documentLayout()));
        QString failure;
        // The comparison asks for every block, so blocks the fast layout had not reached are laid
        // out by that request.
        QVERIFY2(sameBlockRects(stock.get(), fast.get(), &failure), qPrintable(failure));
        // The layout must leave the document itself alone: both give the same HTML.
        QCOMPARE(fast->toHtml(), stock->toHtml());
        settle(stock.get());
        settle(fast.get());
        // Scroll ranges are compared only after settle, once every line's width has reached the
        // document size.
        QCOMPARE(fast->verticalScrollBar()->maximum(), stock->verticalScrollBar()->maximum());
        QCOMPARE(fast->horizontalScrollBar()->maximum(), stock->horizontalScrollBar()->maximum());
    }

    void handMadePageRendersAndHitsLikeQt()
    {
        auto stock = makeEditor(false);
        auto fast = makeEditor(true);
        for (QTextEdit* editor : {stock.get(), fast.get()}) {
            // Both editors get a selection from 40 to 260 and a full-width highlight on block 3,
            // so selections are painted through both layouts.
            setContent(editor, QString::fromUtf8(richPage), true);
            QTextCursor selection(editor->document());
            selection.setPosition(40);
            selection.setPosition(260, QTextCursor::KeepAnchor);
            editor->setTextCursor(selection);
            QTextEdit::ExtraSelection line;
            line.format.setBackground(QColor(0xee, 0xee, 0xff));
            line.format.setProperty(QTextFormat::FullWidthSelection, true);
            line.cursor = QTextCursor(editor->document()->findBlockByNumber(3));
            editor->setExtraSelections({line});
        }
        QCOMPARE(fast->toHtml(), stock->toHtml());
        settle(stock.get());
        settle(fast.get());

        // Scroll values 0, 150 and far past the end, which clamps to the maximum; equal values
        // show both ranges agree.
        for (int scroll : {0, 150, 10000}) {
            stock->verticalScrollBar()->setValue(scroll);
            fast->verticalScrollBar()->setValue(scroll);
            QCOMPARE(fast->verticalScrollBar()->value(), stock->verticalScrollBar()->value());
            // grab renders the viewport as the widget paints it, selection and highlighted line
            // included.
            const QImage expected = stock->viewport()->grab().toImage();
            const QImage actual = fast->viewport()->grab().toImage();
            // Both images are kept in the temp folder before the check below fails.
            if (actual != expected) {
                expected.save(QDir::temp().filePath(QStringLiteral("nvk-layout-qt.png")));
                actual.save(QDir::temp().filePath(QStringLiteral("nvk-layout-ours.png")));
            }
            QVERIFY2(actual == expected, qPrintable(QStringLiteral("pixels differ at scroll %1").arg(scroll)));
        }

        // The layouts themselves, with a cursor and a selection: the same pixels.
        for (int cursorPosition : {0, 75, 300, stock->document()->characterCount() - 1}) {
            // Cursor at 0, 75, 300 and the last position; each selection runs from half the cursor
            // position to it, so a cursor at 0 draws an empty selection and one at 300 selects 150
            // to 300.
            QImage images[2];
            int i = 0;
            for (QTextEdit* editor : {stock.get(), fast.get()}) {
                QImage& image = images[i++];
                // The image is the document's full height at 520 wide, painted by each layout
                // directly, without the widget.
                image = QImage(QSize(520, int(editor->document()->size().height())), QImage::Format_ARGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                QAbstractTextDocumentLayout::PaintContext context;
                context.cursorPosition = cursorPosition;
                context.palette = editor->palette();
                context.clip = QRectF(image.rect());
                QAbstractTextDocumentLayout::Selection selection;
                selection.cursor = QTextCursor(editor->document());
                selection.cursor.setPosition(cursorPosition / 2);
                selection.cursor.setPosition(cursorPosition, QTextCursor::KeepAnchor);
                selection.format.setBackground(Qt::darkBlue);
                selection.format.setForeground(Qt::white);
                context.selections = {selection};
                editor->document()->documentLayout()->draw(&painter, context);
            }
            QVERIFY2(images[0] == images[1], qPrintable(QStringLiteral("cursor at %1").arg(cursorPosition)));
        }

        stock->verticalScrollBar()->setValue(0);
        fast->verticalScrollBar()->setValue(0);
        // Points every 3 pixels down and 7 across, starting 5 outside the top and left and going
        // past the bottom and right, so points off the document are hit-tested too.
        for (int y = -5; y < stock->document()->size().height() + 10; y += 3) {
            for (int x = -5; x < 530; x += 7) {
                const QPointF point(x, y);
                // A fuzzy hit gives the nearest position and an exact hit -1 off the text; both
                // must agree, as must the link anchor under each point.
                QCOMPARE(fast->document()->documentLayout()->hitTest(point, Qt::FuzzyHit),
                         stock->document()->documentLayout()->hitTest(point, Qt::FuzzyHit));
                QCOMPARE(fast->document()->documentLayout()->hitTest(point, Qt::ExactHit),
                         stock->document()->documentLayout()->hitTest(point, Qt::ExactHit));
                QCOMPARE(fast->document()->documentLayout()->anchorAt(point),
                         stock->document()->documentLayout()->anchorAt(point));
            }
        }
    }

    void editingMatchesQt()
    {
        auto fast = makeEditor(true);
        setContent(fast.get(), richDocument(), true);
        QString failure;

        // After each step every rectangle agrees with Qt's layout of the same document laid out afresh.
        const std::vector<std::function<void(QTextEdit*)>> steps = {
            [](QTextEdit* e) { QTest::keyClicks(e, QStringLiteral("typed at the start ")); },
            [](QTextEdit* e) {
                // Down from the start, then two Returns split a paragraph and add an empty block.
                e->moveCursor(QTextCursor::Down);
                QTest::keyClick(e, Qt::Key_Return);
                QTest::keyClick(e, Qt::Key_Return);
            },
            [](QTextEdit* e) {
                QTextCursor c = e->textCursor();
                // From two characters into block 10 to three into block 14, so the removal merges
                // what is left of both into one block.
                c.setPosition(e->document()->findBlockByNumber(10).position() + 2);
                c.setPosition(e->document()->findBlockByNumber(14).position() + 3, QTextCursor::KeepAnchor);
                e->setTextCursor(c);
                QTest::keyClick(e, Qt::Key_Delete);
            },
            [](QTextEdit* e) { QTest::keyClick(e, Qt::Key_Backspace); },
            [](QTextEdit* e) { e->undo(); },
            [](QTextEdit* e) { e->undo(); },
            [](QTextEdit* e) { e->redo(); },
            [](QTextEdit* e) {
                e->moveCursor(QTextCursor::End);
                QTest::keyClicks(e, QString(QStringLiteral("more words at the end ")).repeated(10));
                QTest::keyClick(e, Qt::Key_Return);
            },
            [](QTextEdit* e) {
                // Blocks 20 to 25 get a top margin, right alignment and large bold text: formats
                // change with no change of text.
                QTextCursor c(e->document()->findBlockByNumber(20));
                c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 5);
                QTextBlockFormat format;
                format.setTopMargin(25);
                format.setAlignment(Qt::AlignRight);
                c.mergeBlockFormat(format);
                QTextCharFormat bold;
                bold.setFontWeight(QFont::Bold);
                bold.setFontPointSize(18);
                c.mergeCharFormat(bold);
            },
            [](QTextEdit* e) {
                // Everything is deleted, then brought back by the undo that follows.
                e->selectAll();
                QTest::keyClick(e, Qt::Key_Delete);
            },
            [](QTextEdit* e) { e->undo(); },
            [](QTextEdit* e) { e->resize(700, 300); },
        };
        // The steps run in order on the same editor, each on the state the one before left.
        for (size_t i = 0; i < steps.size(); ++i) {
            steps[i](fast.get());
            QCoreApplication::processEvents();
            auto stock = freshQtView(fast.get());
            QVERIFY2(sameBlockRects(stock.get(), fast.get(), &failure),
                     qPrintable(QStringLiteral("step %1: %2").arg(i).arg(failure)));
            // Cursor rectangles are in viewport coordinates; each is moved down by its own scroll
            // value into document coordinates before comparing.
            const QRect cursor = fast->cursorRect().translated(0, fast->verticalScrollBar()->value());
            // The Qt view takes the same cursor and scroll value, so its rectangle is measured on
            // the same footing.
            stock->setTextCursor(fast->textCursor());
            stock->verticalScrollBar()->setValue(fast->verticalScrollBar()->value());
            QCOMPARE(cursor, stock->cursorRect().translated(0, stock->verticalScrollBar()->value()));
        }
    }

    // The layout keeps its blocks in groups of about a thousand: removals and insertions that start in one
    // group and end in another, with the groups between them dropped or added whole.
    void changesAcrossThousandsOfBlocksMatchQt()
    {
        QString text;
        // 5000 lines, every ninth long enough to wrap; at about a thousand blocks a group, they
        // fill several groups.
        for (int i = 0; i < 5000; ++i)
            text += i % 9 == 0
                        ? QStringLiteral("line %1 %2\n").arg(i).arg(QString(QStringLiteral("wrapping ")).repeated(12))
                        : QStringLiteral("line %1\n").arg(i);
        auto fast = makeEditor(true);
        setContent(fast.get(), text, false);
        // From two characters into the first block to three into the last, so both ends of the
        // change split a block.
        auto select = [](QTextEdit* e, int firstBlock, int lastBlock) {
            QTextCursor c(e->document()->findBlockByNumber(firstBlock));
            c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
            c.setPosition(e->document()->findBlockByNumber(lastBlock).position() + 3, QTextCursor::KeepAnchor);
            return c;
        };
        const std::vector<std::function<void(QTextEdit*)>> steps = {
            [&](QTextEdit* e) { select(e, 700, 3300).removeSelectedText(); },
            [&](QTextEdit* e) { select(e, 1000, 1000).insertText(text.left(text.size() / 2)); },
            [&](QTextEdit* e) { select(e, 10, e->document()->blockCount() - 10).removeSelectedText(); },
            [](QTextEdit* e) { e->undo(); },
            [](QTextEdit* e) { e->undo(); },
        };
        QString failure;
        for (size_t i = 0; i < steps.size(); ++i) {
            steps[i](fast.get());
            QCoreApplication::processEvents();
            auto stock = freshQtView(fast.get());
            QVERIFY2(sameBlockRects(stock.get(), fast.get(), &failure),
                     qPrintable(QStringLiteral("step %1: %2").arg(i).arg(failure)));
        }
    }

    // A replace all is one edit block, which Qt reports as one change from its first replacement to its
    // last; so are its undo and redo. The blocks between that nothing touched keep what the layout knew
    // of them, and none of the touched ones may: a laid-out block whose new text has the same length
    // but other lines, a block whose margin follows a new format above it, shorter blocks. Each step is
    // checked on an editor of its own, since the check lays every block out.
    void editBlockAcrossTheDocumentMatchesQt()
    {
        QString text;
        // 3000 lines, every ninth long enough to wrap.
        for (int i = 0; i < 3000; ++i)
            text += i % 9 == 0
                        ? QStringLiteral("line %1 %2\n").arg(i).arg(QString(QStringLiteral("wrapping ")).repeated(12))
                        : QStringLiteral("line %1\n").arg(i);
        // All of its changes sit between beginEditBlock and endEditBlock, so they undo and redo as
        // one step.
        const auto replaceAll = [](QTextEdit* e) {
            QTextDocument* doc = e->document();
            QTextCursor cursor(doc);
            cursor.beginEditBlock();
            // Shown at the top, in the middle and at the end: narrow letters of the same number fit
            // on one line where the words took two.
            for (int number : {0, 9, 1800, 2997}) {
                const QTextBlock block = doc->findBlockByNumber(number);
                cursor.setPosition(block.position());
                cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
                // A block's length counts its separator, hence the minus one: the text becomes as
                // many i's as it had characters, so the length stays while the lines change.
                cursor.insertText(QString(block.length() - 1, QLatin1Char('i')));
            }
            // Every 50th block from 100 to 2850 has its first four characters replaced by two,
            // making 56 blocks shorter between the outer edits.
            for (int number = 100; number < 2900; number += 50) {
                cursor.setPosition(doc->findBlockByNumber(number).position());
                cursor.setPosition(cursor.position() + 4, QTextCursor::KeepAnchor);
                cursor.insertText(QStringLiteral("ln"));
            }
            QTextBlockFormat spaced;
            spaced.setBottomMargin(30);
            // The margin is merged inside the same edit block, so it arrives in the same single
            // change.
            QTextCursor(doc->findBlockByNumber(1500)).mergeBlockFormat(spaced);
            cursor.endEditBlock();
        };
        const std::vector<std::function<void(QTextEdit*)>> steps = {
            replaceAll,
            [](QTextEdit* e) { e->undo(); },
            [](QTextEdit* e) { e->redo(); },
            [](QTextEdit* e) { e->undo(); },
        };
        QString failure;
        // Each pass makes a new editor and replays steps 0 to last: last = 2 replays the replace,
        // its undo and its redo.
        for (size_t last = 0; last < steps.size(); ++last) {
            auto fast = makeEditor(true);
            setContent(fast.get(), text, false);
            // Scrolled halfway before any edit, so the fast layout has already laid out blocks
            // around the middle.
            fast->verticalScrollBar()->setValue(fast->verticalScrollBar()->maximum() / 2);
            QCoreApplication::processEvents();
            fast->viewport()->grab(); // blocks in the middle laid out too
            for (size_t i = 0; i <= last; ++i) {
                steps[i](fast.get());
                QCoreApplication::processEvents();
            }
            auto stock = freshQtView(fast.get());
            QVERIFY2(sameBlockRects(stock.get(), fast.get(), &failure),
                     qPrintable(QStringLiteral("step %1: %2").arg(last).arg(failure)));
        }
    }

    void documentWideSettingsMatchQt_data()
    {
        QTest::addColumn<Setting>("setting");
        QTest::newRow("same page size again") << Setting::SamePageSize;
        QTest::newRow("indent width") << Setting::IndentWidth;
        QTest::newRow("document margin") << Setting::DocumentMargin;
        QTest::newRow("default font") << Setting::DefaultFont;
        QTest::newRow("centred by default") << Setting::CentredByDefault;
        QTest::newRow("wrap anywhere") << Setting::WrapAnywhere;
        QTest::newRow("design metrics") << Setting::DesignMetrics;
    }

    void documentWideSettingsMatchQt()
    {
        QFETCH(Setting, setting);
        auto stock = makeEditor(false);
        auto fast = makeEditor(true);
        for (QTextEdit* editor : {stock.get(), fast.get()}) {
            setContent(editor, richDocument(), true);
            settle(editor); // every block laid out before the change
            // Applied after every block is laid out, so the fast layout has to redo what it had
            // already finished.
            applySetting(editor, setting);
            QCoreApplication::processEvents();
        }
        // The setting must not make the fast layout hand the document to Qt's.
        QVERIFY(qobject_cast<FastDocumentLayout*>(fast->document()->documentLayout()));
        QString failure;
        QVERIFY2(sameBlockRects(stock.get(), fast.get(), &failure), qPrintable(failure));
        settle(stock.get());
        settle(fast.get());
        QCOMPARE(fast->verticalScrollBar()->maximum(), stock->verticalScrollBar()->maximum());
    }

    void fallsBackToQtForTables()
    {
        // Made with Qt's layout, so install is what puts FastDocumentLayout on the document.
        auto editor = makeEditor(false);
        QTextDocument* document = editor->document();
        FastDocumentLayout::install(document, editor->viewport());
        QVERIFY(qobject_cast<FastDocumentLayout*>(document->documentLayout()));
        setContent(editor.get(), QStringLiteral("one\ntwo\nthree"), false);

        QTextCursor cursor(document);
        cursor.movePosition(QTextCursor::End);
        // With a table in the document, the fast layout gives way to a Qt layout; QTRY_VERIFY
        // waits in case that happens only after the change returns.
        cursor.insertTable(2, 2);
        cursor.insertText(QStringLiteral("cell"));
        QTRY_VERIFY(!qobject_cast<FastDocumentLayout*>(document->documentLayout()));
        // The replacement keeps the viewport as its paint device and answers for both the last
        // block and the table's frame.
        QCOMPARE(document->documentLayout()->paintDevice(), editor->viewport());
        QVERIFY(document->documentLayout()->blockBoundingRect(document->lastBlock()).isValid());
        QVERIFY(document->documentLayout()->frameBoundingRect(cursor.currentTable()).isValid());

        // A view still follows the new layout: typing paints and moves the cursor.
        const QRect before = editor->cursorRect();
        QTest::keyClicks(editor.get(), QStringLiteral("abc"));
        // The cursor moves right as letters are typed, so the editor takes its positions from the
        // new layout.
        QVERIFY(editor->cursorRect().left() > before.left());

        // Installing again keeps Qt's layout while the table is there, and comes back without it.
        FastDocumentLayout::install(document, editor->viewport());
        QVERIFY(!qobject_cast<FastDocumentLayout*>(document->documentLayout()));
        setContent(editor.get(), QStringLiteral("plain again"), false);
        FastDocumentLayout::install(document, editor->viewport());
        QVERIFY(qobject_cast<FastDocumentLayout*>(document->documentLayout()));
        // The fast layout answers for the first block straight away.
        QVERIFY(document->documentLayout()->blockBoundingRect(document->firstBlock()).isValid());
    }

    // Code outside the layout (the text control's cursor and selection rectangles, QTextCursor's line moves)
    // takes a block's absolute place from blockBoundingRect and adds QTextLine positions relative to the
    // block's layout; QTextEdit reads the layout's properties by name.
    void qtBehaviourRelied()
    {
        auto stock = makeEditor(false);
        setContent(stock.get(), QStringLiteral("first\nsecond line"), false);
        const QTextBlock second = stock->document()->lastBlock();
        QAbstractTextDocumentLayout* layout = stock->document()->documentLayout();
        // In Qt's layout the second block lies below the top, while its first line sits at 0
        // inside the block's own layout, so line positions are relative to the block.
        QVERIFY(layout->blockBoundingRect(second).top() > 0);
        QCOMPARE(second.layout()->lineAt(0).y(), 0.0);
        QTextCursor cursor(second);
        // The cursor's top equals the block's top, as it does when the editor adds the block's
        // place to the line's.
        QCOMPARE(QRectF(stock->cursorRect(cursor)).top(), layout->blockBoundingRect(second).top());
        // QTextEdit reads these properties by name, so FastDocumentLayout must expose the same
        // ones with the same types.
        QVERIFY(layout->property("cursorWidth").isValid());
        QCOMPARE(layout->property("contentHasAlignment").userType(), int(QMetaType::Bool));

        auto fast = makeEditor(true);
        setContent(fast.get(), QStringLiteral("first\nsecond line"), false);
        // The editor passes its cursor width to the layout's cursorWidth property.
        fast->setCursorWidth(3);
        QCOMPARE(fast->document()->documentLayout()->property("cursorWidth").toInt(), 3);
        // The cursor rectangle is exactly as wide as the 3-pixel cursor.
        QCOMPARE(fast->cursorRect(QTextCursor(fast->document()->lastBlock())).width(), 3 + 0);
        QCOMPARE(fast->document()->documentLayout()->property("contentHasAlignment").userType(), int(QMetaType::Bool));
    }

    void editorPicksTheLayoutByContent()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Returns the file's name, or an empty string if it cannot be opened or fully written; the
        // check below covers both files.
        auto write = [&dir](const QString& name, const QByteArray& bytes) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return QString();
            return file.fileName();
        };
        const QString table = write(QStringLiteral("table.html"),
                                    "<html><body><p>before</p><table><tr><td>cell</td></tr></table></body></html>");
        const QString plain = write(QStringLiteral("plain.txt"), "one\ntwo\n");
        QVERIFY(!table.isEmpty() && !plain.isEmpty());

        Editor editor(nullptr, QFont(QStringLiteral("DejaVu Sans"), 10), 40);
        editor.resize(400, 300);
        editor.show();
        // A new Editor starts with the fast layout.
        QVERIFY(qobject_cast<FastDocumentLayout*>(editor.document()->documentLayout()));
        QVERIFY(editor.open(table));
        // A file containing a table switches the editor to Qt's layout, keeping the viewport as
        // paint device; the plain file after it switches back.
        QVERIFY(!qobject_cast<FastDocumentLayout*>(editor.document()->documentLayout()));
        QCOMPARE(editor.document()->documentLayout()->paintDevice(), editor.viewport());
        QVERIFY(editor.open(plain));
        QVERIFY(qobject_cast<FastDocumentLayout*>(editor.document()->documentLayout()));
        QCOMPARE(editor.toPlainText(), QStringLiteral("one\ntwo\n"));
    }

    void firstPaintMatchesQt_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("rich");
        QTest::addColumn<bool>("toEnd");
        QTest::newRow("paragraph after a bar and an empty paragraph")
            << QStringLiteral("<p><span style=\"font-size:20pt\">Serif twenty points</span></p><p></p><hr/>"
                              "<p><br/>text after bar</p>")
            << true << false;
        QTest::newRow("negative left margin")
            << QStringLiteral("<p>Above</p><p style=\"margin-left:-40px\">Negative "
                              "left margin, long enough to wrap over more than one line "
                              "in this editor, which is narrow.</p><p>Below</p>")
            << true << false;
        QTest::newRow("negative right margin and indent")
            << QStringLiteral(
                   "<p style=\"margin-right:-60px; text-indent:-20px\">Negative right margin and indent, long "
                   "enough to wrap over more than one line in this narrow editor, twice over at least.</p>")
            << true << false;
        // Twelve short generated documents of 3 to 8 pieces, from 3 + seed % 6.
        for (int seed = 0; seed < 12; ++seed)
            QTest::addRow("short %d", seed) << generatedDocument(seed, 3 + seed % 6) << true << false;
        // Six long ones of 40 pieces, each shown at the top and again scrolled to the end.
        for (int seed = 0; seed < 6; ++seed) {
            const QString html = generatedDocument(100 + seed, 40);
            QTest::addRow("long %d", seed) << html << true << false;
            QTest::addRow("long %d, at the end", seed) << html << true << true;
        }
        QTest::newRow("plain, at the end") << plainText() << false << true;
    }

    // What a person sees when a document opens: the very first paint after loading, with no event in
    // between, against what Qt's layout shows once it has laid the document out.
    void firstPaintMatchesQt()
    {
        QFETCH(QString, content);
        QFETCH(bool, rich);
        QFETCH(bool, toEnd);
        auto stock = makeEditor(false);
        auto fast = makeEditor(true);
        for (QTextEdit* editor : {stock.get(), fast.get()})
            editor->setReadOnly(true); // no cursor
        // Processed once before any content, so both editors are shown and sized before the load.
        QCoreApplication::processEvents();

        setContent(stock.get(), content, rich);
        // Qt's editor is fully laid out before its picture is taken, the state a person sees once
        // loading is over.
        settle(stock.get());
        if (toEnd)
            stock->verticalScrollBar()->setValue(stock->verticalScrollBar()->maximum());
        const QImage expected = stock->viewport()->grab().toImage();

        // Unlike setContent, no events are processed and nothing is settled here, so the grab
        // below is the fast editor's very first paint.
        if (rich)
            fast->setHtml(content);
        else
            fast->setPlainText(content);
        // Scrolls to whatever maximum the fast layout reports at this point; the pixels must still
        // be Qt's at its end.
        if (toEnd)
            fast->verticalScrollBar()->setValue(fast->verticalScrollBar()->maximum());
        const QImage actual = fast->viewport()->grab().toImage();
        QVERIFY(samePixels(expected, actual, QStringLiteral("first-paint")));
    }

    // Removals of every size, undone: each block takes its place again, with no stale height.
    void undoOfRemovalsMatchesQt()
    {
        auto fast = makeEditor(true);
        setContent(fast.get(), richDocument(), true);
        const int blocks = fast->document()->blockCount();
        QString failure;
        // Start blocks 0, 3, 17 and 40, with counts from none to the whole document; first 40 with
        // a count of blocks clamps last to the final block.
        for (int first : {0, 3, 17, 40}) {
            for (int count : {0, 1, 2, 5, 70, blocks}) {
                const int last = qMin(blocks - 1, first + count);
                for (int offset : {0, 2}) {
                    QTextCursor c(fast->document()->findBlockByNumber(first));
                    // qMin keeps the offset of 0 or 2 inside short or empty blocks, where two
                    // characters in would pass the block's end.
                    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, qMin(offset, c.block().length() - 1));
                    const QTextBlock end = fast->document()->findBlockByNumber(last);
                    c.setPosition(end.position() + qMin(offset, end.length() - 1), QTextCursor::KeepAnchor);
                    fast->setTextCursor(c);
                    // The Delete key goes through the editor, so the removal is a single undoable
                    // step.
                    QTest::keyClick(fast.get(), Qt::Key_Delete);
                    QCoreApplication::processEvents();
                    fast->viewport()->grab(); // the removal painted
                    // Undone right away, so the next combination starts from the original
                    // document.
                    fast->undo();
                    QCoreApplication::processEvents();
                    const QString name = QStringLiteral("blocks %1 to %2, offset %3").arg(first).arg(last).arg(offset);
                    auto stock = freshQtView(fast.get());
                    // Both layouts paint down to Qt's height, so a block still holding a removed
                    // block's height shows up as different pixels.
                    const qreal height = stock->document()->size().height();
                    QVERIFY2(samePixels(paintDocument(stock.get(), height), paintDocument(fast.get(), height),
                                        QStringLiteral("undo")),
                             qPrintable(name));
                    QVERIFY2(sameBlockRects(stock.get(), fast.get(), &failure),
                             qPrintable(name + QLatin1String(": ") + failure));
                }
            }
        }
    }

    // Runs without a break opportunity wider than the line are broken in a cheaper way: the lines must
    // still be Qt's, for runs alone and among words, hyphens, slashes and spaces.
    void longRunsBreakAsQt_data()
    {
        QString run;
        for (int i = 0; i < 6000; ++i)
            run +=
                QLatin1Char("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"[(i * 7 + i / 13) % 63]);
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("a run alone") << run << 520;
        QTest::newRow("a run alone, wide") << run << 1200;
        QTest::newRow("words around a run")
            << QStringLiteral("some words before ") + run + QStringLiteral(" and after") << 520;
        // 700 characters of run end a little past a line break, then words follow.
        QTest::newRow("a run ending just past a line") << run.left(700) + QStringLiteral(" words after the run") << 520;
        // A hyphen after 900 characters, a slash after 2400 and a space later give places to break
        // inside the long run.
        QTest::newRow("hyphens and slashes")
            << run.left(900) + QLatin1Char('-') + run.mid(900, 1500) + QLatin1Char('/') + run.mid(3000, 40) +
                   QLatin1Char(' ') + run.mid(3100, 300)
            << 520;
        // Thirty 200-character runs, each followed by a space.
        QTest::newRow("short runs among words") << QString(run.left(200) + QLatin1Char(' ')).repeated(30) << 520;
        // Runs in separate blocks at 700 wide, with an empty block between two of them.
        QTest::newRow("runs on several lines")
            << run.left(2000) + QLatin1Char('\n') + run.left(300) + QLatin1String("\n\n") + run.left(3000) << 700;
        QTest::newRow("prose") << plainText() << 520;
    }

    void longRunsBreakAsQt()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        auto stock = makeEditor(false);
        auto fast = makeEditor(true);
        for (QTextEdit* editor : {stock.get(), fast.get()}) {
            editor->resize(width, 400);
            setContent(editor, text, false);
            settle(editor);
        }
        QString failure;
        // Lines are compared before rectangles, so a failure names the block and line where a
        // break differs.
        QVERIFY2(sameLines(stock.get(), fast.get(), &failure), qPrintable(failure));
        QVERIFY2(sameBlockRects(stock.get(), fast.get(), &failure), qPrintable(failure));
    }

    // Typing into a long line and deleting from it lay the line out again as Qt lays out the result,
    // at its start, in its middle and at its end, wrapped or not: runs of letters and digits, and runs
    // among other characters, which break by Qt's rules.
    void editsInLongLinesMatchQt_data()
    {
        QString digits; // hexadecimal, as a dump writes it
        for (int i = 0; i < 6000; ++i)
            digits += QLatin1Char("0123456789abcdef"[(i * 7 + i / 13) % 16]);
        // The same digits with a plus and a slash, words, a comma and brackets placed in them, so
        // breaks follow Qt's rules around other characters.
        const QString mixed = digits.left(1500) + QLatin1String("+/") + digits.mid(1500, 1500) +
                              QLatin1String(" words, (between) runs ") + digits.mid(3000);
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<double>("at"); // where in the line, as a fraction of its length
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("deleted"); // characters after the position
        const struct {
            const char* name;
            double at;
        } places[] = {{"start", 0}, {"middle", 0.5}, {"end", 1}};
        // Each text, wrapped or not, at start, middle and end gets a typed x and a typed space,
        // and three deleted characters except at the end, where nothing follows: 8 rows for each
        // text and wrap mode, 32 in all.
        for (const auto& [name, text] : {std::pair{"letters and digits", digits}, std::pair{"mixed", mixed}}) {
            for (const bool wrap : {true, false}) {
                for (const auto& place : places) {
                    const QString row = QStringLiteral("%1, %2, %3")
                                            .arg(QLatin1String(name), QLatin1String(wrap ? "wrapped" : "not wrapped"),
                                                 QLatin1String(place.name));
                    QTest::addRow("%s, typing", qPrintable(row))
                        << text << wrap << place.at << QStringLiteral("x") << 0;
                    QTest::addRow("%s, a space typed", qPrintable(row))
                        << text << wrap << place.at << QStringLiteral(" ") << 0;
                    if (place.at < 1)
                        QTest::addRow("%s, deleting", qPrintable(row)) << text << wrap << place.at << QString() << 3;
                }
            }
        }
        // Long enough that its glyphs are kept between edits.
        QTest::addRow("a kept line, typing at the end")
            << digits.repeated(20) << true << 1.0 << QStringLiteral("x") << 0;
        // The digits 20 times over, 120000 characters in one wrapped line, with one character
        // deleted at its start.
        QTest::addRow("a kept line, deleting at the start") << digits.repeated(20) << true << 0.0 << QString() << 1;
    }

    void editsInLongLinesMatchQt()
    {
        QFETCH(QString, text);
        QFETCH(bool, wrap);
        QFETCH(double, at);
        QFETCH(QString, typed);
        QFETCH(int, deleted);
        auto fast = makeEditor(true);
        // NoWrap keeps each block on a single line as wide as its text.
        fast->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
        setContent(fast.get(), text, false);
        settle(fast.get());
        fast->viewport()->grab(); // shown, as the line is when it is edited

        QTextCursor cursor(fast->document());
        // The fraction times the text's length gives the position: 0.5 of the 6000 digits is 3000.
        cursor.setPosition(int(at * text.size()));
        fast->setTextCursor(cursor);
        // Deletes remove characters after the cursor; the text is then typed at the same place.
        for (int i = 0; i < deleted; ++i)
            QTest::keyClick(fast.get(), Qt::Key_Delete);
        if (!typed.isEmpty())
            QTest::keyClicks(fast.get(), typed);
        QCoreApplication::processEvents();
        // Painted again, so the edited line is laid out as a view would show it.
        fast->viewport()->grab();

        auto stock = freshQtView(fast.get());
        // The clone starts with the default wrap mode, so the fast editor's mode is copied before
        // laying out.
        stock->setLineWrapMode(fast->lineWrapMode());
        settle(stock.get());
        QString failure;
        QVERIFY2(sameLines(stock.get(), fast.get(), &failure), qPrintable(failure));
        QVERIFY2(sameBlockRects(stock.get(), fast.get(), &failure), qPrintable(failure));
        // Painting stops at 4000 pixels of height, which keeps the images small for very long
        // wrapped lines.
        const qreal height = qMin<qreal>(stock->document()->size().height(), 4000);
        QVERIFY(samePixels(paintDocument(stock.get(), height), paintDocument(fast.get(), height),
                           QStringLiteral("long-line-edit")));
    }
};

// A full application, since the tests create and show widgets.
QTEST_MAIN(TestFastDocumentLayout)
#include "tst_fastdocumentlayout.moc"
