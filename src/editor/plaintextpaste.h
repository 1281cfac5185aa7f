#pragma once

class QMimeData;
class QTextCursor;

namespace NVKGlobal {

// Inserts a copy that is only text (another program's plain text, or any copy where rich text is
// not taken) at cursor, in one piece and one undo step, as Qt's own paste would insert it: in the
// cursor's character format, its lines as paragraphs. Qt's paste first builds the text into a
// document of its own and copies that paragraph by paragraph, twice the work for a large copy.
// False, and nothing done, where the copy is rich text that is taken or the paragraph has a format
// of its own (Qt's paste gives pasted paragraphs none), which Qt's paste must handle.
bool insertTextOnlyCopy(const QMimeData& copy, bool acceptRichText, QTextCursor* cursor);

} // namespace NVKGlobal
