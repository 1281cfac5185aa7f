#pragma once

#include <QList>
#include <QString>

// Finding the lines of a text again after edits, by content: which line of the new text is which
// line of the old one.

// One hash per line of text whose line ends are "\n", the last line included.
QList<size_t> hashLines(const QString& text);

// For each line of after, the index of the same line in before, or -1 for a new line. Lines match
// in order: first the common beginning and end, then lines that occur once on each side
// (patience diff), around which the same is done again; between two matches, as many lines in
// place of as many are the same lines edited. The work is bounded: past the budget, the
// remaining lines count as new.
QList<qsizetype> matchLines(const QList<size_t>& before, const QList<size_t>& after);
