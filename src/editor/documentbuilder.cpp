#include "editor/documentbuilder.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Plain text goes in by slices of about this many characters, ending at a line end: the build can
// stop between two of them, and says how far it is.
constexpr qsizetype sliceLength = qsizetype(1) << 20;

bool stopped(const BuildProgress* progress)
{
    return progress && progress->cancelled.load(std::memory_order_relaxed);
}

// As QTextEdit::setPlainText does: the text in the cursor's format, one block a line (the first
// block keeps the document's own format).
bool insertPlainText(QTextDocument* document, const QString& text, const QTextCharFormat& format,
                     BuildProgress* progress)
{
    QTextCursor cursor(document);
    qsizetype from = 0;
    while (from < text.size()) {
        if (stopped(progress))
            return false;
        qsizetype end = from + sliceLength;
        if (end >= text.size()) {
            end = text.size();
        } else {
            const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), end);
            end = lineEnd < 0 ? text.size() : lineEnd + 1;
        }
        cursor.insertText(text.mid(from, end - from), format);
        from = end;
        if (progress)
            progress->permille.store(int(from * 1000 / text.size()), std::memory_order_relaxed);
    }
    return true;
}

} // namespace

DocumentSettings DocumentSettings::of(const QTextEdit& editor)
{
    const QTextDocument* document = editor.document();
    DocumentSettings settings;
    settings.font = document->defaultFont();
    settings.option = document->defaultTextOption();
    settings.styleSheet = document->defaultStyleSheet();
    settings.documentMargin = document->documentMargin();
    settings.indentWidth = document->indentWidth();
    settings.charFormat = editor.textCursor().charFormat();
    return settings;
}

BuiltDocument buildDocument(QByteArray bytes, bool rich, const DocumentSettings& settings, BuildProgress* progress)
{
    BuiltDocument built;
    const QString text = decodeDocument(bytes, &built.format);
    bytes = QByteArray();
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(settings.font);
    document->setDefaultTextOption(settings.option);
    document->setDefaultStyleSheet(settings.styleSheet);
    document->setDocumentMargin(settings.documentMargin);
    document->setIndentWidth(settings.indentWidth);
    if (rich) {
        document->setHtml(text);
    } else if (!insertPlainText(document.get(), text, settings.charFormat, progress)) {
        return {};
    }
    if (stopped(progress))
        return {};
    document->setUndoRedoEnabled(true);
    document->setModified(false);
    built.document = std::move(document);
    return built;
}
