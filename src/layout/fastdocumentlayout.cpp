#include "layout/fastdocumentlayout.h"
#include "layout/fittedimages.h"
#include "layout/readablecolors.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTimerEvent>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Qt's layout counts in 1/64 pixel and truncates when converting (QFixed::fromReal).
qint32 fixed(qreal value)
{
    return qint32(value * 64.0);
}

qreal real(qint64 value)
{
    return qreal(value) / 64.0;
}

// A block's top margin collapsed with the bottom margin of the block above, in device pixels.
qint32 collapse(qreal top, qreal previousBottom, qreal scale)
{
    qreal margin = qMax(top, previousBottom);
    if (margin > 0)
        margin *= scale;
    return fixed(margin);
}

bool sameOption(const QTextOption& a, const QTextOption& b)
{
    return a.alignment() == b.alignment() && a.textDirection() == b.textDirection() && a.wrapMode() == b.wrapMode() &&
           a.flags() == b.flags() && a.tabStopDistance() == b.tabStopDistance() && a.tabs() == b.tabs() &&
           a.useDesignMetrics() == b.useDesignMetrics();
}

constexpr int defaultDpi = 96;

// A block's own alignment, or the document's default (logical: leading and trailing not yet mirrored).
Qt::Alignment blockAlignment(const QTextBlockFormat& format, const QTextOption& defaultOption)
{
    return format.hasProperty(QTextFormat::BlockAlignment) ? format.alignment() : defaultOption.alignment();
}

// Above this many changed blocks, they get estimates instead of a layout.
constexpr int eagerLayoutLimit = 64;

// Line advance, last-line bottom and line adjustment as Qt's layout derives them from the block format.
struct LineHeights {
    qint32 advance;
    qint32 bottom;
    qint32 adjustment;
};

LineHeights lineHeights(const QTextBlockFormat& format, const QTextLine& line, qreal scaling)
{
    const qreal height = line.height();
    const int type = format.lineHeightType();
    const qreal rawHeight = qCeil(line.ascent() + line.descent() + line.leading());
    LineHeights result;
    result.advance = fixed(format.lineHeight(rawHeight, scaling));
    result.bottom = fixed(format.lineHeight(height, scaling));
    result.adjustment = 0;
    if (type == QTextBlockFormat::FixedHeight)
        result.adjustment = fixed(line.ascent() + qMax(line.leading(), qreal(0.0))) - ((result.advance * 4) / 5);
    else if (type == QTextBlockFormat::MinimumHeight)
        result.adjustment = fixed(height) - result.advance;
    return result;
}

// Qt breaks a line at a word boundary, or anywhere when the word does not fit on a line of its own. To
// find that out it measures the word to its end at every line, so a long run without a break
// opportunity (base64, a minified file) costs time proportional to the rest of the run per line:
// quadratic in the run. A line that starts inside such a run and, broken anywhere, ends before the run
// does, is the line Qt makes: the run cannot fit, so Qt breaks it anywhere too.
class LongRuns {
public:
    LongRuns(const QTextBlock& block, QTextLayout* blockLayout, QTextOption* blockOption)
        : layout(blockLayout)
        , option(blockOption)
    {
        if (block.length() > longRun)
            text = block.text();
    }
    ~LongRuns() { setAnywhere(false); }

    // Lays the line out broken anywhere when it starts inside a long run and ends inside it; false
    // (and the line to be laid out again) otherwise.
    bool breaksAnywhere(QTextLine& line, qreal width)
    {
        if (text.isEmpty() || (!anywhere && option->wrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere))
            return false;
        const int start = line.textStart();
        if (runEnd <= start)
            findRunEnd(start);
        if (runEnd - start > longRun) {
            setAnywhere(true);
            line.setLineWidth(width);
            const int lineEnd = line.textStart() + line.textLength();
            if (!runEndExact && lineEnd >= runEnd)
                findExactRunEnd(start);
            if (lineEnd < runEnd && line.naturalTextWidth() <= width)
                return true;
        }
        setAnywhere(false);
        return false;
    }

private:
    // ASCII letters and digits are of the line-break classes AL and NU, which never break between
    // them: inside a run of them (a hex dump, generated data) the next break is known to lie at or
    // beyond the run's end without Qt's analysis of the whole paragraph, a sixth of laying out a
    // long line. The end of the text is a break.
    static bool neverBreaksWithin(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
    }
    void findRunEnd(int start)
    {
        qsizetype end = start;
        while (end < text.size() && neverBreaksWithin(text.at(end)))
            ++end;
        runEnd = int(end);
        runEndExact = end == text.size();
        if (!runEndExact && runEnd - start <= longRun)
            findExactRunEnd(start);
    }
    void findExactRunEnd(int start)
    {
        if (!finder.isValid())
            finder = QTextBoundaryFinder(QTextBoundaryFinder::Line, text);
        finder.setPosition(start);
        runEnd = int(finder.toNextBoundary());
        if (runEnd < 0)
            runEnd = int(text.size());
        runEndExact = true;
    }

    // The layout's option changes only on entering and leaving a run: setting it is not free.
    void setAnywhere(bool on)
    {
        if (on == anywhere)
            return;
        anywhere = on;
        option->setWrapMode(on ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(*option);
    }

    // Runs shorter than this cost little even when measured at every line.
    static constexpr int longRun = 256;
    QTextLayout* layout;
    QTextOption* option;
    QString text;               // the block's, when it is long enough to have a long run
    QTextBoundaryFinder finder; // made only when the letters and digits do not tell
    int runEnd = -1;            // the next break opportunity after the current line's start
    bool runEndExact = false;   // or only a position before which there is none
    bool anywhere = false;
};

void fillBackground(QPainter* painter, const QRectF& rect, QBrush brush, const QPointF& origin,
                    const QRectF& gradientRect = QRectF())
{
    painter->save();
    if (brush.style() >= Qt::LinearGradientPattern && brush.style() <= Qt::ConicalGradientPattern) {
        if (!gradientRect.isNull()) {
            QTransform transform;
            transform.translate(gradientRect.left(), gradientRect.top());
            transform.scale(gradientRect.width(), gradientRect.height());
            brush.setTransform(transform);
            const_cast<QGradient*>(brush.gradient())->setCoordinateMode(QGradient::LogicalMode);
        }
    } else {
        painter->setBrushOrigin(origin);
    }
    painter->fillRect(rect, brush);
    painter->restore();
}

} // namespace

