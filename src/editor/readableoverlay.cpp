#include "editor/readableoverlay.h"

#include "layout/fastdocumentlayout.h"
#include "layout/readablecolors.h"

#include <QEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

ReadableOverlay::ReadableOverlay(QTextEdit* editor)
    : QObject(editor)
    , editor(editor)
{
    pending.setSingleShot(true);
    pending.setInterval(0);
    connect(&pending, &QTimer::timeout, this, &ReadableOverlay::refresh);
    connect(editor->verticalScrollBar(), &QScrollBar::valueChanged, this, &ReadableOverlay::schedule);
    connect(editor->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ReadableOverlay::schedule);
    connect(editor, &QTextEdit::textChanged, this, &ReadableOverlay::schedule);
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
        const QTextBlock first = editor->cursorForPosition(view.topLeft()).block();
        const QTextBlock last = editor->cursorForPosition(view.bottomRight()).block();
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            for (const QTextLayout::FormatRange& range : ReadableColors::textOnBackgrounds(block, text)) {
                QTextEdit::ExtraSelection selection;
                selection.cursor = QTextCursor(editor->document());
                selection.cursor.setPosition(block.position() + range.start);
                selection.cursor.setPosition(block.position() + range.start + range.length, QTextCursor::KeepAnchor);
                selection.format = range.format;
                selections.append(selection);
            }
            if (block == last)
                break;
        }
    }
    if (selections.isEmpty() && editor->extraSelections().isEmpty())
        return; // nothing to repaint
    editor->setExtraSelections(selections);
}
