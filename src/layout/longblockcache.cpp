#include "layout/longblockcache.h"

#include <QTextBlock>
#include <QTextLayout>

bool LongBlockCache::isLong(const QTextBlock& block)
{
    return block.length() >= longBlock;
}

void LongBlockCache::keep(const QTextBlock& block)
{
    qint64 total = block.length();
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const QTextBlock kept = entries.at(i).place.block();
        if (kept == block || !kept.isValid()) {
            entries.removeAt(i);
            continue;
        }
        total += entries.at(i).length;
    }
    QTextCursor place(block);
    entries.append({place, block.length()});
    while (entries.size() > maximumBlocks || (entries.size() > 1 && total > maximumChars)) {
        total -= entries.first().length;
        release(entries.takeFirst());
    }
}

void LongBlockCache::releaseAll()
{
    for (const Entry& entry : std::as_const(entries))
        release(entry);
    entries.clear();
}

void LongBlockCache::release(const Entry& entry)
{
    const QTextBlock block = entry.place.block();
    QTextLayout* layout = block.isValid() ? block.layout() : nullptr;
    if (!layout || !layout->cacheEnabled())
        return;
    // An empty layout pass is the only public way to free the engine's memory; the block has no
    // lines until the document layout lays it out again when it is next shown or asked about.
    layout->setCacheEnabled(false);
    layout->beginLayout();
    layout->endLayout();
}
