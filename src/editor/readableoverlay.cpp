/*
 * Keeps a QTextEdit that Qt's own layout draws readable. The constructor connects the scroll bars,
 * text changes and widget events to schedule(), which restarts a single-shot zero-interval timer,
 * so a burst of them ends in one refresh() per turn of the event loop. refresh() turns the colour
 * ranges that ReadableColors finds in the visible blocks into extra selections. paintRules() is
 * called from outside, after the editor paints, to draw horizontal bars again. Both do nothing
 * when the document uses FastDocumentLayout.
 */
#include "editor/readableoverlay.h"

#include "layout/fastdocumentlayout.h"
#include "layout/readablecolors.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

ReadableOverlay::ReadableOverlay(QTextEdit* target)
    : QObject(target)
    , editor(target)
{
    pending.setSingleShot(true);
    pending.setInterval(0);
    connect(&pending, &QTimer::timeout, this, &ReadableOverlay::refresh);
    connect(editor->verticalScrollBar(), &QScrollBar::valueChanged, this, &ReadableOverlay::schedule);
    connect(editor->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ReadableOverlay::schedule);
    connect(editor, &QTextEdit::textChanged, this, &ReadableOverlay::schedule);
    // Both the viewport and the editor are watched, since resize and show events reach each of
    // them separately.
    editor->viewport()->installEventFilter(this);
    editor->installEventFilter(this);
}

bool ReadableOverlay::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::Resize:
    case QEvent::Show:
        schedule();
        break;
    default:
        break;
    }
    // The filter only observes: the base class lets every event go on to its target.
    return QObject::eventFilter(watched, event);
}

void ReadableOverlay::schedule()
{
    pending.start();
}

void ReadableOverlay::refresh()
{
    QList<QTextEdit::ExtraSelection> selections;
    // The program's own layout gives the colours while drawing.
    if (!qobject_cast<FastDocumentLayout*>(editor->document()->documentLayout())) {
        const QColor text = editor->palette().color(QPalette::Text);
        const QRect view = editor->viewport()->rect();
        // The blocks under the viewport's two corners bound the walk; cursorForPosition takes
        // viewport points, so the scroll offset is already counted.
        const QTextBlock first = editor->cursorForPosition(view.topLeft()).block();
        const QTextBlock last = editor->cursorForPosition(view.bottomRight()).block();
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            for (const QTextLayout::FormatRange& range : ReadableColors::textOnBackgrounds(block, text)) {
                QTextEdit::ExtraSelection selection;
                selection.cursor = QTextCursor(editor->document());
                // range.start counts from the block's start; adding the block's position makes it
                // a document position, and the selection spans range.length characters.
                selection.cursor.setPosition(block.position() + range.start);
                selection.cursor.setPosition(block.position() + range.start + range.length, QTextCursor::KeepAnchor);
                selection.format = range.format;
                selections.append(selection);
            }
            if (block == last)
                break;
        }
    }
    // When selections were set before, this still clears them, so colours go away once their
    // background does.
    if (selections.isEmpty() && editor->extraSelections().isEmpty())
        return; // nothing to repaint
    editor->setExtraSelections(selections);
}

QPalette ReadableOverlay::paintPalette() const
{
    QPalette palette = editor->palette();
    // Under a style sheet that paints the editor's background, the palette Qt paints the document
    // with takes its Dark from that background, darkened by half, whatever the widget's palette says.
    if (!qApp->styleSheet().isEmpty() || !editor->styleSheet().isEmpty())
        palette.setColor(QPalette::Dark, palette.color(QPalette::Base).darker(150));
    return palette;
}

void ReadableOverlay::paintRules(const QRegion& region) const
{
    QAbstractTextDocumentLayout* layout = editor->document()->documentLayout();
    if (qobject_cast<FastDocumentLayout*>(layout))
        return;
    const QPalette palette = paintPalette();
    const QColor readable = ReadableColors::ruleColor(palette);
    if (readable == palette.color(QPalette::Dark))
        return; // Qt's own colour already stands out
    const QRect view = editor->viewport()->rect();
    // Block rectangles are in document coordinates; translating by minus the scroll values puts
    // them where the viewport shows them.
    const QPoint scrolled(editor->horizontalScrollBar()->value(), editor->verticalScrollBar()->value());
    const QTextBlock first = editor->cursorForPosition(view.topLeft()).block();
    const QTextBlock last = editor->cursorForPosition(view.bottomRight()).block();
    QPainter painter(editor->viewport());
    // The clip keeps the bars inside the area the editor has just repainted.
    painter.setClipRegion(region);
    painter.translate(-scrolled);
    painter.setPen(readable);
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        // A bar with a colour of its own is drawn in it, as the document asks.
        if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) &&
            !format.hasProperty(QTextFormat::BackgroundBrush)) {
            // Where Qt's layout draws it: under the block, or through the middle of an empty one.
            QRectF r = block.layout()->boundingRect();
            r.translate(layout->blockBoundingRect(block).topLeft());
            // A percentage width resolves against the block's layout width, and a fixed one is
            // used as it is: 50% of 400 gives 200, drawn from middle − 100 to middle + 100.
            const qreal width = format.lengthProperty(QTextFormat::BlockTrailingHorizontalRulerWidth).value(r.width());
            // A length of 1 is only the block's closing separator, which means an empty paragraph.
            const qreal y = block.length() == 1 ? r.top() + r.height() / 2 : r.bottom();
            const qreal middle = r.left() + r.width() / 2;
            painter.drawLine(QLineF(middle - width / 2, y, middle + width / 2, y));
        }
        if (block == last)
            break;
    }
}
