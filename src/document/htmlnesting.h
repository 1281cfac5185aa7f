#pragma once

#include <QString>

// Qt's HTML import takes time growing with the square of how deep elements nest, and its table
// layout grows exponentially with nested tables: a file of a few hundred bytes could freeze the
// window for minutes. Elements nested deeper than a reader needs are flattened before the import:
// their tags go, their text stays.
struct HtmlNesting {
    // Elements within this many others keep their tags; tables within this many tables.
    static constexpr int maxDepth = 32;
    static constexpr int maxTableDepth = 8;

    int deepest = 0;         // the deepest nesting found, in elements
    qsizetype flattened = 0; // tags taken out
};

// html with every element beyond the limits flattened: its start and end tags, and those of the
// rows, cells and items in it, become a space, so that its words stay apart. Elements that close themselves (p, li,
// td...) or hold nothing (br, img...) do not count as levels.
QString limitNesting(const QString& html, HtmlNesting* nesting);
// What the user is told about a text shown with its nesting flattened.
QString flattenedNestingNotice(const HtmlNesting& nesting);
