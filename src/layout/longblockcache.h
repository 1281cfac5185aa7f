#pragma once

#include <QList>
#include <QTextCursor>

class QTextBlock;

// Keeps the shaped glyphs of the few long blocks laid out last. Qt's text engine drops a block's
// glyphs and character attributes after each layout, so every later question about the block (the
// cursor's x, drawing its lines) itemizes and measures the whole paragraph again: over 100 ms per
// megabyte each time, several times for each keystroke in a long line. Kept glyphs cost about
// 35 bytes a character, so only blocks of at least `longBlock` characters keep them, and only the
// most recent ones; an older block is released, and laid out again when it is next needed.
class LongBlockCache {
public:
    static constexpr int longBlock = 100000;         // characters
    static constexpr int maximumBlocks = 8;          // a zoomed-out view may show several at once
    static constexpr qint64 maximumChars = 16000000; // about 560 MB of glyphs, the newest always kept

    static bool isLong(const QTextBlock& block);
    // Records that the block was just laid out with its glyphs kept, releasing the oldest blocks
    // beyond the limits.
    void keep(const QTextBlock& block);
    // Releases every block kept: before another layout takes over the document.
    void releaseAll();

private:
    struct Entry {
        QTextCursor place; // follows edits to the document
        int length = 0;
    };
    static void release(const Entry& entry);

    QList<Entry> entries; // oldest first
};
