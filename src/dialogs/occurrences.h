#pragma once

#include <QStringView>

#include <cstdint>
#include <vector>

// Every start position of term in text, overlapping ones included, ascending. Case-insensitive
// matching compares case-folded characters, as QString's searches do. The time is linear in the
// lengths of text and term whatever they hold: a long term selected from a repetitive text does
// not compare each candidate position again from its beginning.
std::vector<std::uint32_t> findOccurrences(QStringView text, QStringView term, Qt::CaseSensitivity sensitivity);
