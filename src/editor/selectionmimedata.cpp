#include "editor/selectionmimedata.h"

#include "editor/documentformat.h"

#include <QBuffer>
#include <QTextDocumentWriter>

namespace {

const QString plainType = QStringLiteral("text/plain");
const QString htmlType = QStringLiteral("text/html");
const QString odfType = QStringLiteral("application/vnd.oasis.opendocument.text");

} // namespace

SelectionMimeData::SelectionMimeData(const QTextCursor& selection)
    : selection(selection)
{
}

void SelectionMimeData::freeze()
{
    if (frozen)
        return;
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
    if (frozen)
        return fragment;
    return selection.isNull() ? QTextDocumentFragment() : QTextDocumentFragment(selection);
}

QString SelectionMimeData::plainText() const
{
    // Cells of a table selection are not one range of text: only a fragment knows which they are.
    if (!frozen && selection.isNull())
        return QString(); // the document is gone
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
