/*
 * Keeps block records in order in chunks, each caching the sum of its extents and its widest
 * record, with two Fenwick trees over chunk sums and record counts. locate turns an index into a
 * chunk and offset, indexAt turns a y into an index, both by descending from treeTop. In-place
 * changes (set, resum) pass only the difference up the trees; replace edits one chunk in place
 * while it holds 1 to 2 * chunkSize records, otherwise rechunk cuts the affected records into
 * fresh chunks and rebuildTrees rebuilds both trees, total and treeTop. Every lookup relies on
 * locate, so trees, total and treeTop must match chunks after every change.
 */
#include "layout/heightindex.h"

#include <algorithm>

// A full scan: the only way to lower maxWidth once its widest record narrows.
void HeightIndex::Chunk::refresh()
{
    sum = 0;
    maxWidth = 0;
    for (const Record& record : records) {
        sum += record.extent();
        maxWidth = std::max(maxWidth, record.width);
    }
}

const HeightIndex::Record& HeightIndex::at(int index) const
{
    int chunk = 0;
    int offset = 0;
    // index must lie in [0, count()); locate only asserts it.
    locate(index, &chunk, &offset);
    return chunks[chunk].records[offset];
}

void HeightIndex::set(int index, const Record& record)
{
    int chunk = 0;
    int offset = 0;
    locate(index, &chunk, &offset);
    Chunk& c = chunks[chunk];
    Record& old = c.records[offset];
    const qint64 delta = record.extent() - old.extent();
    // Only the widest record narrowing needs a rescan of the chunk; any other width change can at
    // most raise the maximum.
    const bool widthShrinks = old.width == c.maxWidth && record.width < old.width;
    old = record;
    c.sum += delta;
    if (widthShrinks)
        c.refresh();
    else
        c.maxWidth = std::max(c.maxWidth, record.width);
    // The count is unchanged, so only the sums move; a zero delta skips the walk.
    if (delta != 0)
        addToTrees(chunk, delta, 0);
}

void HeightIndex::assign(std::vector<Record>&& records)
{
    chunks.clear();
    // chunks is empty, so lastChunk -1 makes rechunk erase nothing before inserting.
    rechunk(0, -1, std::move(records));
}

void HeightIndex::replace(int first, int removed, const std::vector<Record>& inserted)
{
    Q_ASSERT(first >= 0 && removed >= 0 && first + removed <= total);
    // With no chunks locate has nothing to search; the assertion then leaves first and removed
    // both 0.
    if (chunks.empty()) {
        assign(std::vector<Record>(inserted));
        return;
    }
    int firstChunk = 0;
    int firstOffset = 0;
    // Clamped because locate rejects total; an append finds the last record and moves the offset
    // past its chunk's end, so new records join the last chunk.
    locate(std::min(first, total - 1), &firstChunk, &firstOffset);
    if (first == total) // appending
        firstOffset = int(chunks[firstChunk].records.size());
    int lastChunk = firstChunk;
    // lastOffset may equal a chunk's size, meaning the removal ends exactly at its end and stays
    // in that chunk. Example: two chunks of 1024, firstOffset 1000, removed 100: lastOffset 1100
    // walks on to 76 in chunk 1.
    int lastOffset = firstOffset + removed; // one past the last removed record, in lastChunk
    while (lastChunk + 1 < int(chunks.size()) && lastOffset > int(chunks[lastChunk].records.size())) {
        lastOffset -= int(chunks[lastChunk].records.size());
        ++lastChunk;
    }

    if (firstChunk == lastChunk) {
        Chunk& c = chunks[firstChunk];
        const qint64 oldSum = c.sum;
        const int oldCount = int(c.records.size());
        c.records.erase(c.records.begin() + firstOffset, c.records.begin() + firstOffset + removed);
        c.records.insert(c.records.begin() + firstOffset, inserted.begin(), inserted.end());
        const int newCount = int(c.records.size());
        // Up to twice chunkSize is tolerated so small edits do not re-cut; an emptied chunk goes
        // to rechunk, which makes no piece from no records, so it disappears.
        if (newCount > 0 && newCount <= 2 * chunkSize) {
            c.refresh();
            total += newCount - oldCount;
            addToTrees(firstChunk, c.sum - oldSum, newCount - oldCount);
            return;
        }
        std::vector<Record> records = std::move(c.records);
        rechunk(firstChunk, firstChunk, std::move(records));
        return;
    }

    // The change spans chunks: what the first keeps, the new records and what the last keeps are cut
    // into chunks again; the chunks in between go whole, uncopied.
    const std::vector<Record>& head = chunks[firstChunk].records;
    const std::vector<Record>& tail = chunks[lastChunk].records;
    std::vector<Record> records;
    records.reserve(firstOffset + inserted.size() + (tail.size() - std::min<size_t>(lastOffset, tail.size())));
    records.insert(records.end(), head.begin(), head.begin() + firstOffset);
    records.insert(records.end(), inserted.begin(), inserted.end());
    if (size_t(lastOffset) < tail.size())
        records.insert(records.end(), tail.begin() + lastOffset, tail.end());
    rechunk(firstChunk, lastChunk, std::move(records));
}

