/*
 * Sorts lines by locale collation in three passes: one sort key per line, a stable sort of line
 * indexes by those keys, and a copy of the lines in that order. done advances only during the
 * first pass.
 */
#include "document/sortedlines.h"

#include <QCollator>
#include <QCollatorSortKey>

#include <algorithm>
#include <numeric>
#include <vector>

namespace NVKGlobal {

QStringList sortedLines(const QStringList& lines, const QLocale& locale, LineOrder order, std::atomic<qsizetype>* done)
{
    QCollator collator(locale);
    collator.setCaseSensitivity(order.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // A key a line: comparing keys is several times faster than comparing the lines themselves.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(std::size_t(lines.size()));
    for (const QString& line : lines) {
        keys.push_back(collator.sortKey(line));
        if (done)
            done->fetch_add(1, std::memory_order_relaxed);
    }
    std::vector<qsizetype> indexes(keys.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    std::stable_sort(indexes.begin(), indexes.end(), [&keys, order](qsizetype a, qsizetype b) {
        const int comparison = keys[std::size_t(a)].compare(keys[std::size_t(b)]);
        // Descending flips the test but still returns false for equal keys, so stable_sort keeps
        // tied lines in input order both ways.
        return order.descending ? comparison > 0 : comparison < 0;
    });
    QStringList sorted;
    sorted.reserve(lines.size());
    for (const qsizetype index : indexes)
        sorted.append(lines.at(index));
    return sorted;
}

} // namespace NVKGlobal
