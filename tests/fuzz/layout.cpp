// The document layout against Qt's: any HTML, loaded as the editor loads it, then edited by a short
// script, gives every block the rectangle Qt's QTextDocumentLayout gives it, after every step.
//
// Input: an optional first line is the script, the rest is the HTML. The script's first character
// picks the page width; then every three characters are one step: what to do, and two values that
// pick positions or variants. Without a line end the whole input is HTML and nothing is edited.
// Content that only Qt's layout handles (tables, frames: see FastDocumentLayout::canLayout) still
// loads and edits, without the comparison.

#include "fuzzsupport.h"
#include "layout/fastdocumentlayout.h"
#include "layout/fittedimages.h"
#include "layoutcomparison.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QWidget>

#include <array>
#include <cstdio>

namespace {

// Small enough for thousands of runs a minute, big enough for lists, rules and wrapped lines.
constexpr size_t maxInput = 4096;
constexpr int maxBlocks = 120;
constexpr int maxSteps = 12;

enum class Step {
    InsertText,
    InsertBlock,
    Remove,
    CharFormat,
    BlockFormat,
    List,
    Undo,
    Redo,
    Look,
    Paint,
    Width,
    InsertHtml,
    Count,
    // Picked by bytes from 128 up, so that the seeds written before them keep their meaning.
    Table = Count,
    Image,
    AllCount
};

const std::array<QString, 8> texts = {
    QStringLiteral("x"),
    QStringLiteral("word "),
    QStringLiteral("a run of words long enough to wrap over more than one line of a narrow page, and on "),
    QStringLiteral("\t"),
    QString(QChar::LineSeparator),
    QStringLiteral("Averyveryveryveryveryveryveryveryveryveryveryverylongwordwithoutanyplacetobreak"),
    QStringLiteral("\n\n"),
    QStringLiteral("\u05e9\u05dc\u05d5\u05dd mixed \u0645\u0631\u062d\u0628\u0627"),
};

const std::array<QString, 6> fragments = {
    QStringLiteral("<hr/>"),
    QStringLiteral("<ul><li>one</li><li>two</li></ul>"),
    QStringLiteral("<p style=\"margin-left:-40px; margin-top:30px\">negative</p>"),
    QStringLiteral("<h1>big</h1><p></p>"),
    QStringLiteral("<table><tr><td>cell</td></tr></table>"),
    QStringLiteral("<p>one<br/>two<br/></p>"),
};

QTextCharFormat charFormat(int variant)
{
    QTextCharFormat format;
    switch (variant % 8) {
    case 0:
        format.setFontWeight(QFont::Bold);
        break;
    case 1:
        format.setFontPointSize(36);
        break;
    case 2:
        format.setFontPointSize(3);
        break;
    case 3:
        format.setFontFamilies({QStringLiteral("DejaVu Serif")});
        break;
    case 4:
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        break;
    case 5:
        format.setFontLetterSpacing(200);
        break;
    case 6:
        format.setProperty(QTextFormat::FontPixelSize, 60);
        break;
    default:
        format.setFontItalic(true);
        break;
    }
    return format;
}

QTextBlockFormat blockFormat(int variant)
{
    QTextBlockFormat format;
    switch (variant % 12) {
    case 0:
        format.setAlignment(Qt::AlignRight);
        break;
    case 1:
        format.setAlignment(Qt::AlignHCenter);
        break;
    case 2:
        format.setAlignment(Qt::AlignJustify);
        break;
    case 3:
        format.setLeftMargin(-40);
        break;
    case 4:
        format.setTopMargin(30);
        format.setBottomMargin(12);
        break;
    case 5:
        format.setBottomMargin(-20);
        break;
    case 6:
        format.setTextIndent(25);
        break;
    case 7:
        format.setIndent(2);
        break;
    case 8:
        format.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
        break;
    case 9:
        format.setLineHeight(30, QTextBlockFormat::FixedHeight);
        break;
    case 10:
        format.setRightMargin(60);
        format.setNonBreakableLines(true);
        break;
    default:
        format.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                           QTextLength(QTextLength::PercentageLength, 100));
        break;
    }
    return format;
}

const std::array<QTextListFormat::Style, 4> listStyles = {QTextListFormat::ListDisc, QTextListFormat::ListDecimal,
                                                          QTextListFormat::ListUpperRoman, QTextListFormat::ListSquare};