FastDocumentLayout::FastDocumentLayout(QTextDocument* document)
    : QAbstractTextDocumentLayout(document)
{
    // The document says this just before documentChanged() when content changed; a call without it
    // is a change of page size or of a document-wide setting.
    connect(document, &QTextDocument::contentsChange, this, [this] { contentsSeen = true; });
}

void FastDocumentLayout::install(QTextDocument* document, QPaintDevice* device)
{
    const bool fast = canLayout(document);
    // Not documentLayout(): on a document built without one, that makes Qt's layout, which lays
    // the start of the document out at once (all of a long first line) only to be replaced.
    const auto* current = document->findChild<QAbstractTextDocumentLayout*>(QString(), Qt::FindDirectChildrenOnly);
    if (current && fast == bool(qobject_cast<const FastDocumentLayout*>(current))) {
        FittedImages::installOn(document->documentLayout()); // Qt's, made before, draws them its own way
        return;
    }
    if (fast) {
        auto* layout = new FastDocumentLayout(document);
        layout->setPaintDevice(device);
        FittedImages::installOn(layout);
        document->setDocumentLayout(layout);
        return;
    }
    {
        // Dropping the layout makes the document create Qt's own on the next request; the views
        // hear of the change once, with the new layout in place.
        const QSignalBlocker blocker(document);
        document->setDocumentLayout(nullptr);
        document->documentLayout()->setPaintDevice(device);
        FittedImages::installOn(document->documentLayout());
    }
    comeBackWhenPossible(document);
    emit document->documentLayoutChanged();
    document->setPageSize(document->pageSize()); // a full layout, now that the views listen
}

void FastDocumentLayout::comeBackWhenPossible(QTextDocument* document)
{
    QAbstractTextDocumentLayout* stock = document->documentLayout();
    // The connection goes with Qt's layout.
    connect(document, &QTextDocument::contentsChanged, stock, [document, stock] {
        if (!canLayout(document))
            return;
        // Not now: Qt's layout is still to hear of the change that ends here.
        QMetaObject::invokeMethod(
            document,
            [document, layout = QPointer<QAbstractTextDocumentLayout>(stock)] {
                if (layout && document->documentLayout() == layout && canLayout(document))
                    install(document, layout->paintDevice());
            },
            Qt::QueuedConnection);
    });
}

bool FastDocumentLayout::canLayout(const QTextDocument* document)
{
    return document->rootFrame()->childFrames().isEmpty();
}

void FastDocumentLayout::fallBackToQtLayout()
{
    if (fallbackPending)
        return;
    fallbackPending = true;
    // Not now: replacing the layout deletes this object, which is still inside the document's update.
    QTextDocument* doc = document();
    QMetaObject::invokeMethod(
        doc,
        [doc] {
            auto* layout = qobject_cast<FastDocumentLayout*>(doc->documentLayout());
            if (layout && !canLayout(doc)) {
                layout->longBlocks.releaseAll(); // Qt's layout would keep their glyphs for ever
                install(doc, layout->paintDevice());
            } else if (layout)
                layout->fallbackPending = false;
        },
        Qt::QueuedConnection);
}

bool FastDocumentLayout::Settings::operator==(const Settings& other) const
{
    return pageSize == other.pageSize && font == other.font && sameOption(option, other.option) &&
           baseUrl == other.baseUrl && indentWidth == other.indentWidth && frame == other.frame &&
           device == other.device && dpi == other.dpi;
}

FastDocumentLayout::Settings FastDocumentLayout::currentSettings() const
{
    const QTextDocument* doc = document();
    Settings current;
    current.pageSize = doc->pageSize();
    current.font = doc->defaultFont();
    current.option = doc->defaultTextOption();
    current.baseUrl = doc->baseUrl();
    current.indentWidth = doc->indentWidth();
    current.frame = doc->rootFrame()->frameFormat();
    current.device = paintDevice();
    current.dpi = current.device ? current.device->logicalDpiY() : 0;
    return current;
}

bool FastDocumentLayout::layoutEnabled() const
{
    return !document()->pageSize().isNull();
}

qreal FastDocumentLayout::deviceScale() const
{
    QPaintDevice* device = paintDevice();
    return device ? qreal(device->logicalDpiY()) / qreal(defaultDpi) : 1.0;
}

void FastDocumentLayout::setCursorWidth(int width)
{
    caretWidth = width;
}

// ---- Geometry ----

void FastDocumentLayout::updateFrameGeometry()
{
    const QTextFrameFormat format = document()->rootFrame()->frameFormat();
    QPaintDevice* device = paintDevice();
    auto scaled = [device](qreal value) {
        const qreal v = device ? value * device->logicalDpiY() / qreal(defaultDpi) : value;
        return (fixed(v) + 32) & -64; // QFixed::round()
    };
    const qint32 top = scaled(format.topMargin());
    const qint32 bottom = scaled(format.bottomMargin());
    const qint32 left = scaled(format.leftMargin());
    const qint32 right = scaled(format.rightMargin());
    const qint32 border = scaled(format.border());
    const qint32 padding = scaled(format.padding());

    const qreal pageWidth = qMax(qreal(0), document()->pageSize().width());
    qint32 frameWidth = fixed(format.width().value(pageWidth));
    if (format.width().type() == QTextLength::FixedLength && device)
        frameWidth = qint32(qint64(frameWidth) * device->logicalDpiY() / defaultDpi);

    frameLeftMargin = left;
    frameRightMargin = right;
    frameTopMargin = top;
    frameBorder = border;
    leftEdge = left + border + padding;
    topEdge = top + border + padding;
    bottomEdge = bottom + border + padding;
    marginWidth = 2 * (border + padding) + left + right;
    contentsWidth = frameWidth - marginWidth;
}

