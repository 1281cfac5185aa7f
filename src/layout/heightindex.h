#pragma once

#include <QtGlobal>

#include <algorithm>
#include <vector>

// Vertical extents of a document's blocks, kept in chunks with Fenwick trees over the chunk sums and
// counts: block to y and y to block in O(log n + chunk), a height change in O(log n), inserting or
// removing blocks in O(chunk + log n). Lengths are in 1/64 pixel, as Qt's text layout counts them,
// so sums are exact.
class HeightIndex {
public:
    struct Record {
        qint32 margin = 0; // collapsed space above the block
        qint32 height = 0; // the block's text height
        qint32 width = 0;  // width the block's lines need, right margin included
        // What an estimate is made of, kept so that a width change re-estimates without the document.
        qint32 length = 0;       // characters, the block separator excluded
        qint32 blockFormat = -1; // format indexes in the document
        qint32 charFormat = -1;
        bool visible = true;
        bool exact = false; // false while the height is an estimate
        qint64 extent() const { return qint64(margin) + height; }
    };

    int count() const { return total; }
    const Record& at(int index) const;
    void set(int index, const Record& record);
    // Replaces the records [first, first + removed) by the given ones.
    void replace(int first, int removed, const std::vector<Record>& inserted);
    void assign(std::vector<Record>&& records);
    // Lets change() rewrite every record, in order, then sums them again: one O(n) pass.
    template <typename Change> void rewriteAll(Change&& change)
    {
        for (Chunk& c : chunks) {
            for (Record& record : c.records)
                change(record);
            c.refresh();
        }
        rebuildTrees();
    }
    // Lets change() rewrite the records [first, last], in order; it returns whether it changed the
    // record. Only the chunks with a changed record are summed again: a pass over records that
    // mostly stay costs little more than the calls.
    template <typename Change> void rewrite(int first, int last, Change&& change)
    {
        if (first > last)
            return;
        int chunk = 0;
        int offset = 0;
        locate(first, &chunk, &offset);
        for (int remaining = last - first + 1; remaining > 0; ++chunk, offset = 0) {
            Chunk& c = chunks[chunk];
            const int end = std::min(int(c.records.size()), offset + remaining);
            remaining -= end - offset;
            bool changed = false;
            for (int i = offset; i < end; ++i)
                changed = change(c.records[i]) || changed;
            if (changed)
                resum(chunk);
        }
    }

    // Sum of the extents of the records before index (index may equal count()).
    qint64 offsetOf(int index) const;
    // The record whose extent holds y; y beyond the ends gives the first or the last record.
    int indexAt(qint64 y) const;
    qint64 totalExtent() const;
    qint32 maximumWidth() const;

private:
    struct Chunk {
        std::vector<Record> records;
        qint64 sum = 0;
        qint32 maxWidth = 0;
        void refresh();
    };

    static constexpr int chunkSize = 1024;

    // Chunk holding the record and the record's place in it.
    void locate(int index, int* chunk, int* offset) const;
    void rebuildTrees();
    // Sums the chunk again after its records changed in place, and passes the difference on.
    void resum(int chunk);
    void addToTrees(int chunk, qint64 sumDelta, int countDelta);
    void rechunk(int firstChunk, int lastChunk, std::vector<Record>&& records);

    std::vector<Chunk> chunks;
    std::vector<qint64> sumTree; // Fenwick tree, 1-based
    std::vector<int> countTree;  // Fenwick tree, 1-based
    int total = 0;
    int treeTop = 1; // largest power of two not above the chunk count
};
