#include "editor/tableediting.h"

#include "document/htmlnesting.h"

#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>

#include <algorithm>

namespace {

// The rows (or columns) of the table that the selection touches: the cells of a selection across
// cells, else the cursor's cell with its spans.
struct Span {
    int first = 0;
    int count = 0;
};

Span selectedSpan(const QTextCursor& cursor, const QTextTable& table, bool rows)
{
    int firstRow = -1, rowCount = 0, firstColumn = -1, columnCount = 0;
    cursor.selectedTableCells(&firstRow, &rowCount, &firstColumn, &columnCount);
    if (firstRow >= 0 && cursor.currentTable() == &table)
        return rows ? Span{firstRow, rowCount} : Span{firstColumn, columnCount};
    const QTextTableCell cell = table.cellAt(cursor);
    return rows ? Span{cell.row(), cell.rowSpan()} : Span{cell.column(), cell.columnSpan()};
}

int tableDepth(const QTextCursor& cursor)
{
    int depth = 0;
    for (QTextFrame* frame = cursor.currentFrame(); frame; frame = frame->parentFrame())
        if (qobject_cast<QTextTable*>(frame))
            ++depth;
    return depth;
}

// Runs change on the table at the editor's cursor as one undo step.
template <typename Change> bool changeTable(QTextEdit& target, Change change)
{
    QTextCursor cursor = target.textCursor();
    QTextTable* table = NVKGlobal::tableAt(cursor);
    if (!table)
        return false;
    cursor.beginEditBlock();
    change(cursor, *table);
    cursor.endEditBlock();
    return true;
}

// Removes the rows or columns the selection touches; the cursor stays in the table, in the row or
// column that takes their place, unless none is left.
bool removeSpan(QTextEdit& target, bool rows)
{
    QTextCursor cursor = target.textCursor();
    QPointer<QTextTable> table = NVKGlobal::tableAt(cursor);
    if (!table)
        return false;
    const Span removed = selectedSpan(cursor, *table, rows);
    const Span across = selectedSpan(cursor, *table, !rows);
    cursor.beginEditBlock();
    if (rows)
        table->removeRows(removed.first, removed.count);
    else
        table->removeColumns(removed.first, removed.count);
    cursor.endEditBlock();
    // Removing them all removes the table, whose object may go only later.
    if (!table || table->rows() == 0 || table->columns() == 0)
        return true;
    const int row = std::min(rows ? removed.first : across.first, table->rows() - 1);
    const int column = std::min(rows ? across.first : removed.first, table->columns() - 1);
    if (const QTextTableCell next = table->cellAt(row, column); next.isValid())
        target.setTextCursor(next.lastCursorPosition());
    return true;
}

} // namespace

namespace NVKGlobal {

QTextTableFormat newTableFormat()
{
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(4);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // As an opened file's table has them, so that a table comes back from its file as it was made.
    format.setTopMargin(0);
    format.setBottomMargin(0);
    format.setLeftMargin(0);
    format.setRightMargin(0);
    return format;
}

QTextTable* tableAt(const QTextCursor& cursor)
{
    return cursor.currentTable();
}

bool canInsertTable(const QTextEdit& target)
{
    return tableDepth(target.textCursor()) < HtmlNesting::maxTableDepth;
}

bool insertTable(QTextEdit& target, int rows, int columns)
{
    if (!canInsertTable(target))
        return false;
    QTextCursor cursor = target.textCursor();
    // Never in place of the selected text.
    cursor.setPosition(cursor.selectionEnd());
    cursor.beginEditBlock();
    QTextTable* table = cursor.insertTable(std::clamp(rows, 1, maxTableRows), std::clamp(columns, 1, maxTableColumns),
                                           newTableFormat());
    cursor.endEditBlock();
    target.setTextCursor(table->cellAt(0, 0).firstCursorPosition());
    return true;
}

bool insertRow(QTextEdit& target, bool below)
{
    return changeTable(target, [below](const QTextCursor& cursor, QTextTable& table) {
        const Span rows = selectedSpan(cursor, table, true);
        table.insertRows(below ? rows.first + rows.count : rows.first, 1);
    });
}

bool insertColumn(QTextEdit& target, bool right)
{
    return changeTable(target, [right](const QTextCursor& cursor, QTextTable& table) {
        const Span columns = selectedSpan(cursor, table, false);
        table.insertColumns(right ? columns.first + columns.count : columns.first, 1);
    });
}

bool removeRows(QTextEdit& target)
{
    return removeSpan(target, true);
}

bool removeColumns(QTextEdit& target)
{
    return removeSpan(target, false);
}

bool deleteTable(QTextEdit& target)
{
    return changeTable(target, [](const QTextCursor&, QTextTable& table) { table.removeRows(0, table.rows()); });
}

bool moveToCell(QTextEdit& target, int step)
{
    QTextCursor cursor = target.textCursor();
    QTextTable* table = tableAt(cursor);
    if (!table)
        return false;
    const QTextTableCell current = table->cellAt(cursor);
    const int columns = table->columns();
    // Cells in reading order; a merged cell is met at its first row and column only.
    int index = current.row() * columns + current.column();
    for (;;) {
        index += step;
        if (index < 0)
            return true; // before the first cell: nowhere to go, and no tab in the text
        if (index >= table->rows() * columns) {
            cursor.beginEditBlock();
            table->appendRows(1);
            cursor.endEditBlock();
            index = (table->rows() - 1) * columns;
        }
        const QTextTableCell cell = table->cellAt(index / columns, index % columns);
        if (cell.row() == index / columns && cell.column() == index % columns && cell != current) {
            target.setTextCursor(cell.lastCursorPosition());
            return true;
        }
    }
}

} // namespace NVKGlobal
