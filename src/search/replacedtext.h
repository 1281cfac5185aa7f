#pragma once

#include "search/searchpattern.h"

#include <QString>

#include <vector>

// What a replace all makes of a plain-text copy of the document, and the term's occurrences in
// it: pure work, done on a worker thread while the document itself is edited.
struct ReplacedText {
    QString text;
    std::vector<Occurrence> found;
    int gaveUpAtLine = 0; // see SearchPattern::findAll()
};

// text with edits (ascending) made, as the document reads after them, and the occurrences of
// pattern in it, given those it had before in text.
ReplacedText replacedText(const QString& text, const std::vector<SearchPattern::Edit>& edits,
                          const SearchPattern& pattern, const std::vector<Occurrence>& before);
