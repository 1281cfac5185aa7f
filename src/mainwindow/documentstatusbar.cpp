/*
 * Keeps four status bar labels in step with one editor: line and column, selection length,
 * encoding with line ends, and plain or rich text. showEditor cuts the connections made for the
 * previous editor, wires the new editor's cursor and selection signals to a deferred position
 * update and its document's file signals to refreshFormat, then fills every field at once. The
 * cursor and selection signals of one edit are merged into a single updatePosition on the next
 * event-loop turn. A left click on the encoding label becomes encodingMenuRequested.
 */
#include "mainwindow/documentstatusbar.h"

#include "editor/columns.h"
#include "document/documentformat.h"
#include "document/textencodings.h"
#include "editor/editor.h"
#include "io/paths.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTimer>

namespace {

// Each field has no parent until addWidget or addPermanentWidget takes it, and six pixels of
// margin keep neighbouring texts apart.
QLabel* field(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setContentsMargins(6, 0, 6, 0);
    return label;
}

} // namespace

DocumentStatusBar::DocumentStatusBar(QWidget* parent)
    : QStatusBar(parent)
    , position(field("statusPosition"))
    , selection(field("statusSelection"))
    , format(field("statusFormat"))
    , kind(field("statusKind"))
{
    setObjectName(QStringLiteral("statusBar"));
    setSizeGripEnabled(false);
    addWidget(position);
    addWidget(selection);
    // Permanent widgets sit at the right and stay visible while a temporary message covers the
    // left ones.
    addPermanentWidget(format);
    addPermanentWidget(kind);
    format->setCursor(Qt::PointingHandCursor);
    format->setToolTip(tr("Reopen or save with another encoding"));
    // A QLabel has no click signal, so the bar watches the label's mouse events itself.
    format->installEventFilter(this);
}

bool DocumentStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    // With no editor a click passes through, so the menu never opens over empty fields.
    if (watched == format && event->type() == QEvent::MouseButtonRelease && editor) {
        const auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() == Qt::LeftButton) {
            emit encodingMenuRequested(click->globalPosition().toPoint());
            return true;
        }
    }
    return QStatusBar::eventFilter(watched, event);
}

void DocumentStatusBar::showEditor(Editor* newEditor)
{
    // The earlier editor's connections are cut first, so it can no longer change the fields once
    // another editor is shown.
    for (const QMetaObject::Connection& connection : std::as_const(wiring))
        QObject::disconnect(connection);
    wiring.clear();
    editor = newEditor;
    if (editor) {
        const Document* document = editor->documentModel();
        // A keystroke moves the cursor and changes the selection: one update covers both.
        wiring << connect(editor, &QTextEdit::cursorPositionChanged, this, &DocumentStatusBar::schedulePositionUpdate)
               << connect(editor, &QTextEdit::selectionChanged, this, &DocumentStatusBar::schedulePositionUpdate)
               // What the file is (its format, its encoding) changes as it is read, written or renamed.
               << connect(document, &Document::pathChanged, this, &DocumentStatusBar::refreshFormat)
               << connect(document, &Document::opened, this, &DocumentStatusBar::refreshFormat)
               << connect(document, &Document::saved, this, &DocumentStatusBar::refreshFormat)
               << connect(document, &Document::reloaded, this, &DocumentStatusBar::refreshFormat)
               << connect(document, &Document::renamed, this, &DocumentStatusBar::refreshFormat)
               << connect(document, &Document::modifiedChanged, this, &DocumentStatusBar::refreshFormat);
    }
    // Filled at once rather than on the first signal, so the fields match the new editor, or are
    // empty for null, immediately.
    updatePosition();
    refreshFormat();
}

void DocumentStatusBar::refreshFormat()
{
    if (!editor) {
        format->clear();
        kind->clear();
        return;
    }
    const bool rich = editor->savedAsRichText();
    kind->setText(rich ? tr("Rich text") : tr("Plain text"));
    // Rich text is stored as UTF-8 HTML, whose line ends mean nothing to the reader.
    const TextFormat& stored = editor->textFormat;
    // Mixed line ends keep their own on untouched lines; new lines take the most frequent kind.
    const QString lineEnds = stored.lineEnds ? tr("mixed line ends, mostly %1").arg(lineEndName(stored.lineEnd))
                                             : lineEndName(stored.lineEnd);
    format->setText(rich ? QStringLiteral("UTF-8")
                         : encodingName(stored.encoding) + QStringLiteral(" \u00b7 ") + lineEnds);
}

void DocumentStatusBar::schedulePositionUpdate()
{
    // While a zero-delay call is already queued, further signals add nothing.
    if (positionUpdatePending)
        return;
    positionUpdatePending = true;
    // With this as the context object, the queued call is dropped if the bar is destroyed first.
    QTimer::singleShot(0, this, [this] {
        positionUpdatePending = false;
        updatePosition();
    });
}

void DocumentStatusBar::updatePosition()
{
    if (!editor) {
        position->clear();
        selection->clear();
        return;
    }
    const QTextCursor cursor = editor->textCursor();
    const QTextBlock block = cursor.block();
    position->setText(tr("Line %1, column %2")
                          .arg(block.blockNumber() + 1)
                          .arg(NVKGlobal::visibleColumn(block.text(), cursor.positionInBlock())));
    const int span = cursor.selectionEnd() - cursor.selectionStart();
    if (span == 0) {
        selection->clear();
        return;
    }
    // Up to exactSelectionLimit (1,048,576 positions) the selected text is copied and measured; a
    // larger span is shown as its raw position count, which skips that copy.
    const int length = span <= exactSelectionLimit ? NVKGlobal::visibleLength(cursor.selectedText()) : span;
    selection->setText(tr("Selected characters: %1").arg(length));
}
