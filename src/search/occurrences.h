#pragma once

#include <QStringView>

#include <cstdint>
#include <vector>

// Every start position of term in text, overlapping ones included, ascending. Case-insensitive
// matching compares case-folded characters, as QString's searches do. The time is linear in the
// lengths of text and term whatever they hold: a long term selected from a repetitive text does
// not compare each candidate position again from its beginning.
std::vector<std::uint32_t> findOccurrences(QStringView text, QStringView term, Qt::CaseSensitivity sensitivity);

// The characters that findOccurrences has looked at in this process so far. A call adds at most
// twice the text's length plus twice the term's: tests use it to show that the search stays
// linear, which a clock shows only on an idle machine.
std::uint64_t occurrenceSearchWork();
