#pragma once

#include <QString>

class QKeyEvent;
class QTextEdit;

namespace NVKGlobal {

// The spaces and tabs a new line starts with when line is broken at column: the ones the line
// begins with, only those before column when the cursor stands inside them.
QString carriedIndentation(const QString& line, int column);

// Return or Enter without modifiers in editor: the line break followed by the current line's
// indentation, as one undo step. False, with nothing done, for any other key, a read-only text
// or a line without indentation: Qt's own Return then does the same.
bool insertIndentedLineBreak(QTextEdit& editor, const QKeyEvent& event);

} // namespace NVKGlobal
