#pragma once

#include <QStringView>

class QTextDocument;

// Lines of LongBlockCache::longBlock characters or more are drawn without OpenType features
// (kerning, ligatures) wherever their script reads without them; scripts that need shaping are
// still shaped. HarfBuzz is about half the cost of laying such a line out, and every edit in a
// block lays all of it out again. Lines that long are data (base64, minified code, logs), where
// kerning is not missed. Nothing of it reaches a file: plain text keeps no formats, and HTML has
// no property for it.
namespace LongLineFormat {

// Whether text, lines with "\n" between them, has a line of LongBlockCache::longBlock characters
// or more: a quick look that spares a document without long lines a walk over its blocks.
bool hasLongLine(QStringView text);

// Marks the long lines of a plain-text document just made (with setPlainText or as buildDocument
// does), before anything is typed: the undo history is empty and stays so, and the modified state
// is kept. Returns the length of the longest line, in characters, when it is long, and 0 otherwise.
qsizetype apply(QTextDocument* document);

} // namespace LongLineFormat