qint32 FastDocumentLayout::blockIndent(const QTextBlockFormat& format) const
{
    qreal indent = format.indent();
    if (QTextObject* object = document()->objectForFormat(format))
        indent += object->format().toListFormat().indent();
    if (qIsNull(indent))
        return 0;
    return fixed(indent * deviceScale() * document()->indentWidth());
}

FastDocumentLayout::BlockMetrics FastDocumentLayout::findBlockMetrics(int formatIndex) const
{
    auto it = blockCache.find(formatIndex);
    if (it == blockCache.end()) {
        const QTextBlockFormat format = document()->allFormats().value(formatIndex).toBlockFormat();
        BlockMetrics metrics;
        metrics.topMargin = format.topMargin();
        metrics.bottomMargin = format.bottomMargin();
        metrics.horizontal =
            qMax(0, fixed(format.leftMargin()) + blockIndent(format)) + qMax(0, fixed(format.rightMargin()));
        const Qt::Alignment align = blockAlignment(format, document()->defaultTextOption());
        metrics.aligned = !(QStyle::visualAlignment(Qt::LeftToRight, align) & Qt::AlignLeft);
        it = blockCache.insert(formatIndex, metrics);
    }
    lastBlockFormat = formatIndex;
    lastBlockMetrics = *it;
    return lastBlockMetrics;
}

FastDocumentLayout::FontMetrics FastDocumentLayout::findFontMetrics(int charFormatIndex) const
{
    auto it = fontCache.find(charFormatIndex);
    if (it == fontCache.end()) {
        // A one-line layout of a sample gives the line heights Qt's layout will use for this font.
        QFont font = document()->allFormats().value(charFormatIndex).toCharFormat().font();
        if (paintDevice())
            font = QFont(font, paintDevice());
        QTextLayout sample(QStringLiteral("x"), font, paintDevice());
        sample.beginLayout();
        QTextLine line = sample.createLine();
        line.setLeadingIncluded(true);
        line.setLineWidth(1000);
        sample.endLayout();
        const LineHeights heights = lineHeights(QTextBlockFormat(), line, 1.0);
        FontMetrics metrics;
        metrics.lineHeight = heights.advance;
        metrics.lastLine = qMax(heights.advance, heights.bottom);
        metrics.averageWidth = QFontMetricsF(font).averageCharWidth();
        it = fontCache.insert(charFormatIndex, metrics);
    }
    lastCharFormat = charFormatIndex;
    lastFontMetrics = *it;
    return lastFontMetrics;
}

void FastDocumentLayout::clearMetrics()
{
    blockCache.clear();
    fontCache.clear();
    lastBlockFormat = -1;
    lastCharFormat = -1;
    checkedFormats = -1;
    sameFontFormat = -1;
}

qint32 FastDocumentLayout::collapsedMargin(const QTextBlock& block, const QTextBlock& previous) const
{
    return collapsedMargin(block.isVisible(), block.blockFormatIndex(),
                           previous.isValid() ? previous.blockFormatIndex() : -1);
}

qint32 FastDocumentLayout::collapsedMargin(bool visible, int blockFormat, int previousFormat) const
{
    return collapsedMargin(visible, blockFormat, previousFormat, deviceScale());
}

qint32 FastDocumentLayout::collapsedMargin(bool visible, int blockFormat, int previousFormat, qreal scale) const
{
    if (previousFormat < 0 || !visible)
        return 0;
    const qreal bottom = blockMetrics(previousFormat).bottomMargin;
    return collapse(blockMetrics(blockFormat).topMargin, bottom, scale);
}

HeightIndex::Record FastDocumentLayout::describe(const QTextBlock& block)
{
    return describe(block, -1);
}

HeightIndex::Record FastDocumentLayout::describe(const QTextBlock& block, int sharedCharFormat)
{
    HeightIndex::Record record;
    record.length = block.length() - 1;
    record.blockFormat = block.blockFormatIndex();
    record.visible = block.isVisible();
    if (record.visible) // only visible blocks are estimated
        record.charFormat = sharedCharFormat >= 0 ? sharedCharFormat : block.charFormatIndex();
    return record;
}

int FastDocumentLayout::sharedCharFormat() const
{
    // Formats are only ever added to a document (until it is cleared, which rebuilds): the answer
    // holds while their number stays.
    const QList<QTextFormat> formats = document()->allFormats();
    if (formats.size() == checkedFormats)
        return sameFontFormat;
    checkedFormats = int(formats.size());
    sameFontFormat = -1;
    // Documents with many formats are rich text, whose fonts differ anyway.
    constexpr int mostFormats = 32;
    if (formats.size() > mostFormats)
        return -1;
    int first = -1;
    FontMetrics metrics;
    for (int i = 0; i < formats.size(); ++i) {
        if (!formats.at(i).isCharFormat())
            continue;
        const FontMetrics other = fontMetrics(i);
        if (first < 0) {
            first = i;
            metrics = other;
        } else if (other.lineHeight != metrics.lineHeight || other.lastLine != metrics.lastLine ||
                   other.averageWidth != metrics.averageWidth) {
            return -1;
        }
    }
    sameFontFormat = first;
    return sameFontFormat;
}

