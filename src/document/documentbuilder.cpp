#include "document/documentbuilder.h"

#include "document/guardedtextdocument.h"
#include "layout/longlineformat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <functional>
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
    document->setBaseUrl(settings.baseUrl);
    return document;
}

// The built document as a loaded one starts: undo history empty and enabled, not modified.
void finishDocument(QTextDocument* document)
{
    document->setUndoRedoEnabled(true);
    document->setModified(false);
}

void collectFrameEnds(QTextFrame* frame, QList<int>* ends)
{
    for (QTextFrame* child : frame->childFrames()) {
        ends->append(child->lastPosition() + 1);
        collectFrameEnds(child, ends);
    }
}

// Qt's export writes the text of the block that follows a table (or any frame) as a paragraph of
// its own, which its import puts after an empty block: each save and reopen would add an empty
// line. The document gets that empty block at once, so that saving and reopening it gives the
// same document.
void separateTextFromFrames(QTextDocument* document)
{
    QList<int> ends;
    collectFrameEnds(document->rootFrame(), &ends);
    std::sort(ends.begin(), ends.end(), std::greater<int>()); // later ones first: positions stay valid
    for (const int end : ends) {
        const QTextBlock after = document->findBlock(end);
        if (!after.isValid() || after.position() != end || after.length() <= 1)
            continue;
        QTextCursor cursor(document);
        cursor.setPosition(end);
        cursor.insertBlock(after.blockFormat(), after.charFormat());
    }
}

// A preformatted block that Qt's export writes is read back as an ordinary paragraph (its lines
// wrap): the document loses that at once rather than at the next save and reopen.
void dropUnkeptBlockFormats(QTextDocument* document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (!block.blockFormat().hasProperty(QTextFormat::BlockNonBreakableLines))
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.clearProperty(QTextFormat::BlockNonBreakableLines);
        QTextCursor(block).setBlockFormat(format);
    }
}

// True when the import kept all the text; otherwise the document is left to be made of the HTML
// source.
bool importHtml(QTextDocument* document, const QString& text, BuiltDocument* built)
{
    const QString html = limitNesting(text, &built->nesting);
    // The clean-up writes a paragraph in Courier New as <pre>, which the import would read as
    // another family (monospace): the file would change at the next save. Only the import sees
    // this rule; the document keeps its own style sheet.
    const QString styleSheet = document->defaultStyleSheet();
    document->setDefaultStyleSheet(styleSheet + QLatin1String(" pre { font-family: 'Courier New'; }"));
    document->setHtml(html);
    document->setDefaultStyleSheet(styleSheet);
    built->dropped = findDroppedText(html, *document);
    if (built->dropped.found())
        return false;
    separateTextFromFrames(document);
    dropUnkeptBlockFormats(document);
    return true;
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
    const QString text = settings.encoding && !rich ? decodeDocumentAs(bytes, *settings.encoding, &built.format)
                                                    : decodeDocument(bytes, &built.format);
    bytes = QByteArray();
    std::unique_ptr<QTextDocument> document = emptyDocument(settings);
    const bool asHtml = rich && importHtml(document.get(), text, &built);
    if (!asHtml) {
        if (rich) // the HTML source, in a document that the import left nothing in
            document = emptyDocument(settings);
        if (!insertPlainText(document.get(), text, settings.charFormat, progress))
            return {};
        if (LongLineFormat::hasLongLine(text))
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
    standInForSeparators(&text);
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
