#pragma once

#include <QList>
#include <QString>

namespace NVKGlobal {

// A word of a paragraph's text, by position.
struct WordSpan {
    int start = 0;
    int length = 0;
    int end() const { return start + length; }
    bool operator==(const WordSpan& other) const { return start == other.start && length == other.length; }
};

// Words longer than this are not checked: no dictionary holds them (Hunspell stops at 100 bytes).
constexpr int longestCheckedWord = 100;

// The words of text that a spelling check should look at, found by Unicode word boundaries (so
// apostrophes inside a word keep it whole, and hyphens separate its parts). Left out: words
// holding a digit, web and e-mail addresses, and words over longestCheckedWord letters.
QList<WordSpan> wordsToCheck(const QString& text);

} // namespace NVKGlobal