void FastDocumentLayout::estimate(HeightIndex::Record* record, const BlockMetrics& format) const
{
    record->exact = false;
    record->width = 0;
    record->height = 0;
    if (!record->visible)
        return;
    hasAlignment = hasAlignment || format.aligned;
    const FontMetrics font = fontMetrics(record->charFormat);
    const qreal width = real(contentsWidth - format.horizontal);
    const qreal textWidth = record->length * font.averageWidth;
    int lines = 1;
    if (width > 0 && textWidth > width)
        lines = int(std::ceil(textWidth / width));
    record->height = (lines - 1) * font.lineHeight + font.lastLine;
}

HeightIndex::Record FastDocumentLayout::layoutBlock(const QTextBlock& block, qint32 margin) const
{
    HeightIndex::Record record = describe(block);
    record.margin = margin;
    record.exact = true;
    if (!record.visible)
        return record;

    const QTextBlockFormat format = block.blockFormat();
    QTextLayout* layout = block.layout();
    const Qt::LayoutDirection direction = block.textDirection();
    const QTextOption defaultOption = document()->defaultTextOption();

    qint32 extraMargin = 0;
    if (defaultOption.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        extraMargin = fixed(QFontMetricsF(block.charFormat().font()).horizontalAdvance(QChar(0x21B5)));
    const qint32 indent = blockIndent(format);
    const bool rightToLeft = direction == Qt::RightToLeft;
    const qint32 totalLeftMargin = fixed(format.leftMargin()) + (rightToLeft ? extraMargin : indent);
    const qint32 totalRightMargin = fixed(format.rightMargin()) + (rightToLeft ? indent : extraMargin);

    layout->setPosition(QPointF(real(leftEdge), 0));

    QTextOption option = defaultOption;
    option.setTextDirection(direction);
    option.setTabs(format.tabPositions());
    option.setAlignment(QStyle::visualAlignment(direction, blockAlignment(format, defaultOption)));
    if (format.nonBreakableLines() || document()->pageSize().width() < 0)
        option.setWrapMode(QTextOption::ManualWrap);
    layout->setTextOption(option);
    if (!(option.alignment() & Qt::AlignLeft))
        hasAlignment = true;

    const bool wordOrAnyWrap = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
    const qint32 xLeft = leftEdge;
    const qint32 xRight = leftEdge + contentsWidth;
    // As in Qt's layout, negative margins do not take a line past the frame (the text indent may).
    const qint32 left0 = xLeft + qMax(0, totalLeftMargin);
    const qint32 right0 = xRight - qMax(0, totalRightMargin);
    const qreal scaling = (paintDevice() && paintDevice()->logicalDpiY() != defaultDpi) ? deviceScale() : 1;

    qint32 y = 0;
    qint32 bottom = 0;
    qint32 widest = 0;
    bool firstLine = true;
    const bool keepGlyphs = LongBlockCache::isLong(block);
    layout->setCacheEnabled(keepGlyphs);
    layout->beginLayout();
    LongRuns longRuns(block, layout, &option);
    while (true) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        qint32 left = left0;
        qint32 right = right0;
        qint32 textIndent = 0;
        if (firstLine) {
            textIndent = fixed(format.textIndent());
            firstLine = false;
        }
        if (rightToLeft)
            right -= textIndent;
        else
            left += textIndent;
        const qreal width = real(right - left);
        // Broken inside a long run, as Qt would break it, without Qt's scan to the run's end.
        if (!longRuns.breaksAnywhere(line, width)) {
            line.setLineWidth(width);
            if (fixed(line.naturalTextWidth()) > right - left) {
                // A word longer than the line: Qt lays it out again, breaking anywhere, at least as wide.
                line.setLineWidth(width);
                if (fixed(line.naturalTextWidth()) > right - left) {
                    if (wordOrAnyWrap) {
                        option.setWrapMode(QTextOption::WrapAnywhere);
                        layout->setTextOption(option);
                    }
                    line.setLineWidth(qMax<qreal>(line.naturalTextWidth(), width));
                    if (wordOrAnyWrap) {
                        option.setWrapMode(QTextOption::WordWrap);
                        layout->setTextOption(option);
                    }
                }
            }
        }
        const LineHeights heights = lineHeights(format, line, scaling);
        line.setPosition(QPointF(real(left - xLeft), real(y - heights.adjustment)));
        bottom = y + heights.bottom;
        y += heights.advance;
        widest = qMax(widest, fixed(line.x() + line.naturalTextWidth()) + totalRightMargin);
    }
    layout->endLayout();
    if (keepGlyphs)
        longBlocks.keep(block);
    record.height = qMax(y, bottom);
    record.width = widest;
    return record;
}

bool FastDocumentLayout::ensureLaidOut(const QTextBlock& block) const
{
    const int number = block.blockNumber();
    if (number < 0 || number >= index.count())
        return false;
    const HeightIndex::Record& old = index.at(number);
    if (old.exact && (block.layout()->lineCount() > 0 || !block.isVisible()))
        return false;
    const HeightIndex::Record record = layoutBlock(block, old.margin);
    const bool changed = record.extent() != old.extent();
    index.set(number, record);
    if (changed || record.width > 0)
        const_cast<FastDocumentLayout*>(this)->scheduleSizeReport();
    return changed;
}

void FastDocumentLayout::repaintFrom(int blockNumber) const
{
    const qreal top = real(topEdge + index.offsetOf(blockNumber));
    emit const_cast<FastDocumentLayout*>(this)->update(QRectF(0, top, qreal(INT_MAX), qreal(INT_MAX)));
}

void FastDocumentLayout::layOutUnlessLong(const QTextBlock& block) const
{
    // A long block costs a full pass of the text engine (about 0.3 s a megabyte): it waits for the
    // first paint, when the scroll bars that its estimated height calls for have taken their place,
    // instead of being laid out twice, before and after the viewport narrows.
    if (!LongBlockCache::isLong(block))
        ensureLaidOut(block);
}

