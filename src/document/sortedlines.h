#pragma once

#include <QLocale>
#include <QStringList>

#include <atomic>

// How "Sort lines" orders lines.
struct LineOrder {
    bool descending = false;
    bool caseSensitive = false;
};

namespace NVKGlobal {

// lines in the order of locale's collation ("é" beside "e", not after "z"), stable: lines the
// collation finds equal keep their order, in both directions. Safe on any thread; done, when
// given, counts the lines whose collation key was made, for a progress report.
QStringList sortedLines(const QStringList& lines, const QLocale& locale, LineOrder order,
                        std::atomic<qsizetype>* done = nullptr);

} // namespace NVKGlobal
