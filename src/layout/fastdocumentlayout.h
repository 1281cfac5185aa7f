#pragma once

#include "layout/heightindex.h"
#include "layout/longblockcache.h"

#include <QAbstractTextDocumentLayout>
#include <QBasicTimer>
#include <QHash>
#include <QFont>
#include <QRectF>
#include <QTextBlock>
#include <QTextFormat>
#include <QTextOption>
#include <QUrl>

class QTextBlockFormat;

// A document layout for flowing text that keeps editing fast at any document size. Every block's
// QTextLayout stays at y = 0 and its vertical place lives in a HeightIndex, so an edit never moves the
// later blocks; blocks not yet shown carry an estimated height and are laid out when drawn or asked
// for. Lines, margins, lists, rules and drawing follow Qt's QTextDocumentLayout, so both give the same
// rectangles and pixels. Documents with tables, child frames or floating objects go back to Qt's layout,
// and come back to this one when an edit takes the last of them away.
// The design, and how the tests hold it to Qt's layout: src/layout/README.md.
class FastDocumentLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT
    Q_PROPERTY(int cursorWidth READ cursorWidth WRITE setCursorWidth)
    Q_PROPERTY(bool contentHasAlignment READ contentHasAlignment)

public:
    explicit FastDocumentLayout(QTextDocument* document);

    // Gives the document this layout, or Qt's own when its content needs it (see canLayout());
    // the paint device is what the editor measures with: its viewport, or a zoom device.
    static void install(QTextDocument* document, QPaintDevice* device);
    // False for content only Qt's layout handles: tables, child frames, floating objects.
    static bool canLayout(const QTextDocument* document);

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

    int cursorWidth() const { return caretWidth; }
    void setCursorWidth(int width);
    bool contentHasAlignment() const { return hasAlignment; }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // What a block format means for the layout, cached by format index.
    struct BlockMetrics {
        qreal topMargin = 0;
        qreal bottomMargin = 0;
        qint32 horizontal = 0; // left and right margins and indent, 1/64 pixel
        bool aligned = false;
    };
    // Line metrics of a character format, for estimates.
    struct FontMetrics {
        qint32 lineHeight = 0; // advance between lines
        qint32 lastLine = 0;   // height of a block's last line
        qreal averageWidth = 0;
    };

    // What besides the blocks decides estimates and line layouts; a document-wide call that leaves
    // it unchanged (the page size set again to the same size) needs no new estimates.
    struct Settings {
        QSizeF pageSize;
        QFont font;
        QTextOption option;
        QUrl baseUrl;
        qreal indentWidth = 0;
        QTextFrameFormat frame;
        const QPaintDevice* device = nullptr;
        int dpi = 0;
        bool operator==(const Settings& other) const;
    };
    Settings currentSettings() const;

    bool layoutEnabled() const;
    // Reads every block and estimates it: after a change of content that spans the document.
    void rebuild();
    // Estimates every block again from the records alone: after a change of width or of a
    // document-wide setting, when the blocks are the ones the index already describes.
    void reestimate();
    void fallBackToQtLayout();
    // While Qt's layout is the document's: this one back as soon as an edit (the last table
    // deleted, its insertion undone) leaves content it handles.
    static void comeBackWhenPossible(QTextDocument* document);
    void scheduleSizeReport();
    void reportSize();

    // Geometry of the root frame, in 1/64 pixel.
    void updateFrameGeometry();
    qint32 collapsedMargin(const QTextBlock& block, const QTextBlock& previous) const;
    // The space between a block and the block above it (previousFormat -1: none).
    qint32 collapsedMargin(bool visible, int blockFormat, int previousFormat) const;
    qint32 collapsedMargin(bool visible, int blockFormat, int previousFormat, qreal scale) const;
    // Consecutive blocks mostly share their formats: the last one asked for is answered inline.
    BlockMetrics blockMetrics(int formatIndex) const
    {
        return formatIndex == lastBlockFormat ? lastBlockMetrics : findBlockMetrics(formatIndex);
    }
    FontMetrics fontMetrics(int charFormatIndex) const
    {
        return charFormatIndex == lastCharFormat ? lastFontMetrics : findFontMetrics(charFormatIndex);
    }
    BlockMetrics findBlockMetrics(int formatIndex) const;
    FontMetrics findFontMetrics(int charFormatIndex) const;
    void clearMetrics();
    // A record holding what the estimate needs from the block: length, formats, visibility.
    static HeightIndex::Record describe(const QTextBlock& block);
    // The same, with the character format given when it is known (-1: read from the block).
    static HeightIndex::Record describe(const QTextBlock& block, int sharedCharFormat);
    // A character format whose line metrics every character format of the document shares, or -1:
    // while there is one, estimates need no block's own format, which is slow to look up.
    int sharedCharFormat() const;
    // Sets the record's height to an estimate made from its length and formats.
    void estimate(HeightIndex::Record* record, const BlockMetrics& format) const;
    // Lays the block's lines out as Qt does (relative to y = 0) and returns its record.
    HeightIndex::Record layoutBlock(const QTextBlock& block, qint32 margin) const;
    // Lays the block out if its height is still an estimate; true when its extent changed.
    bool ensureLaidOut(const QTextBlock& block) const;
    qint32 blockIndent(const QTextBlockFormat& format) const;
    // Multiplies lengths given for a 96 dpi screen (margins, indents) to the paint device's pixels.
    qreal deviceScale() const;

    // Lays out the blocks that a view at the top or at the end shows.
    void layOutEnds();
    void layOutUnlessLong(const QTextBlock& block) const;
    // Asks for a repaint from the block down: a block laid out late moved the ones below it.
    void repaintFrom(int blockNumber) const;
    qreal blockTop(int blockNumber) const;
    void drawBlock(QPainter* painter, const PaintContext& context, const QTextBlock& block, qreal top,
                   const QRectF& frameClip) const;
    void drawListItem(QPainter* painter, const PaintContext& context, const QTextBlock& block, qreal top,
                      const QTextCharFormat* selectionFormat) const;
    void drawFrameDecoration(QPainter* painter, const QRectF& rect) const;

    mutable HeightIndex index;
    mutable LongBlockCache longBlocks;
    mutable QHash<int, BlockMetrics> blockCache;
    mutable QHash<int, FontMetrics> fontCache;
    mutable int lastBlockFormat = -1;
    mutable BlockMetrics lastBlockMetrics;
    mutable int lastCharFormat = -1;
    mutable FontMetrics lastFontMetrics;
    mutable int checkedFormats = -1; // the document's number of formats when sameFontFormat was found
    mutable int sameFontFormat = -1; // what sharedCharFormat() answers
    Settings settings;               // as the index was last estimated with
    bool contentsSeen = false;       // the document reported a change of content since the last documentChanged()
    mutable bool hasAlignment = false;
    QBasicTimer sizeTimer;
    QSizeF reportedSize;
    int caretWidth = 1;
    bool fallbackPending = false;
    bool beforeFirstPaint = true; // of the document's current content: long blocks wait for it

    // Root frame geometry, 1/64 pixel.
    qint32 leftEdge = 0;   // left margin + border + padding
    qint32 topEdge = 0;    // top margin + border + padding
    qint32 bottomEdge = 0; // bottom margin + border + padding
    qint32 contentsWidth = 0;
    qint32 marginWidth = 0; // both sides: margins, borders, paddings
    qint32 frameLeftMargin = 0;
    qint32 frameRightMargin = 0;
    qint32 frameTopMargin = 0;
    qint32 frameBorder = 0;
};