void FastDocumentLayout::layOutEnds()
{
    // A view at the top or scrolled to the end shows these blocks; with their real heights there,
    // the views show them as they are whatever the estimates between, and showing them changes
    // neither the document's height nor the scroll range. Drawing starts a block above the first one
    // in view, so one more block is laid out at either end.
    const int screen = paintDevice() ? fixed(paintDevice()->height()) : 0;
    qint64 covered = topEdge;
    int more = 2;
    int number = 0;
    for (QTextBlock block = document()->begin(); block.isValid() && more > 0; block = block.next(), ++number) {
        layOutUnlessLong(block);
        covered += index.at(number).extent();
        if (covered >= screen)
            --more;
    }
    covered = bottomEdge;
    more = 2;
    number = index.count() - 1;
    for (QTextBlock block = document()->lastBlock(); block.isValid() && more > 0; block = block.previous(), --number) {
        layOutUnlessLong(block);
        covered += index.at(number).extent();
        if (covered >= screen)
            --more;
    }
}

qreal FastDocumentLayout::blockTop(int blockNumber) const
{
    return real(topEdge + index.offsetOf(blockNumber) + index.at(blockNumber).margin);
}

// ---- Changes ----

void FastDocumentLayout::rebuild()
{
    beforeFirstPaint = true;
    clearMetrics();
    hasAlignment = false;
    updateFrameGeometry();
    const qreal scale = deviceScale();
    const int charFormat = sharedCharFormat();
    std::vector<HeightIndex::Record> records;
    records.reserve(document()->blockCount());
    qreal previousBottom = 0;
    bool first = true;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        block.clearLayout();
        HeightIndex::Record record = describe(block, charFormat);
        const BlockMetrics metrics = blockMetrics(record.blockFormat);
        record.margin = first || !record.visible ? 0 : collapse(metrics.topMargin, previousBottom, scale);
        estimate(&record, metrics);
        records.push_back(record);
        previousBottom = metrics.bottomMargin;
        first = false;
    }
    index.assign(std::move(records));
}

void FastDocumentLayout::reestimate()
{
    // Settings such as the indent width or the default alignment may have changed with the width.
    clearMetrics();
    hasAlignment = false;
    const qreal scale = deviceScale();
    std::vector<int> laidOut;
    int number = 0;
    qreal previousBottom = 0;
    index.rewriteAll([&](HeightIndex::Record& record) {
        if (record.exact && record.visible)
            laidOut.push_back(number);
        const BlockMetrics metrics = blockMetrics(record.blockFormat);
        record.margin = number == 0 || !record.visible ? 0 : collapse(metrics.topMargin, previousBottom, scale);
        estimate(&record, metrics);
        previousBottom = metrics.bottomMargin;
        ++number;
    });
    // Only blocks once laid out have lines to drop; they are the few that were shown.
    const QTextDocument* doc = document();
    for (int blockNumber : laidOut)
        doc->findBlockByNumber(blockNumber).clearLayout();
}

void FastDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QTextDocument* doc = document();
    if (!canLayout(doc))
        fallBackToQtLayout();

    const int blockCount = doc->blockCount();
    const int oldCount = index.count();
    const QTextBlock first = doc->findBlock(from);
    QTextBlock last = doc->findBlock(from + charsAdded);
    if (!last.isValid())
        last = doc->lastBlock();
    const int firstNumber = first.isValid() ? first.blockNumber() : 0;
    const int lastNumber = last.blockNumber();
    const int delta = blockCount - oldCount;
    const int oldLast = lastNumber - delta;
    const bool whole = (charsRemoved == 0 && charsAdded == doc->characterCount()) || oldCount == 0 ||
                       !first.isValid() || oldLast < firstNumber - 1 || oldLast >= oldCount;
    const bool sameBlocks = !contentsSeen && oldCount == blockCount;
    contentsSeen = false;

    const Settings previousSettings = settings;
    settings = currentSettings();
    if (!layoutEnabled()) {
        index.assign({});
        return;
    }
    const qint32 oldContentsWidth = contentsWidth;
    const qint32 oldLeftEdge = leftEdge;
    const qint32 oldTopEdge = topEdge;
    updateFrameGeometry();
    if (whole || contentsWidth != oldContentsWidth || leftEdge != oldLeftEdge || topEdge != oldTopEdge) {
        if (!sameBlocks)
            rebuild();
        else if (!(settings == previousSettings))
            reestimate();
        layOutEnds();
        emit update(QRectF(0, 0, qreal(INT_MAX), qreal(INT_MAX)));
        reportSize();
        return;
    }

    const qint64 oldTop = index.offsetOf(firstNumber);
    const qint64 oldEnd = index.offsetOf(oldLast + 1) + (oldLast + 1 < oldCount ? index.at(oldLast + 1).margin : 0);
    const bool eager = lastNumber - firstNumber < eagerLayoutLimit;
    // One pass from block to block: asking a block for its number or its place in the document
    // searches the document, and the formats' metrics are the same for all the blocks that share them.
    const qreal scale = deviceScale();
    const int charFormat = eager ? -1 : sharedCharFormat();
    const QTextBlock previous = first.previous();
    int previousFormat = previous.isValid() ? previous.blockFormatIndex() : -1;
    if (eager || delta != 0) {
        std::vector<HeightIndex::Record> records;
        records.reserve(lastNumber - firstNumber + 1);
        int number = firstNumber;
        for (QTextBlock block = first; block.isValid() && number <= lastNumber; block = block.next(), ++number) {
            block.clearLayout();
            const int blockFormat = block.blockFormatIndex();
            const qint32 margin = collapsedMargin(block.isVisible(), blockFormat, previousFormat, scale);
            if (eager) {
                records.push_back(layoutBlock(block, margin));
            } else {
                HeightIndex::Record record = describe(block, charFormat);
                record.margin = margin;
                estimate(&record, blockMetrics(record.blockFormat));
                records.push_back(record);
            }
            previousFormat = blockFormat;
        }
        index.replace(firstNumber, oldLast - firstNumber + 1, records);
    } else {
        // As many blocks as before, over a range that Qt reports from the first change of an edit
        // block to its last (a replace all, its undo): most of its blocks were not touched. An
        // estimate is made of the block's length, formats and margin alone, so a block whose
        // estimate still matches them needs nothing; a laid-out block may have new text of the
        // same length and is estimated again, as every block of a large change is.
        QTextBlock block = first;
        index.rewrite(firstNumber, lastNumber, [&](HeightIndex::Record& record) {
            HeightIndex::Record now = describe(block, charFormat);
            now.margin = collapsedMargin(now.visible, now.blockFormat, previousFormat, scale);
            previousFormat = now.blockFormat;
            const bool same = !record.exact && now.length == record.length && now.blockFormat == record.blockFormat &&
                              now.charFormat == record.charFormat && now.visible == record.visible &&
                              now.margin == record.margin;
            if (!same) {
                block.clearLayout();
                estimate(&now, blockMetrics(now.blockFormat));
                record = now;
            }
            block = block.next();
            return !same;
        });
    }
    if (!eager)
        layOutEnds();

    // The block after the change collapses its margin with the changed block above it.
    const QTextBlock next = last.next();
    qint64 newEnd = index.offsetOf(lastNumber + 1);
    if (next.isValid()) {
        HeightIndex::Record record = index.at(next.blockNumber());
        record.margin = collapsedMargin(next, last);
        index.set(next.blockNumber(), record);
        newEnd += record.margin;
    }

    // Only the changed blocks need painting again when nothing below them moved.
    const qreal top = real(topEdge + oldTop);
    const qreal bottom = delta == 0 && newEnd == oldEnd ? real(topEdge + newEnd) : qreal(INT_MAX);
    emit update(QRectF(0, top, qreal(INT_MAX), bottom - top));
    reportSize();
}

