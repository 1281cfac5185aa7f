#include "document/documentbuilder.h"

#include "document/guardedtextdocument.h"
#include "layout/longlineformat.h"

#include <QTextCursor>
#include <QTextDocument>

#include <utility>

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

// An empty document with the editor's settings; no undo history is kept while it is built.
std::unique_ptr<QTextDocument> emptyDocument(const DocumentSettings& settings)
{
    std::unique_ptr<QTextDocument> document = std::make_unique<GuardedTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(settings.font);
    document->setDefaultTextOption(settings.option);
    document->setDefaultStyleSheet(settings.styleSheet);
    document->setDocumentMargin(settings.documentMargin);
    document->setIndentWidth(settings.indentWidth);
    return document;
}

// The built document as a loaded one starts: undo history empty and enabled, not modified.
void finishDocument(QTextDocument* document)
{
    document->setUndoRedoEnabled(true);
    document->setModified(false);
}

} // namespace

DocumentSettings DocumentSettings::of(const QTextDocument& document, const QTextCharFormat& typingFormat)
{
    DocumentSettings settings;
    settings.font = document.defaultFont();
    settings.option = document.defaultTextOption();
    settings.styleSheet = document.defaultStyleSheet();
    settings.documentMargin = document.documentMargin();
    settings.indentWidth = document.indentWidth();
    settings.charFormat = typingFormat;
    return settings;
}

BuiltDocument buildDocument(QByteArray bytes, bool rich, const DocumentSettings& settings, BuildProgress* progress)
{
    BuiltDocument built;
    const QString text = decodeDocument(bytes, &built.format);
    bytes = QByteArray();
    std::unique_ptr<QTextDocument> document = emptyDocument(settings);
    if (rich) {
        document->setHtml(text);
    } else if (!insertPlainText(document.get(), text, settings.charFormat, progress)) {
        return {};
    } else if (LongLineFormat::hasLongLine(text)) {
        built.longestLine = LongLineFormat::apply(document.get());
    }
    if (stopped(progress))
        return {};
    finishDocument(document.get());
    built.document = std::move(document);
    return built;
}

PlainTextBuilder::PlainTextBuilder(const DocumentSettings& settings)
    : document(emptyDocument(settings))
    , cursor(document.get())
    , charFormat(settings.charFormat)
    // As decodeDocument reads UTF-8: a mark inside the text is a character.
    , decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom)
{
}

PlainTextBuilder::~PlainTextBuilder() = default;

bool PlainTextBuilder::add(QByteArrayView bytes)
{
    if (failed)
        return false;
    if (startUnknown) {
        // A mark makes the file UTF-8 with a mark, which decodeDocument reads.
        static const QByteArray mark("\xEF\xBB\xBF");
        partial.append(bytes);
        if (partial.size() < mark.size() && mark.startsWith(partial))
            return true; // too few bytes to tell yet
        startUnknown = false;
        if (partial.startsWith(mark)) {
            failed = true;
            return false;
        }
        const QByteArray start = std::exchange(partial, QByteArray());
        return add(start);
    }
    // Only whole lines are decoded: a line end is never inside a UTF-8 sequence.
    const qsizetype lastLineEnd = bytes.lastIndexOf('\n');
    if (lastLineEnd < 0) {
        partial.append(bytes);
        return true;
    }
    if (partial.isEmpty()) {
        if (!insert(bytes.first(lastLineEnd + 1)))
            return false;
    } else {
        partial.append(bytes.first(lastLineEnd + 1));
        if (!insert(partial))
            return false;
        partial.clear();
    }
    partial.append(bytes.sliced(lastLineEnd + 1));
    return true;
}

bool PlainTextBuilder::insert(QByteArrayView lines)
{
    // A carriage return makes line ends that decodeDocument turns into "\n" and remembers.
    if (lines.contains('\r')) {
        failed = true;
        return false;
    }
    text.resize(lines.size()); // never more UTF-16 units than UTF-8 bytes
    const QChar* end = decoder.appendToBuffer(text.data(), lines);
    if (decoder.hasError()) {
        failed = true;
        return false;
    }
    text.truncate(end - text.constData());
    longLines = longLines || LongLineFormat::hasLongLine(text);
    cursor.insertText(text, charFormat);
    return true;
}

BuiltDocument PlainTextBuilder::finish()
{
    if (failed || (!partial.isEmpty() && !insert(partial)))
        return {};
    partial.clear();
    cursor = QTextCursor(); // the document goes to another thread: no cursor of this one stays on it
    BuiltDocument built;
    if (longLines)
        built.longestLine = LongLineFormat::apply(document.get());
    finishDocument(document.get());
    built.document = std::move(document);
    return built;
}
