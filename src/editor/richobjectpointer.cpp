/*
 * Handles the pointer over the links and pictures of an Editor through one event filter on both
 * the editor and its viewport: Ctrl key events arrive at the editor, while mouse, leave and
 * tool-tip events arrive at the viewport. Links and pictures are found only while the document is
 * saved as rich text; otherwise linkAt returns empty and imagePositionAt returns -1, so each
 * branch lets the editor handle the event as usual. The editImage callback does the picture
 * editing, after the picture has been selected.
 */
#include "editor/richobjectpointer.h"

#include "editor/editor.h"
#include "editor/links.h"
#include "widgets/messagebar.h"

#include <QAbstractTextDocumentLayout>
#include <QCursor>
#include <QDesktopServices>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QToolTip>
#include <QUrl>

RichObjectPointer::RichObjectPointer(Editor* target, std::function<void()> onEditImage)
    : QObject(target)
    , editor(target)
    , editImage(std::move(onEditImage))
{
    // The hand follows Ctrl without a button pressed.
    editor->viewport()->setMouseTracking(true);
    editor->viewport()->installEventFilter(this);
    editor->installEventFilter(this);
}

QString RichObjectPointer::linkAt(QPoint inViewport) const
{
    return editor->savedAsRichText() ? editor->anchorAt(inViewport) : QString();
}

int RichObjectPointer::imagePositionAt(QPoint inViewport) const
{
    if (!editor->savedAsRichText())
        return -1;
    // hitTest takes document coordinates, so the scroll values are added: a point at y 10 with the
    // view scrolled by 300 tests y 310.
    const QPointF inDocument =
        inViewport + QPoint(editor->horizontalScrollBar()->value(), editor->verticalScrollBar()->value());
    const QAbstractTextDocumentLayout* layout = editor->document()->documentLayout();
    // ExactHit gives -1 away from any character; the format must also be an image, because a hit
    // on text is not a picture.
    const int position = layout->hitTest(inDocument, Qt::ExactHit);
    if (position < 0 || !layout->formatAt(inDocument).isImageFormat())
        return -1;
    return position;
}

bool RichObjectPointer::selectImageAt(QPoint inViewport)
{
    const int position = imagePositionAt(inViewport);
    if (position < 0)
        return false;
    QTextCursor cursor(editor->document());
    cursor.setPosition(position);
    // A picture is one character, so this range selects exactly it and the callback finds it as
    // the current selection.
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    return true;
}

bool RichObjectPointer::follow(const QString& address)
{
    const QUrl url(address);
    // opensOnClick is tested again to pick the message: an address it allows that openUrl failed
    // on, or one it does not allow.
    if (NVKGlobal::opensOnClick(url) && QDesktopServices::openUrl(url))
        return true;
    editor->messageBar()->showMessage(
        NVKGlobal::opensOnClick(url)
            ? tr("No program opens \"%1\".").arg(address)
            : tr("Only web (http, https) and mail (mailto) addresses are opened: \"%1\" is not one.").arg(address),
        MessageBar::Kind::Warning);
    return false;
}

void RichObjectPointer::addEntries(QMenu* menu, QPoint inViewport)
{
    if (imagePositionAt(inViewport) < 0)
        return;
    // On an empty menu this is null, and inserting before null appends, so the entry comes first
    // or stands alone.
    QAction* first = menu->actions().value(0);
    auto* properties = new QAction(tr("Picture properties…"), menu);
    properties->setObjectName(QStringLiteral("imagePropertiesEntry"));
    connect(properties, &QAction::triggered, this, [this, inViewport] {
        if (selectImageAt(inViewport))
            editImage();
    });
    menu->insertAction(first, properties);
    menu->insertSeparator(first);
}

void RichObjectPointer::showHand(bool ctrlHeld, QPoint inViewport)
{
    const bool hand = ctrlHeld && !linkAt(inViewport).isEmpty();
    // handShown spares setting the viewport cursor again on every mouse move.
    if (hand == handShown)
        return;
    handShown = hand;
    editor->viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

bool RichObjectPointer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor) {
        const auto type = event->type();
        if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control)
            showHand(type == QEvent::KeyPress, editor->viewport()->mapFromGlobal(QCursor::pos()));
        // Editor events are only watched, never consumed.
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        showHand(mouse->modifiers() & Qt::ControlModifier, mouse->position().toPoint());
        break;
    }
    case QEvent::Leave:
        // The point is never read here, because linkAt is not reached while ctrlHeld is false.
        showHand(false, {});
        break;
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString address = linkAt(help->pos());
        if (address.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), address, editor->viewport());
        // The tool-tip event is consumed in both cases, so it goes no further.
        return true;
    }
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !(mouse->modifiers() & Qt::ControlModifier))
            break;
        const QString address = linkAt(mouse->position().toPoint());
        if (address.isEmpty())
            break;
        follow(address);
        // Consuming the press keeps the editor from also handling it under the followed link.
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && selectImageAt(mouse->position().toPoint())) {
            editImage();
            // Consumed so the editor does not also act on the double-click once the picture is
            // selected.
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}