void FastDocumentLayout::scheduleSizeReport()
{
    if (!sizeTimer.isActive())
        sizeTimer.start(0, this);
}

void FastDocumentLayout::reportSize()
{
    sizeTimer.stop();
    const QSizeF size = documentSize();
    if (size != reportedSize) {
        reportedSize = size;
        emit documentSizeChanged(size);
    }
}

void FastDocumentLayout::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == sizeTimer.timerId())
        reportSize();
    else
        QAbstractTextDocumentLayout::timerEvent(event);
}

// ---- Queries ----

QSizeF FastDocumentLayout::documentSize() const
{
    if (!layoutEnabled() || index.count() == 0)
        return QSizeF();
    const qint32 actualWidth = qMax(contentsWidth, index.maximumWidth());
    const qint64 height = topEdge + index.totalExtent() + bottomEdge;
    return QSizeF(real(actualWidth + marginWidth), real(height));
}

int FastDocumentLayout::pageCount() const
{
    return 1;
}

QRectF FastDocumentLayout::frameBoundingRect(QTextFrame* frame) const
{
    if (!layoutEnabled() || frame != document()->rootFrame())
        return QRectF();
    return QRectF(QPointF(0, 0), documentSize());
}

QRectF FastDocumentLayout::blockBoundingRect(const QTextBlock& block) const
{
    if (!layoutEnabled() || !block.isValid() || !block.isVisible() || index.count() != document()->blockCount())
        return QRectF();
    const int number = block.blockNumber();
    if (beforeFirstPaint && !index.at(number).exact && LongBlockCache::isLong(block)) {
        // The view asks for the cursor's block as it takes a document, before its scroll bars are
        // in place: a long block answers with its estimate until the first paint lays it out.
        return QRectF(real(leftEdge), blockTop(number), real(contentsWidth), real(index.at(number).height));
    }
    if (ensureLaidOut(block))
        repaintFrom(block.blockNumber());
    QRectF rect = block.layout()->boundingRect();
    rect.moveTopLeft(QPointF(real(leftEdge), blockTop(number)));
    return rect;
}

int FastDocumentLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const
{
    if (!layoutEnabled() || index.count() != document()->blockCount())
        return -1;
    enum Hit { Before, After, Inside, Exact };
    const QTextDocument* doc = document();
    int number = qMax(0, index.indexAt(fixed(point.y()) - topEdge) - 1);
    QTextBlock block = doc->findBlockByNumber(number);
    int position = block.position();
    Hit hit = Before;
    // As Qt's layout: the first block that holds the point wins; otherwise the nearest edge.
    for (; block.isValid(); block = block.next()) {
        if (!block.isVisible())
            continue;
        if (ensureLaidOut(block))
            repaintFrom(block.blockNumber());
        const QTextLayout* layout = block.layout();
        const qreal top = blockTop(block.blockNumber());
        QRectF textRect = layout->boundingRect();
        textRect.translate(QPointF(real(leftEdge), top));
        if (point.y() < textRect.top() - block.blockFormat().topMargin()) {
            if (block.position() < position) {
                position = block.position();
                hit = Before;
            }
            break; // every later block is further below
        }
        if (point.y() > textRect.bottom()) {
            const int after = block.position() + block.length();
            if (after > position) {
                position = after;
                hit = After;
            }
            continue;
        }
        const QPointF local = point - QPointF(real(leftEdge), top);
        Hit inside = Inside;
        int offset = 0;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QRectF lineRect = line.naturalTextRect();
            if (lineRect.top() > local.y()) {
                offset = qMin(offset, line.textStart());
            } else if (lineRect.bottom() <= local.y()) {
                offset = qMax(offset, line.textStart() + line.textLength());
            } else {
                if (lineRect.left() <= local.x() && lineRect.right() >= local.x())
                    inside = Exact;
                offset = line.xToCursor(local.x(), accuracy == Qt::ExactHit ? QTextLine::CursorOnCharacter
                                                                            : QTextLine::CursorBetweenCharacters);
                break;
            }
        }
        position = block.position() + offset;
        hit = inside;
        break;
    }
    if (accuracy == Qt::ExactHit && hit < Exact)
        return -1;

    int lastPosition = doc->rootFrame()->lastPosition();
    const QTextBlock last = doc->findBlock(qMin(position, lastPosition));
    if (hit >= Inside && last.isValid() && !last.layout()->preeditAreaText().isEmpty())
        lastPosition += last.layout()->preeditAreaText().size();
    return qBound(0, position, lastPosition);
}

