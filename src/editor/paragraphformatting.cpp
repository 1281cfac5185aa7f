#include "editor/paragraphformatting.h"

#include "editor/tableediting.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>

#include <algorithm>

namespace {

// What a heading level looks like, as Qt reads it from <h1> to <h3>, so that a heading made here
// and the same heading read back from its file are alike.
struct HeadingLook {
    int sizeSteps;
    qreal topMargin;
    qreal bottomMargin;
};
constexpr HeadingLook headingLooks[] = {{3, 18, 12}, {2, 16, 12}, {1, 14, 12}};

// The character format of Normal text made from one of a heading.
QTextCharFormat withoutHeadingLook(QTextCharFormat format)
{
    format.clearProperty(QTextFormat::FontSizeAdjustment);
    format.clearProperty(QTextFormat::FontWeight);
    return format;
}

void applyHeadingLook(QTextCursor& cursor, const QTextBlock& block, int level)
{
    QTextCursor whole(block);
    whole.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextBlockFormat blockFormat = block.blockFormat();
    blockFormat.setHeadingLevel(level);
    if (level > 0) {
        const HeadingLook& look = headingLooks[level - 1];
        blockFormat.setTopMargin(look.topMargin);
        blockFormat.setBottomMargin(look.bottomMargin);
        QTextCharFormat heading;
        heading.setProperty(QTextFormat::FontSizeAdjustment, look.sizeSteps);
        heading.setFontWeight(QFont::Bold);
        whole.mergeCharFormat(heading);
        cursor.setPosition(block.position());
        cursor.mergeBlockCharFormat(heading);
    } else {
        if (block.blockFormat().headingLevel() == 0)
            return;
        blockFormat.clearProperty(QTextFormat::BlockTopMargin);
        blockFormat.clearProperty(QTextFormat::BlockBottomMargin);
        // Each run keeps its own other properties.
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(withoutHeadingLook(fragment.charFormat()));
        }
        cursor.setPosition(block.position());
        cursor.setBlockCharFormat(withoutHeadingLook(block.charFormat()));
    }
    cursor.setPosition(block.position());
    cursor.setBlockFormat(blockFormat);
}

// Return in a heading: at its end the next paragraph is Normal text; inside it both halves stay
// headings (Qt's own Return makes the second half Normal wherever it splits).
bool continueAfterHeading(QTextEdit& target)
{
    QTextCursor cursor = target.textCursor();
    if (cursor.hasSelection() || cursor.blockFormat().headingLevel() == 0)
        return false;
    if (!cursor.atBlockEnd()) {
        cursor.insertBlock(cursor.blockFormat(), cursor.charFormat());
    } else {
        QTextBlockFormat normal = cursor.blockFormat();
        normal.setHeadingLevel(0);
        normal.clearProperty(QTextFormat::BlockTopMargin);
        normal.clearProperty(QTextFormat::BlockBottomMargin);
        cursor.insertBlock(normal, withoutHeadingLook(cursor.charFormat()));
    }
    target.setTextCursor(cursor);
    return true;
}

} // namespace

namespace NVKGlobal {

void setParagraphStyle(QTextEdit& target, int headingLevel)
{
    const QTextCursor selection = target.textCursor();
    QTextDocument* document = target.document();
    const QTextBlock last = document->findBlock(selection.selectionEnd());
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (QTextBlock block = document->findBlock(selection.selectionStart()); block.isValid(); block = block.next()) {
        applyHeadingLook(cursor, block, std::clamp(headingLevel, 0, deepestHeading));
        if (block == last)
            break;
    }
    cursor.endEditBlock();
    // What is typed next takes the new style.
    const QTextCursor typing = target.textCursor();
    if (!typing.hasSelection() && typing.block().length() == 1)
        target.setCurrentCharFormat(typing.block().charFormat());
}

int paragraphStyle(const QTextEdit& target)
{
    return std::clamp(target.textCursor().blockFormat().headingLevel(), 0, deepestHeading);
}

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
    // A list item's level first: a list may stand in a table cell.
    if (event.key() == Qt::Key_Tab && modifiers == Qt::NoModifier)
        return changeListLevel(target, 1) || moveToCell(target, 1);
    // X11 sends Shift+Tab as Backtab, with Shift still held.
    if (event.key() == Qt::Key_Backtab && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier))
        return changeListLevel(target, -1) || moveToCell(target, -1);
    if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && modifiers == Qt::NoModifier)
        return continueAfterHeading(target);
    return false;
}

} // namespace NVKGlobal
