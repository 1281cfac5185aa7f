#include "editor/selectionmimedata.h"

#include "document/documentformat.h"
#include "editor/usedformats.h"

#include <QBuffer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextDocumentWriter>

#include <algorithm>
#include <vector>

namespace {

const QString plainType = QStringLiteral("text/plain");
const QString htmlType = QStringLiteral("text/html");
const QString odfType = QStringLiteral("application/vnd.oasis.opendocument.text");

// Character formats that show alike: the same but for how the glyphs are shaped (lines marked to
// be laid out unshaped).
bool showAlike(QTextCharFormat one, QTextCharFormat other)
{
    one.clearProperty(QTextFormat::FontStyleStrategy);
    other.clearProperty(QTextFormat::FontStyleStrategy);
    return one == other;
}

// The character format of all the selected text and of the paragraph ends in it, when there is
// one and the paragraphs have no format at all; a walk over the selected paragraphs' format indices.
std::optional<QTextCharFormat> uniformTextFormat(const QTextCursor& selection)
{
    const QTextDocument* document = selection.document();
    if (selection.hasComplexSelection() || !document->rootFrame()->childFrames().isEmpty())
        return std::nullopt;
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    QTextBlock block = document->findBlock(start);
    const QTextBlock last = document->findBlock(end);
    if (!block.blockFormat().properties().isEmpty())
        return std::nullopt;
    const int paragraphFormat = block.blockFormatIndex();
    std::optional<QTextCharFormat> format;
    std::vector<int> alike; // indices of formats that show as format does
    const auto showsAsFormat = [&](int index) {
        if (std::find(alike.cbegin(), alike.cend(), index) != alike.cend())
            return true;
        const QTextCharFormat other = document->allFormats().at(index).toCharFormat();
        if (!format)
            format = other;
        else if (!showAlike(other, *format))
            return false;
        alike.push_back(index);
        return true;
    };
    for (bool first = true;; block = block.next(), first = false) {
        if (block.blockFormatIndex() != paragraphFormat)
            return std::nullopt;
        // A paragraph's character format is that of the paragraph end before it: outside the
        // selection for the first one.
        if (!first && !showsAsFormat(block.charFormatIndex()))
            return std::nullopt;
        // Only the first and the last paragraph can be partly selected.
        const bool whole = !first && block != last;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const bool selected =
                whole || (fragment.position() + fragment.length() > start && fragment.position() < end);
            if (selected && !showsAsFormat(fragment.charFormatIndex()))
                return std::nullopt;
        }
        if (block == last)
            break;
    }
    if (format && format->isImageFormat())
        return std::nullopt;
    return format ? format : QTextCharFormat();
}

// The format uniformTextFormat finds, told by the formats the document uses (when they all show
// alike, in one plain paragraph format, so do the selected ones) without walking the selection;
// nothing when they do not tell it.
std::optional<QTextCharFormat> uniformTextFormat(const QTextCursor& selection, const UsedFormats::Census& census)
{
    const QTextDocument* document = selection.document();
    if (census.paragraphFormats.size() != 1 || selection.hasComplexSelection() ||
        !document->rootFrame()->childFrames().isEmpty())
        return std::nullopt;
    const QList<QTextFormat> formats = document->allFormats();
    if (!formats.at(census.paragraphFormats.front()).properties().isEmpty())
        return std::nullopt;
    std::optional<QTextCharFormat> any;
    for (const std::vector<int>* used : {&census.characterFormats, &census.paragraphEndFormats}) {
        for (const int index : *used) {
            const QTextCharFormat format = formats.at(index).toCharFormat();
            if (format.isImageFormat() || (any && !showAlike(format, *any)))
                return std::nullopt;
            any = format;
        }
    }
    // The walk's format is the first selected character's: in a run of the first paragraph, or
    // the end of that paragraph, whose format is the next one's.
    const int start = selection.selectionStart();
    const QTextBlock block = document->findBlock(start);
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.position() + fragment.length() > start)
            return formats.at(fragment.charFormatIndex()).toCharFormat();
    }
    return formats.at(block.next().charFormatIndex()).toCharFormat();
}