// ---- Drawing ----

void FastDocumentLayout::draw(QPainter* painter, const PaintContext& context)
{
    QTextDocument* doc = document();
    if (!layoutEnabled() || index.count() != doc->blockCount())
        return;
    beforeFirstPaint = false;
    const qreal clipTop = context.clip.isValid() ? context.clip.top() : 0;
    const qreal clipBottom = context.clip.isValid() ? context.clip.bottom() : qreal(INT_MAX);
    const int firstNumber = qMax(0, index.indexAt(fixed(clipTop) - topEdge) - 1);
    const QTextBlock firstBlock = doc->findBlockByNumber(firstNumber);

    // The blocks in the clip first: laying them out corrects their estimated heights, and with them the
    // document's size that the frame and its clip are made of.
    bool moved = false;
    qint64 y = topEdge + index.offsetOf(firstNumber);
    int number = firstNumber;
    for (QTextBlock block = firstBlock; block.isValid() && real(y) <= clipBottom; block = block.next(), ++number) {
        moved = ensureLaidOut(block) || moved;
        y += index.at(number).extent();
    }
    // What lies below the clip moved; outside a full repaint, it is still shown at its old place.
    if (moved && context.clip.isValid())
        emit update(QRectF(0, clipBottom, qreal(INT_MAX), qreal(INT_MAX)));

    const QSizeF size = documentSize();
    const QRectF frameRect(QPointF(0, 0), size);
    if (context.clip.isValid() && (context.clip.bottom() < 0 || size.height() < context.clip.top()))
        return;
    drawFrameDecoration(painter, context.clip.isValid() ? context.clip : frameRect);
    // Qt clips the text to the root frame without its side margins.
    const QRectF frameClip = frameRect.adjusted(real(frameLeftMargin), 0, -real(frameRightMargin), 0);

    y = topEdge + index.offsetOf(firstNumber);
    number = firstNumber;
    for (QTextBlock block = firstBlock; block.isValid(); block = block.next(), ++number) {
        const HeightIndex::Record& record = index.at(number);
        const qreal top = real(y + record.margin);
        if (top > clipBottom)
            break;
        drawBlock(painter, context, block, top, frameClip);
        y += record.extent();
    }
}

void FastDocumentLayout::drawFrameDecoration(QPainter* painter, const QRectF& clip) const
{
    const QBrush background = document()->rootFrame()->frameFormat().background();
    if (background == Qt::NoBrush)
        return;
    QRectF gradientRect;
    gradientRect.setWidth(painter->device()->width());
    gradientRect.setHeight(painter->device()->height());
    const QPointF origin(real(frameLeftMargin + frameBorder), real(frameTopMargin + frameBorder));
    fillBackground(painter, clip, background, origin, gradientRect);
}

