#pragma once

#include "layout/heightindex.h"

#include <QAbstractTextDocumentLayout>
#include <QBasicTimer>
#include <QHash>
#include <QRectF>
#include <QTextBlock>

class QTextBlockFormat;

// A document layout for flowing text that keeps editing fast at any document size. Every block's
// QTextLayout stays at y = 0 and its vertical place lives in a HeightIndex, so an edit never moves the
// later blocks; blocks not yet shown carry an estimated height and are laid out when drawn or asked
// for. Lines, margins, lists, rules and drawing follow Qt's QTextDocumentLayout, so both give the same
// rectangles and pixels. Documents with tables, child frames or floating objects go back to Qt's layout.
class FastDocumentLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT
    Q_PROPERTY(int cursorWidth READ cursorWidth WRITE setCursorWidth)
    Q_PROPERTY(bool contentHasAlignment READ contentHasAlignment)

public:
    explicit FastDocumentLayout(QTextDocument* document);

    // Gives the document this layout, or Qt's own when its content needs it (see canLayout());
    // the paint device is the editor's viewport.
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

    bool layoutEnabled() const;
    void rebuild();
    void fallBackToQtLayout();
    void scheduleSizeReport();
    void reportSize();

    // Geometry of the root frame, in 1/64 pixel.
    void updateFrameGeometry();
    qint32 collapsedMargin(const QTextBlock& block, const QTextBlock& previous) const;
    const BlockMetrics& blockMetrics(const QTextBlockFormat& format, int formatIndex) const;
    const FontMetrics& fontMetrics(const QTextBlock& block) const;
    HeightIndex::Record estimate(const QTextBlock& block, qint32 margin) const;
    // Lays the block's lines out as Qt does (relative to y = 0) and returns its record.
    HeightIndex::Record layoutBlock(const QTextBlock& block, qint32 margin) const;
    // Lays the block out if its height is still an estimate; true when its extent changed.
    bool ensureLaidOut(const QTextBlock& block) const;
    qint32 blockIndent(const QTextBlockFormat& format) const;
    qreal deviceScale() const;

    qreal blockTop(int blockNumber) const;
    void drawBlock(QPainter* painter, const PaintContext& context, const QTextBlock& block, qreal top,
                   const QRectF& frameClip) const;
    void drawListItem(QPainter* painter, const PaintContext& context, const QTextBlock& block, qreal top,
                      const QTextCharFormat* selectionFormat) const;
    void drawFrameDecoration(QPainter* painter, const QRectF& rect) const;

    mutable HeightIndex index;
    mutable QHash<int, BlockMetrics> blockCache;
    mutable QHash<int, FontMetrics> fontCache;
    mutable bool hasAlignment = false;
    mutable bool sizeReportPending = false;
    QBasicTimer sizeTimer;
    QSizeF reportedSize;
    int caretWidth = 1;
    bool fallbackPending = false;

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
