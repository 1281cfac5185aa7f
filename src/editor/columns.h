#pragma once

#include <QString>

// Columns as the user sees them: one per character on screen (a letter with its accents, an
// emoji sequence, a tab), counted from 1, whatever the number of UTF-16 units behind it.
namespace NVKGlobal {

// The column of the cursor placed offset UTF-16 units into the line.
int visibleColumn(const QString& line, int offset);
// The offset where the cursor stands at that column; the end of the line past its last column.
int offsetOfColumn(const QString& line, int column);
// The number of characters the line shows; its last cursor column is one more.
int visibleLength(const QString& line);

} // namespace NVKGlobal
