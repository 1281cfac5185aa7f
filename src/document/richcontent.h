#pragma once

class QTextDocument;

namespace NVKGlobal {

// True when writing the document as plain text would lose something the user can see: character
// formatting other than the document's default font (bold, italic, other families or sizes,
// colours, backgrounds, links, images), lists, tables, alignment, indentation, headings or rules.
// Plain text typed in the default font carries none.
bool carriesFormatting(const QTextDocument& document);

} // namespace NVKGlobal
