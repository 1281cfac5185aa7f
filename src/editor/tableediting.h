#pragma once

class QKeyEvent;
class QTextCursor;
class QTextEdit;
class QTextTable;
class QTextTableFormat;

// The commands that make and change tables in a rich document. Each is one undo step; the ones
// that work on a table do nothing, and answer false, when the cursor is not in one.
namespace NVKGlobal {

// What the table dialog offers: a few hundred cells at most, which Qt's layout of tables (it lays
// a whole table out again on each keystroke in it) handles without a pause.
constexpr int defaultTableRows = 3;
constexpr int defaultTableColumns = 3;
constexpr int maxTableRows = 100;
constexpr int maxTableColumns = 50;

// The look of a new table: a one-pixel grid around every cell, written as the HTML attributes and
// style (border, cellpadding, cellspacing, border-collapse) that browsers read too.
QTextTableFormat newTableFormat();

// The table the cursor is in (the innermost one), or null.
QTextTable* tableAt(const QTextCursor& cursor);
// False where a new table would nest deeper than an opened file keeps tables.
bool canInsertTable(const QTextEdit& target);
// Inserts a table of that size (bounded by the limits above) after the selection, which stays as
// it was, and puts the cursor in its first cell.
bool insertTable(QTextEdit& target, int rows, int columns);

// A row above or below the cursor's rows, a column left or right of its columns.
bool insertRow(QTextEdit& target, bool below);
bool insertColumn(QTextEdit& target, bool right);
// Removes the rows or columns the selection touches (the cursor's cell without one); removing
// them all deletes the table.
bool removeRows(QTextEdit& target);
bool removeColumns(QTextEdit& target);
// Deletes the table, its text with it.
bool deleteTable(QTextEdit& target);

// Tab and Shift+Tab in a table: the cursor goes to the end of the next (step 1) or previous
// (step -1) cell's text, row after row; Tab in the last cell adds a row first. False outside a table.
bool moveToCell(QTextEdit& target, int step);

} // namespace NVKGlobal