// What the editor's table commands do, on the table at the cursor or with a new one.
void changeTable(QTextCursor cursor, unsigned char variant)
{
    QTextTable* table = cursor.currentTable();
    if (!table) {
        QTextTableFormat format;
        format.setBorder(1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(variant % 2);
        format.setCellPadding(4);
        format.setCellSpacing(0);
        cursor.insertTable(1 + variant % 3, 1 + variant / 3 % 3, format);
        return;
    }
    const QTextTableCell cell = table->cellAt(cursor);
    switch (variant % 5) {
    case 0:
        table->insertRows(cell.row() + variant / 5 % 2, 1);
        break;
    case 1:
        table->insertColumns(cell.column() + variant / 5 % 2, 1);
        break;
    case 2:
        table->removeRows(cell.row(), 1);
        break;
    case 3:
        table->removeColumns(cell.column(), 1);
        break;
    default:
        table->removeRows(0, table->rows());
        break;
    }
}

// The picture every document of this target holds as a resource, as the editor's images are.
const QString imageName = QStringLiteral("nvk-fuzz-image");

qreal pageWidth(int choice)
{
    return 80 + (choice % 8) * 70;
}

// A cursor at the position picked by value, or selecting from there to the one picked by other.
QTextCursor cursorAt(QTextDocument* document, unsigned char value, unsigned char other, bool select)
{
    const int end = document->characterCount() - 1;
    QTextCursor cursor(document);
    cursor.setPosition(value * end / 255);
    if (select)
        cursor.setPosition(other * end / 255, QTextCursor::KeepAnchor);
    return cursor;
}

// The document painted with a selection and a cursor: nothing to compare, but no fault on the way.
void paint(QTextDocument* document, const QTextCursor& selection)
{
    QImage image(160, 120, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QAbstractTextDocumentLayout::PaintContext context;
    context.cursorPosition = selection.position();
    QAbstractTextDocumentLayout::Selection selected;
    selected.cursor = selection;
    selected.format.setBackground(Qt::blue);
    selected.format.setForeground(Qt::white);
    context.selections.append(selected);
    context.clip = QRectF(image.rect());
    document->documentLayout()->draw(&painter, context);
}

void apply(QTextDocument* document, Step step, unsigned char a, unsigned char b)
{
    switch (step) {
    case Step::InsertText:
        cursorAt(document, a, b, false).insertText(texts[b % texts.size()]);
        break;
    case Step::InsertBlock:
        cursorAt(document, a, b, false).insertBlock();
        break;
    case Step::Remove:
        cursorAt(document, a, b, true).removeSelectedText();
        break;
    case Step::CharFormat:
        cursorAt(document, a, b, true).mergeCharFormat(charFormat(a ^ b));
        break;
    case Step::BlockFormat:
        cursorAt(document, a, b, true).mergeBlockFormat(blockFormat(a + b));
        break;
    case Step::List: {
        QTextCursor cursor = cursorAt(document, a, b, false);
        if (QTextList* list = cursor.currentList(); list && b % 2)
            list->remove(cursor.block());
        else
            cursor.createList(listStyles[b % listStyles.size()]);
        break;
    }
    case Step::Undo:
        document->undo();
        break;
    case Step::Redo:
        document->redo();
        break;
    case Step::Look:
        // A view shows part of the document: that part is laid out, the rest keeps its estimates.
        document->documentLayout()->blockBoundingRect(document->findBlockByNumber(a * document->blockCount() / 256));
        document->documentLayout()->hitTest(QPointF(b, a * 4), Qt::FuzzyHit);
        break;
    case Step::Paint:
        paint(document, cursorAt(document, a, b, true));
        break;
    case Step::Width:
        document->setTextWidth(pageWidth(a));
        break;
    case Step::InsertHtml:
        cursorAt(document, a, b, false).insertHtml(fragments[b % fragments.size()]);
        break;
    case Step::Table:
        changeTable(cursorAt(document, a, b, false), b);
        break;
    case Step::Image: {
        QTextImageFormat image;
        image.setName(imageName);
        if (b % 2)
            image.setWidth(20 + b);
        cursorAt(document, a, b, false).insertImage(image);
        break;
    }
    case Step::AllCount:
        break;
    }
}

// The layout that the content calls for: this one, or Qt's while there is a table or a frame.
void checkLayoutKind(QTextDocument* ours, int stepNumber)
{
    if (bool(qobject_cast<FastDocumentLayout*>(ours->documentLayout())) != FastDocumentLayout::canLayout(ours)) {
        std::fprintf(stderr, "after step %d\n", stepNumber);
        Fuzz::fail("the layout that the content calls for", __FILE__, __LINE__);
    }
}

// Both layouts place the document's blocks alike, unless the content is Qt's layout's alone.
void compareWithQt(QTextDocument* stock, QTextDocument* ours, int stepNumber)
{
    if (!FastDocumentLayout::canLayout(ours) || !qobject_cast<FastDocumentLayout*>(ours->documentLayout()))
        return;
    // Qt lays its document out afresh, as a newly opened view would: its own incremental layout is
    // not the reference (after some undos it leaves a block unplaced until something asks again).
    stock->markContentsDirty(0, stock->characterCount());
    LayoutComparison::layOutAll(stock);
    QString failure;
    if (!LayoutComparison::sameBlockRects(stock, ours, &failure)) {
        std::fprintf(stderr, "after step %d: %s\n", stepNumber, qPrintable(failure));
        Fuzz::fail("same block rectangles as Qt's layout", __FILE__, __LINE__);
    }
}

// A document set up as the editor's; the loaded content as setHtml() leaves it.
void load(QTextDocument* document, const QString& html, qreal width, QPaintDevice* device)
{
    document->setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    document->setTextWidth(width);
    static const QImage picture = [] {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        return image;
    }();
    // As the editor does: the layout is there before the content, and checked again after it.
    // Qt's layout draws pictures as the editor's does, a picture wider than the page fitted to it.
    if (device)
        FastDocumentLayout::install(document, device);
    else
        FittedImages::installOn(document->documentLayout());
    document->setHtml(html);
    // After the content: setHtml() drops the document's resources.
    document->addResource(QTextDocument::ImageResource, QUrl(imageName), picture);
    if (device)
        FastDocumentLayout::install(document, device);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > maxInput)
        return 0;
    Fuzz::ensureApplication();
    // What the layout measures with, as the editor's viewport is.
    static QWidget* const viewport = [] {
        auto* widget = new QWidget;
        widget->resize(520, 400);
        return widget;
    }();

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype lineEnd = bytes.indexOf('\n');
    const QByteArray script = lineEnd < 0 ? QByteArray() : bytes.left(std::min<qsizetype>(lineEnd, 1 + 3 * maxSteps));
    const QString html = QString::fromUtf8(lineEnd < 0 ? bytes : bytes.mid(lineEnd + 1));

    // The same content and the same edits in two documents: one with this layout, one with Qt's.
    // (A clone of the edited document would not do: QTextDocument::clone() loses the character
    // format of some empty blocks, so Qt would lay out another document.)
    const qreal width = pageWidth(script.isEmpty() ? 6 : static_cast<unsigned char>(script.at(0)));
    QTextDocument ours;
    load(&ours, html, width, viewport);
    if (ours.blockCount() > maxBlocks)
        return 0;
    QTextDocument stock;
    load(&stock, html, width, nullptr);
    QCoreApplication::sendPostedEvents();
    checkLayoutKind(&ours, 0);
    compareWithQt(&stock, &ours, 0);

    for (qsizetype i = 1; i + 2 < script.size(); i += 3) {
        const auto kind = static_cast<unsigned char>(script.at(i));
        const auto step = static_cast<Step>(
            kind < 128 ? kind % int(Step::Count) : int(Step::Count) + kind % (int(Step::AllCount) - int(Step::Count)));
        const auto a = static_cast<unsigned char>(script.at(i + 1));
        const auto b = static_cast<unsigned char>(script.at(i + 2));
        apply(&stock, step, a, b);
        apply(&ours, step, a, b);
        // The switch to Qt's layout waits for the event loop.
        QCoreApplication::sendPostedEvents();
        if (ours.blockCount() > maxBlocks)
            return 0;
        checkLayoutKind(&ours, int(i / 3) + 1);
        compareWithQt(&stock, &ours, int(i / 3) + 1);
    }
    return 0;
}
