#include "mainwindow/documentstatusbar.h"

#include "editor/columns.h"
#include "document/documentformat.h"
#include "editor/editor.h"
#include "io/paths.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTextBlock>
#include <QTimer>

namespace {

QString encodingName(TextFormat::Encoding encoding)
{
    switch (encoding) {
    case TextFormat::Encoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextFormat::Encoding::Utf8Bom:
        return DocumentStatusBar::tr("UTF-8 with BOM");
    case TextFormat::Encoding::Utf16LE:
        return QStringLiteral("UTF-16 LE");
    case TextFormat::Encoding::Utf16BE:
        return QStringLiteral("UTF-16 BE");
    case TextFormat::Encoding::Utf32LE:
        return QStringLiteral("UTF-32 LE");
    case TextFormat::Encoding::Utf32BE:
        return QStringLiteral("UTF-32 BE");
    case TextFormat::Encoding::Latin1:
        return QStringLiteral("Latin-1");
    }
    return QString();
}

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
    addPermanentWidget(format);
    addPermanentWidget(kind);
}

void DocumentStatusBar::showEditor(Editor* newEditor)
{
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
    // A new document is saved as rich text when the option says so.
    const bool rich = editor->file ? editor->documentModel()->savesAsRichText()
                                   : Editor::saveAsRichTextByDefault && Editor::saveAsRichTextByDefault->isChecked();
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
    if (positionUpdatePending)
        return;
    positionUpdatePending = true;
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
    const int length = span <= exactSelectionLimit ? NVKGlobal::visibleLength(cursor.selectedText()) : span;
    selection->setText(tr("Selected characters: %1").arg(length));
}
