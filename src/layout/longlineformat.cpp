/*
 * Finds lines of at least LongBlockCache::longBlock characters and gives their text a character
 * format that asks the font engine not to shape. A cheap scan of raw text comes first, then a pass
 * over a built document's blocks. apply turns undo off while it merges formats and then restores
 * both the undo setting and the modified state, so the marking leaves no undo step.
 */
#include "layout/longlineformat.h"

#include "layout/longblockcache.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

bool LongLineFormat::hasLongLine(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        if (end - start >= LongBlockCache::longBlock)
            return true;
        start = end + 1;
    }
    return false;
}

qsizetype LongLineFormat::apply(QTextDocument* document)
{
    QTextCharFormat unshaped;
    unshaped.setFontStyleStrategy(QFont::PreferNoShaping);
    const bool modified = document->isModified();
    const bool undoRedo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    qsizetype longest = 0;
    QTextCursor cursor(document);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // block.length() counts the block's closing separator, so length is the line's own
        // characters, the same count hasLongLine makes between newlines.
        const int length = block.length() - 1;
        if (length < LongBlockCache::longBlock)
            continue;
        longest = qMax<qsizetype>(longest, length);
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(unshaped);
    }
    document->setUndoRedoEnabled(undoRedo);
    document->setModified(modified);
    return longest;
}
