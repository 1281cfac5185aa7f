#include "editor/paragraphformatting.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>

namespace NVKGlobal {

bool changeListLevel(QTextEdit& target, int step)
{
    QTextCursor cursor = target.textCursor();
    QTextList* list = cursor.currentList();
    if (!list || cursor.hasSelection() || !cursor.atBlockStart())
        return false;
    const QTextBlock block = cursor.block();
    const int level = list->format().indent() + step;

    cursor.beginEditBlock();
    if (level < 1) {
        // Out of the list, back to an ordinary paragraph rather than one indented as the item was.
        list->remove(block);
        QTextBlockFormat format = block.blockFormat();
        format.setIndent(0);
        cursor.setBlockFormat(format);
        cursor.endEditBlock();
        return true;
    }
    QTextList* join = nullptr;
    for (QTextBlock previous = block.previous(); previous.isValid(); previous = previous.previous()) {
        const QTextList* above = previous.textList();
        if (!above || above->format().indent() < level)
            break;
        if (above->format().indent() == level) {
            join = previous.textList();
            break;
        }
    }
    if (join) {
        join->add(block);
    } else {
        QTextListFormat format = list->format();
        format.setIndent(level);
        cursor.createList(format);
    }
    cursor.endEditBlock();
    return true;
}

void alignParagraphs(QTextEdit& target, Qt::Alignment alignment)
{
    QTextCursor cursor = target.textCursor();
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.beginEditBlock();
    cursor.mergeBlockFormat(format);
    cursor.endEditBlock();
}

bool handleStructureKey(QTextEdit& target, const QKeyEvent& event)
{
    if (target.isReadOnly())
        return false;
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_Tab && modifiers == Qt::NoModifier)
        return changeListLevel(target, 1);
    // X11 sends Shift+Tab as Backtab, with Shift still held.
    if (event.key() == Qt::Key_Backtab && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier))
        return changeListLevel(target, -1);
    return false;
}

} // namespace NVKGlobal
