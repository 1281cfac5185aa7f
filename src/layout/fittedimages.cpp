/*
 * Sizes and draws a document's pictures for a layout: intrinsicSize starts from the size Qt's own
 * image handler would give (qtSize) and, when that is wider than a line of the picture's
 * paragraph, shrinks it to the line keeping its proportions; drawObject paints the picture into
 * whatever rectangle the layout then hands it. Lengths from formats count for a 96 dpi screen and
 * are scaled by the layout's paint device. installOn registers a handler once per layout.
 */
#include "layout/fittedimages.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QUrl>
#include <QVariant>

#include <cmath>

namespace {

// Formats give lengths for a screen of this resolution; device lengths are that times logicalDpiY
// / 96, so 144 dpi gives 1.5.
constexpr qreal defaultDpi = 96;

// Size in device-independent pixels: a 200x100 pixmap with pixel ratio 2 counts as 100x50; a
// resource that is neither pixmap nor image gives an empty size.
QSizeF pictureSize(QTextDocument* document, const QTextImageFormat& format)
{
    const QVariant resource = document->resource(QTextDocument::ImageResource, QUrl(format.name()));
    if (resource.typeId() == QMetaType::QPixmap) {
        const QPixmap pixmap = resource.value<QPixmap>();
        return QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
    }
    if (resource.typeId() == QMetaType::QImage) {
        const QImage image = resource.value<QImage>();
        return QSizeF(image.size()) / image.devicePixelRatio();
    }
    return {};
}

// The size Qt's layout gives a picture (QTextImageHandler): the format's width and height, one
// of them from the other by the picture's proportions, or the picture's own size.
QSizeF qtSize(QTextDocument* document, const QTextImageFormat& format)
{
    const bool hasWidth = format.hasProperty(QTextFormat::ImageWidth);
    const bool hasHeight = format.hasProperty(QTextFormat::ImageHeight);
    // width() and height() read 0 for an unset property, so the unset side is filled in below.
    QSizeF size(qRound(format.width()), qRound(format.height()));
    // Found once: for a data: address, the look-up parses the whole address.
    const QSizeF own = pictureSize(document, format);
    if (!hasWidth || !hasHeight) {
        const int ownWidth = int(own.width());
        const int ownHeight = int(own.height());
        // Example: height 50 set, picture 200x100: width round(50 * 200 / 100) = 100. A picture
        // with no height keeps its own width instead of dividing by zero.
        if (!hasWidth)
            size.setWidth(hasHeight && ownHeight > 0 ? qRound(size.height() * (ownWidth / qreal(ownHeight)))
                                                     : ownWidth);
        if (!hasHeight)
            size.setHeight(hasWidth && ownWidth > 0 ? qRound(size.width() * (ownHeight / qreal(ownWidth))) : ownHeight);
    }
    const QPaintDevice* device = document->documentLayout()->paintDevice();
    // A picture the document does not hold keeps the format's size unscaled.
    if (device && !own.isEmpty())
        size *= device->logicalDpiY() / defaultDpi;
    return size;
}

// The width a line of the picture's paragraph has, in device pixels; 0 when lines are not wrapped.
qreal lineWidth(QTextDocument* document, int position)
{
    const qreal page = document->pageSize().width();
    // No page width means lines do not wrap, so nothing is fitted.
    if (page <= 0)
        return 0;
    const QPaintDevice* device = document->documentLayout()->paintDevice();
    const qreal scale = device ? device->logicalDpiY() / defaultDpi : 1;
    const QTextBlock block = document->findBlock(position);
    const QTextBlockFormat format = block.blockFormat();
    qreal indents = format.leftMargin() + format.rightMargin() + std::max<qreal>(format.textIndent(), 0) +
                    format.indent() * document->indentWidth();
    // A list's indent adds to the block's own; a negative first-line indent gives no extra room.
    if (const QTextList* list = block.textList())
        indents += list->format().indent() * document->indentWidth();
    const QTextFrameFormat root = document->rootFrame()->frameFormat();
    indents += root.leftMargin() + root.rightMargin() + 2 * (root.border() + root.padding());
    // Margins are 96 dpi lengths and are scaled; the page width is already in device pixels.
    // Example: page 800, indents 100 at 144 dpi: 800 - 150 = 650. At least 1, so a crowded
    // paragraph never yields zero or a negative width.
    return std::max<qreal>(page - indents * scale, 1);
}

} // namespace

void FittedImages::installOn(QAbstractTextDocumentLayout* layout)
{
    // Calling again keeps the handler already registered; a new one is parented to layout, which
    // owns it.
    if (!dynamic_cast<FittedImages*>(layout->handlerForObject(QTextFormat::ImageObject)))
        layout->registerHandler(QTextFormat::ImageObject, new FittedImages(layout));
}

QSizeF FittedImages::intrinsicSize(QTextDocument* document, int position, const QTextFormat& format)
{
    const QSizeF size = qtSize(document, format.toImageFormat());
    const qreal room = lineWidth(document, position);
    // Unwrapped lines, a picture that fits, or a zero-width one keep Qt's size. Example: 1200x600
    // with room 650.5 gives floor(650.5) = 650 by floor(600 * 650.5 / 1200) = 325.
    if (room <= 0 || size.width() <= room || size.width() <= 0)
        return size;
    return QSizeF(std::floor(room), std::floor(size.height() * room / size.width()));
}

void FittedImages::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                              const QTextFormat& format)
{
    // As the document holds it: a pixmap in the GUI thread, an image elsewhere.
    const QVariant picture = document->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()));
    // Smooth scaling for this picture only; the saved hints are restored afterwards so later
    // drawing is unaffected.
    const QPainter::RenderHints hints = painter->renderHints();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Any other resource type draws nothing.
    if (picture.typeId() == QMetaType::QPixmap)
        painter->drawPixmap(rect, picture.value<QPixmap>(), QRectF());
    else if (picture.typeId() == QMetaType::QImage)
        painter->drawImage(rect, picture.value<QImage>());
    painter->setRenderHints(hints);
}