void FastDocumentLayout::drawBlock(QPainter* painter, const PaintContext& context, const QTextBlock& block, qreal top,
                                   const QRectF& frameClip) const
{
    if (!block.isVisible())
        return;
    ensureLaidOut(block); // a long block laid out for the same paint may have been released since
    const QTextLayout* layout = block.layout();
    const QPointF offset(0, top);
    QRectF r = layout->boundingRect();
    r.translate(offset + layout->position());
    if (context.clip.isValid() && (r.bottom() < context.clip.y() || r.top() > context.clip.bottom()))
        return;

    const QTextBlockFormat blockFormat = block.blockFormat();
    const QBrush background = blockFormat.background();
    if (background != Qt::NoBrush && !blockFormat.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
        fillBackground(painter, r, background, r.topLeft());

    // Readable colours first: a selection drawn over them still shows its own.
    QList<QTextLayout::FormatRange> selections =
        ReadableColors::textOnBackgrounds(block, context.palette.color(QPalette::Text));
    const int blockPosition = block.position();
    const int blockLength = block.length();
    const QTextCharFormat* selectionFormat = nullptr;
    for (const Selection& range : context.selections) {
        const int start = range.cursor.selectionStart() - blockPosition;
        const int end = range.cursor.selectionEnd() - blockPosition;
        if (start < blockLength && end > 0 && end > start) {
            selections.append({start, end - start, range.format});
        } else if (!range.cursor.hasSelection() && range.format.hasProperty(QTextFormat::FullWidthSelection) &&
                   block.contains(range.cursor.position())) {
            // A full-width selection needs only a position to name its line.
            const QTextLine line = layout->lineForTextPosition(range.cursor.position() - blockPosition);
            QTextLayout::FormatRange o;
            o.start = line.textStart();
            o.length = line.textLength();
            if (o.start + o.length == blockLength - 1)
                ++o.length; // the line end
            o.format = range.format;
            selections.append(o);
        }
        if (start < 0 && end >= 1)
            selectionFormat = &range.format;
    }

    QTextObject* object = document()->objectForFormat(blockFormat);
    if (object && object->format().toListFormat().style() != QTextListFormat::ListStyleUndefined)
        drawListItem(painter, context, block, top, selectionFormat);

    const QPen oldPen = painter->pen();
    painter->setPen(context.palette.color(QPalette::Text));
    layout->draw(painter, offset, selections, context.clip.isValid() ? (context.clip & frameClip) : frameClip);

    const int cursor = context.cursorPosition;
    if ((cursor >= blockPosition && cursor < blockPosition + blockLength) ||
        (cursor < -1 && !layout->preeditAreaText().isEmpty())) {
        const int position = cursor < -1 ? layout->preeditAreaPosition() - (cursor + 2) : cursor - blockPosition;
        layout->drawCursor(painter, offset, position, caretWidth);
    }

    if (blockFormat.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
        const qreal width = blockFormat.lengthProperty(QTextFormat::BlockTrailingHorizontalRulerWidth).value(r.width());
        const QColor color = blockFormat.hasProperty(QTextFormat::BackgroundBrush)
                                 ? qvariant_cast<QBrush>(blockFormat.property(QTextFormat::BackgroundBrush)).color()
                                 : ReadableColors::ruleColor(context.palette);
        painter->setPen(color);
        qreal y = r.bottom();
        if (block.length() == 1)
            y = r.top() + r.height() / 2;
        const qreal middle = r.left() + r.width() / 2;
        painter->drawLine(QLineF(middle - width / 2, y, middle + width / 2, y));
    }
    painter->setPen(oldPen);
}

void FastDocumentLayout::drawListItem(QPainter* painter, const PaintContext& context, const QTextBlock& block,
                                      qreal top, const QTextCharFormat* selectionFormat) const
{
    const QTextBlockFormat blockFormat = block.blockFormat();
    const QTextCharFormat charFormat = block.charFormat();
    QFont font(charFormat.font());
    if (paintDevice())
        font = QFont(font, paintDevice());
    const QFontMetrics metrics(font);
    QTextObject* const object = document()->objectForFormat(blockFormat);
    const QTextListFormat listFormat = object->format().toListFormat();
    int style = listFormat.style();
    if (blockFormat.hasProperty(QTextFormat::ListStyle))
        style = QTextListFormat::Style(blockFormat.intProperty(QTextFormat::ListStyle));

    QTextLayout* layout = block.layout();
    if (layout->lineCount() == 0)
        return;
    const QTextLine firstLine = layout->lineAt(0);
    QPointF pos = (QPointF(0, top) + layout->position()).toPoint();
    const Qt::LayoutDirection direction = block.textDirection();
    {
        const QRectF textRect = firstLine.naturalTextRect();
        pos += textRect.topLeft().toPoint();
        if (direction == Qt::RightToLeft)
            pos.rx() += textRect.width();
    }

    QString itemText;
    QSizeF size;
    switch (style) {
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman:
        itemText = static_cast<QTextList*>(object)->itemText(block);
        size.setWidth(metrics.horizontalAdvance(itemText));
        size.setHeight(metrics.height());
        break;
    case QTextListFormat::ListSquare:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListDisc:
        size.setWidth(metrics.lineSpacing() / 3);
        size.setHeight(size.width());
        break;
    default:
        return;
    }

    QRectF r(pos, size);
    qreal xoff = metrics.horizontalAdvance(QLatin1Char(' '));
    if (direction == Qt::LeftToRight)
        xoff = -xoff - size.width();
    r.translate(xoff, (metrics.height() / 2) - (size.height() / 2));

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool marker = blockFormat.marker() != QTextBlockFormat::MarkerType::NoMarker;
    if (selectionFormat) {
        painter->setPen(QPen(selectionFormat->foreground(), 0));
        if (!marker)
            painter->fillRect(r, selectionFormat->background());
    } else {
        QBrush foreground = charFormat.foreground();
        if (foreground == Qt::NoBrush)
            foreground = context.palette.text();
        painter->setPen(QPen(foreground, 0));
    }
    const QBrush brush = context.palette.brush(QPalette::Text);

    if (marker) {
        const int adjust = metrics.lineSpacing() / 6;
        r.adjust(-adjust, 0, -adjust, 0);
        const QRectF outer = r.adjusted(-adjust, -adjust, adjust, adjust);
        if (selectionFormat)
            painter->fillRect(outer, selectionFormat->background());
        if (blockFormat.marker() == QTextBlockFormat::MarkerType::Checked) {
            painter->setPen(QPen(painter->pen().color(), 2));
            painter->drawLine(r.topLeft(), r.bottomRight());
            painter->drawLine(r.topRight(), r.bottomLeft());
            painter->setPen(QPen(painter->pen().color(), 0));
        }
        painter->drawRect(outer);
    }

    switch (style) {
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman: {
        QTextLayout itemLayout(itemText, font, paintDevice());
        itemLayout.setCacheEnabled(true);
        QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setTextDirection(direction);
        itemLayout.setTextOption(option);
        itemLayout.beginLayout();
        QTextLine line = itemLayout.createLine();
        if (line.isValid())
            line.setLeadingIncluded(true);
        itemLayout.endLayout();
        itemLayout.draw(painter, QPointF(r.left(), pos.y()));
        break;
    }
    case QTextListFormat::ListSquare:
        if (!marker)
            painter->fillRect(r, brush);
        break;
    case QTextListFormat::ListCircle:
        if (!marker) {
            painter->setPen(QPen(brush, 0));
            painter->drawEllipse(r.translated(0.5, 0.5)); // pixel aligned, as Qt draws it
        }
        break;
    case QTextListFormat::ListDisc:
        if (!marker) {
            painter->setBrush(brush);
            painter->setPen(Qt::NoPen);
            painter->drawEllipse(r);
        }
        break;
    default:
        break;
    }
    painter->restore();
}