// QTextCursor::selectedText, quicker for a large selection: Qt builds that text a piece at a time,
// while the document's whole text comes in one copy.
QString selectedRawText(const QTextCursor& selection)
{
    const int start = selection.selectionStart();
    const int length = selection.selectionEnd() - start;
    if (length < selection.document()->characterCount() / 4)
        return selection.selectedText();
    // Cut down where it lies rather than copied again by mid().
    QString text = selection.document()->toRawText();
    text.truncate(start + length);
    text.remove(0, start);
    return text;
}

} // namespace

SelectionMimeData::SelectionMimeData(const QTextCursor& selected, UsedFormats* formats)
    : selection(selected)
    , usedFormats(formats)
{
}

void SelectionMimeData::freeze()
{
    if (frozen)
        return;
    // What is left of the formats used to walk is walked now where it is less than the selection
    // (after a pause or an edit); the next copy finds it walked.
    const int selected = selection.isNull() ? 0 : selection.selectionEnd() - selection.selectionStart();
    if (usedFormats && selected >= largeSelection) {
        usedFormats->want();
        if (usedFormats->unwalkedLength() < selected)
            usedFormats->walkAll();
        if (const UsedFormats::Census* census = usedFormats->census())
            textFormat = uniformTextFormat(selection, *census);
    }
    if (!selection.isNull() && !textFormat)
        textFormat = uniformTextFormat(selection);
    if (textFormat)
        frozenText = selectedRawText(selection);
    else
        fragment = QTextDocumentFragment(selection);
    selection = QTextCursor();
    frozen = true;
}

QStringList SelectionMimeData::formats() const
{
    return {plainType, htmlType, odfType};
}

bool SelectionMimeData::hasFormat(const QString& mimeType) const
{
    return formats().contains(mimeType);
}

QTextDocumentFragment SelectionMimeData::content() const
{
    if (frozen) {
        if (textFormat && fragment.isEmpty() && !frozenText.isEmpty()) {
            // The same fragment as the selection's own: its text, in its one format.
            QTextDocument document;
            QTextCursor cursor(&document);
            cursor.setBlockCharFormat(*textFormat);
            cursor.insertText(frozenText, *textFormat);
            fragment = QTextDocumentFragment(&document);
        }
        return fragment;
    }
    return selection.isNull() ? QTextDocumentFragment() : QTextDocumentFragment(selection);
}

std::optional<SelectionMimeData::PastedText> SelectionMimeData::textPastedAt(const QTextCursor& cursor) const
{
    if (frozen && textFormat && cursor.blockFormat().properties().isEmpty())
        return PastedText{frozenText, *textFormat};
    return std::nullopt;
}

void SelectionMimeData::insertAt(QTextCursor* cursor) const
{
    if (const std::optional<PastedText> pasted = textPastedAt(*cursor))
        cursor->insertText(pasted->text, pasted->format);
    else
        cursor->insertFragment(content());
}

QString SelectionMimeData::plainText() const
{
    // Cells of a table selection are not one range of text: only a fragment knows which they are.
    if (!frozen && selection.isNull())
        return QString(); // the document is gone
    if (frozen && textFormat)
        return plainTextOfSelection(frozenText);
    if (frozen || selection.hasComplexSelection())
        return content().toPlainText();
    // The range read directly, without first copying the document's structure into a fragment;
    // the same text as the fragment's plain text.
    return plainTextOfSelection(selection.selectedText());
}

QVariant SelectionMimeData::retrieveData(const QString& mimeType, QMetaType type) const
{
    if (mimeType == plainType)
        return plainText();
    if (mimeType == htmlType)
        return content().toHtml().toUtf8();
    if (mimeType == odfType) {
        QBuffer buffer;
        QTextDocumentWriter writer(&buffer, "ODF");
        writer.write(content());
        return buffer.data();
    }
    return QMimeData::retrieveData(mimeType, type);
}