void HeightIndex::rechunk(int firstChunk, int lastChunk, std::vector<Record>&& records)
{
    std::vector<Chunk> pieces;
    // Full chunks, only the last possibly shorter: 2500 records give 1024, 1024 and 452.
    for (size_t start = 0; start < records.size(); start += chunkSize) {
        Chunk piece;
        const size_t end = std::min(records.size(), start + chunkSize);
        piece.records.assign(records.begin() + start, records.begin() + end);
        piece.refresh();
        pieces.push_back(std::move(piece));
    }
    // lastChunk + 1 first: lastChunk is -1 when nothing is replaced, and stepping an iterator of an
    // empty vector back is undefined even if it is stepped forward again.
    chunks.erase(chunks.begin() + firstChunk, chunks.begin() + (lastChunk + 1));
    chunks.insert(chunks.begin() + firstChunk, std::make_move_iterator(pieces.begin()),
                  std::make_move_iterator(pieces.end()));
    // Chunk positions shifted, and Fenwick nodes cover ranges by position, so both trees are built
    // again in O(chunks).
    rebuildTrees();
}

void HeightIndex::rebuildTrees()
{
    const int n = int(chunks.size());
    sumTree.assign(n + 1, 0);
    countTree.assign(n + 1, 0);
    total = 0;
    for (int i = 1; i <= n; ++i) {
        sumTree[i] += chunks[i - 1].sum;
        countTree[i] += int(chunks[i - 1].records.size());
        total += int(chunks[i - 1].records.size());
        // Linear build: each node hands its total to the node i + lowbit(i) that covers it; with 4
        // chunks, node 1 adds into 2, node 2 into 4, node 3 into 4.
        const int parent = i + (i & -i);
        if (parent <= n) {
            sumTree[parent] += sumTree[i];
            countTree[parent] += countTree[i];
        }
    }
    // First step of the descents in locate and indexAt; with 5 chunks it is 4. With no chunks it
    // stays 1 and the descents never move.
    treeTop = 1;
    while (treeTop * 2 <= n)
        treeTop *= 2;
}

void HeightIndex::resum(int chunk)
{
    Chunk& c = chunks[chunk];
    const qint64 oldSum = c.sum;
    c.refresh();
    if (c.sum != oldSum)
        addToTrees(chunk, c.sum - oldSum, 0);
}

void HeightIndex::addToTrees(int chunk, qint64 sumDelta, int countDelta)
{
    const int n = int(chunks.size());
    // Updates node chunk + 1 and every node covering it, so prefix sums over later chunks shift by
    // the delta.
    for (int i = chunk + 1; i <= n; i += i & -i) {
        sumTree[i] += sumDelta;
        countTree[i] += countDelta;
    }
}

void HeightIndex::locate(int index, int* chunk, int* offset) const
{
    Q_ASSERT(index >= 0 && index < total);
    // Fenwick descent: the last chunk whose preceding records number at most index.
    int position = 0;
    int remaining = index;
    const int n = int(chunks.size());
    // A node's whole count is taken while it still fits under remaining, so position ends as the
    // number of chunks entirely before index, which is the 0-based chunk holding it. Example:
    // chunks of 1024 and 1024, index 1500: chunk 1, offset 476.
    for (int step = treeTop; step > 0; step /= 2) {
        const int next = position + step;
        if (next <= n && countTree[next] <= remaining) {
            position = next;
            remaining -= countTree[next];
        }
    }
    *chunk = position;
    *offset = remaining;
}

qint64 HeightIndex::offsetOf(int index) const
{
    if (index >= total)
        return totalExtent();
    int chunk = 0;
    int offset = 0;
    locate(index, &chunk, &offset);
    qint64 y = 0;
    // Prefix sum over the chunks before this one.
    for (int i = chunk; i > 0; i -= i & -i)
        y += sumTree[i];
    const std::vector<Record>& records = chunks[chunk].records;
    for (int i = 0; i < offset; ++i)
        y += records[i].extent();
    return y;
}

int HeightIndex::indexAt(qint64 y) const
{
    if (total == 0)
        return -1;
    // Above the first block counts as the first block.
    if (y < 0)
        return 0;
    int position = 0;
    int before = 0;
    qint64 remaining = y;
    const int n = int(chunks.size());
    for (int step = treeTop; step > 0; step /= 2) {
        const int next = position + step;
        if (next <= n && sumTree[next] <= remaining) {
            position = next;
            remaining -= sumTree[next];
            before += countTree[next];
        }
    }
    // y at or past the total extent: the last record. Example with extents 10 and 20: y 0 to 9
    // gives 0, 10 to 29 gives 1, 30 gives 1.
    if (position >= n)
        return total - 1;
    const std::vector<Record>& records = chunks[position].records;
    for (size_t i = 0; i < records.size(); ++i) {
        if (remaining < records[i].extent())
            return before + int(i);
        remaining -= records[i].extent();
    }
    return std::min(total - 1, before + int(records.size()));
}

qint64 HeightIndex::totalExtent() const
{
    qint64 y = 0;
    // Read from the tree rather than summing every chunk.
    for (int i = int(chunks.size()); i > 0; i -= i & -i)
        y += sumTree[i];
    return y;
}

qint32 HeightIndex::maximumWidth() const
{
    qint32 width = 0;
    // A scan of the per-chunk maxima: O(chunks), not O(records).
    for (const Chunk& c : chunks)
        width = std::max(width, c.maxWidth);
    return width;
}
