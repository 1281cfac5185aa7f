#pragma once

class QMimeData;
class QString;
class QTextCursor;

namespace NVKGlobal {

// The text of a copy that is only text (another program's plain text, or any copy where rich text
// is not taken), to be inserted at cursor in one piece and one undo step, as Qt's own paste would
// insert it: in the cursor's character format, its lines as paragraphs. Qt's paste first builds
// the text into a document of its own and copies that paragraph by paragraph, twice the work for a
// large copy. Empty where the copy is rich text that is taken or the paragraph has a format of
// its own (Qt's paste gives pasted paragraphs none), which Qt's paste must handle.
QString textOnlyCopy(const QMimeData& copy, bool acceptRichText, const QTextCursor& cursor);

} // namespace NVKGlobal
