#pragma once

#include <QObject>
#include <QTextObjectInterface>

class QAbstractTextDocumentLayout;

// Draws the pictures of a document as Qt's own layout does (the size its format gives, the
// height following the width, scaled by the device's resolution), except that a picture wider
// than the page is drawn scaled down to the page's width, never cut. Only the drawing changes:
// the document keeps the width the user gave.
class FittedImages : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    // Makes layout draw the document's pictures so; the handler belongs to layout.
    static void installOn(QAbstractTextDocumentLayout* layout);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

private:
    using QObject::QObject;
};
