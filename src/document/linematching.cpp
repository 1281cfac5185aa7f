/*
 * Pairs the lines of a new text with those of an old one by line hash. matchLines works through a
 * stack of range pairs. Each pair is trimmed of its common beginning and end, then anchored on
 * lines that occur once on each side. increasingChain keeps the anchors that stand in the same
 * order on both sides, and the gaps between them go back on the stack.
 */
#include "document/linematching.h"

#include <QHash>
#include <QPair>

#include <algorithm>

namespace {

// The longest chain of anchors (after index, before index), in after order, whose before
// indexes increase.
QList<QPair<qsizetype, qsizetype>> increasingChain(const QList<QPair<qsizetype, qsizetype>>& anchors)
{
    QList<qsizetype> tails;                        // index into anchors of the last of each chain length
    QList<qsizetype> previous(anchors.size(), -1); // the anchor before each in its chain
    for (qsizetype i = 0; i < anchors.size(); ++i) {
        // For each chain length, tails holds the anchor that ends such a chain with the lowest
        // before index, so lower_bound finds where this anchor fits. An equal before index
        // replaces the tail rather than extending it. Before indexes 3, 1, 2 give tails [0], then
        // [1], then [1, 2], and the chain 1, 2.
        const auto place = std::lower_bound(tails.begin(), tails.end(), anchors[i].second,
                                            [&](qsizetype tail, qsizetype b) { return anchors[tail].second < b; });
        if (place != tails.begin())
            previous[i] = *(place - 1);
        if (place == tails.end())
            tails.append(i);
        else
            *place = i;
    }
    QList<QPair<qsizetype, qsizetype>> chain;
    for (qsizetype i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = previous[i])
        chain.prepend(anchors[i]);
    return chain;
}

} // namespace

QList<size_t> hashLines(const QString& text)
{
    QList<size_t> hashes;
    qsizetype from = 0;
    for (;;) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        // A text ending in "\n" gets a last hash for the empty line after it, and an empty text
        // gets one hash: "a\nb\n" gives three.
        hashes.append(qHash(QStringView(text).sliced(from, (end < 0 ? text.size() : end) - from)));
        if (end < 0)
            return hashes;
        from = end + 1;
    }
}

QList<qsizetype> matchLines(const QList<size_t>& before, const QList<size_t>& after)
{
    QList<qsizetype> match(after.size(), -1);
    struct Range {
        qsizetype b0, b1, a0, a1;
    };
    QList<Range> pending{{0, before.size(), 0, after.size()}};
    // Caps the total size of the ranges searched for unique lines: 100 lines on each side allow 8
    // × 200 + 1024 = 2624. A larger range keeps its after lines at -1.
    qsizetype budget = 8 * (before.size() + after.size()) + 1024;
    while (!pending.isEmpty()) {
        Range r = pending.takeLast();
        while (r.b0 < r.b1 && r.a0 < r.a1 && before[r.b0] == after[r.a0])
            match[r.a0++] = r.b0++;
        while (r.b0 < r.b1 && r.a0 < r.a1 && before[r.b1 - 1] == after[r.a1 - 1])
            match[--r.a1] = --r.b1;
        const qsizetype size = (r.b1 - r.b0) + (r.a1 - r.a0);
        if (r.b0 == r.b1 || r.a0 == r.a1 || size > budget)
            continue;
        budget -= size;

        // Line hash -> its index in the range, or -1 when it occurs more than once.
        const auto uniqueIndexes = [](const QList<size_t>& lines, qsizetype from, qsizetype to) {
            QHash<size_t, qsizetype> indexes;
            indexes.reserve(to - from);
            for (qsizetype i = from; i < to; ++i) {
                const auto found = indexes.find(lines[i]);
                if (found == indexes.end())
                    indexes.insert(lines[i], i);
                else
                    found.value() = -1;
            }
            return indexes;
        };
        const QHash<size_t, qsizetype> inBefore = uniqueIndexes(before, r.b0, r.b1);
        const QHash<size_t, qsizetype> inAfter = uniqueIndexes(after, r.a0, r.a1);
        QList<QPair<qsizetype, qsizetype>> anchors;
        for (qsizetype a = r.a0; a < r.a1; ++a) {
            const qsizetype b = inBefore.value(after[a], -1);
            // A line absent or repeated in the before range gives -1. A line repeated in the after
            // range maps to -1, never to a.
            if (b >= 0 && inAfter.value(after[a]) == a)
                anchors.append({a, b});
        }
        const QList<QPair<qsizetype, qsizetype>> chain = increasingChain(anchors);
        // As many lines in place of as many: lines edited in place.
        if (chain.isEmpty() && r.b1 - r.b0 == r.a1 - r.a0) {
            for (qsizetype a = r.a0; a < r.a1; ++a)
                match[a] = r.b0 + (a - r.a0);
            continue;
        }
        qsizetype b0 = r.b0, a0 = r.a0;
        for (const auto& [a, b] : chain) {
            match[a] = b;
            pending.append({b0, b, a0, a});
            b0 = b + 1;
            a0 = a + 1;
        }
        // a0 has moved only when the chain is not empty, so this pushes the gap after the last
        // anchor.
        if (a0 != r.a0)
            pending.append({b0, r.b1, a0, r.a1});
    }
    return match;
}
