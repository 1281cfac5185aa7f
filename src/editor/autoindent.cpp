#include "editor/autoindent.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace NVKGlobal {

QString carriedIndentation(const QString& line, int column)
{
    int length = 0;
    const int end = qMin(int(line.size()), qMax(column, 0));
    while (length < end && (line.at(length) == QLatin1Char(' ') || line.at(length) == QLatin1Char('\t')))
        ++length;
    return line.left(length);
}

bool insertIndentedLineBreak(QTextEdit& editor, const QKeyEvent& event)
{
    if ((event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) || editor.isReadOnly())
        return false;
    // The keypad's Enter comes with KeypadModifier; Shift+Return is Qt's line separator.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QTextCursor cursor = editor.textCursor();
    // A selection is replaced by the break: the indentation is the one of the line it starts on.
    const QTextBlock block = editor.document()->findBlock(cursor.selectionStart());
    const QString indentation = carriedIndentation(block.text(), cursor.selectionStart() - block.position());
    if (indentation.isEmpty())
        return false;
    cursor.beginEditBlock();
    cursor.insertBlock();
    cursor.insertText(indentation);
    cursor.endEditBlock();
    editor.setTextCursor(cursor);
    editor.ensureCursorVisible();
    return true;
}

} // namespace NVKGlobal
