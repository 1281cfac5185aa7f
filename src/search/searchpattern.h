#pragma once

#include <QCoreApplication>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// How the search window reads its term. All off is the plain, case-insensitive search.
struct SearchOptions {
    bool matchCase = false;
    bool wholeWords = false;
    bool regularExpression = false;

    friend bool operator==(const SearchOptions& a, const SearchOptions& b)
    {
        return a.matchCase == b.matchCase && a.wholeWords == b.wholeWords && a.regularExpression == b.regularExpression;
    }
    friend bool operator!=(const SearchOptions& a, const SearchOptions& b) { return !(a == b); }
};

// One match in a text: where it starts and how many UTF-16 units it covers (0 for an empty match
// of an expression such as "^").
struct Occurrence {
    std::uint32_t start;
    std::uint32_t length;
};

// A search term under a set of options: finds its occurrences in a text and makes the text that
// replaces one of them.
//
// Plain terms list every occurrence, overlapping ones included. A regular expression lists its
// matches from left to right without overlap, as a global match does; a match may be empty, and
// the search then goes on one character further, so no pattern loops. "Whole words" keeps only
// occurrences that neither begin nor end between two word characters (letters, digits, marks and
// "_").
//
// A regular expression's replacement reads "\0" to "\9" as the text of that group ("\0" is the
// whole match), "\\" as one backslash, "\n" as a line break and "\t" as a tab; any other
// backslash stays as written. A plain term's replacement is taken as it is.
class SearchPattern {
    Q_DECLARE_TR_FUNCTIONS(SearchPattern)

public:
    SearchPattern(const QString& term = QString(), SearchOptions options = {});

    bool isExpression() const { return options.regularExpression; }
    // False for an expression that does not compile; it then matches nothing.
    bool isValid() const;
    // Why the expression does not compile, and where, for the user; empty when it does.
    QString errorString() const;

    // An expression that makes PCRE2 backtrack too much gives up where it is (PCRE2's match
    // limit). The search then goes on from the next line, each line searched alone, so that the
    // matches beyond are still found; gaveUpAtLine, when given, receives the first line (from 1)
    // where it gave up, or 0. A match that starts on that line may be missing.
    std::vector<Occurrence> findAll(const QString& text, int* gaveUpAtLine = nullptr) const;

    // The first occurrence that findAll() would list at or after from, when one is found within
    // about limit characters of from; none otherwise (or when an expression gives up).
    std::optional<Occurrence> findFirst(const QString& text, qsizetype from, qsizetype limit) const;

    // Whether every occurrence of this pattern starts where one of shorter's does, in any text:
    // the same options, a plain term that is not for whole words, and a term that begins with
    // shorter's (as a person types a term further).
    bool narrows(const SearchPattern& shorter) const;
    // The same as findAll(text), given shorter's occurrences in text for a pattern this one
    // narrows: only where they start is looked at.
    std::vector<Occurrence> findAmong(const QString& text, const std::vector<Occurrence>& shorterFound) const;

    friend bool operator==(const SearchPattern& a, const SearchPattern& b)
    {
        return a.term == b.term && a.options == b.options;
    }
    friend bool operator!=(const SearchPattern& a, const SearchPattern& b) { return !(a == b); }

    // A stretch of an earlier text that was replaced: [start, start + removed) gave way to inserted
    // units.
    struct Change {
        std::uint32_t start;
        std::uint32_t removed;
        std::uint32_t inserted;
    };
    // The same as findAll(text) for a text made from an earlier one by changes (ascending, apart)
    // whose occurrences were before: a plain term is looked for only around the changes, which is
    // where occurrences can appear, vanish or change their verdict as whole words; the others move
    // with the text. An expression is looked for in all of text.
    std::vector<Occurrence> findAllAfter(const QString& text, const std::vector<Occurrence>& before,
                                         const std::vector<Change>& changes, int* gaveUpAtLine = nullptr) const;

    // A replacement's own error (a group the expression does not have), or empty.
    QString replacementError(const QString& replacement) const;
    // The text that takes the place of the occurrence of text that starts at occurrence.start.
    QString replacementFor(const QString& text, Occurrence occurrence, const QString& replacement) const;
    // Every match of an expression with the text that takes its place, in one pass.
    struct Edit {
        Occurrence occurrence;
        QString text;
    };
    std::vector<Edit> replacements(const QString& text, const QString& replacement, int* gaveUpAtLine = nullptr) const;

private:
    // Calls found with each match of the expression in text, as findAll() finds them; returns
    // the line where PCRE2 gave up first, or 0.
    int forEachMatch(const QString& text, const std::function<void(const QRegularExpressionMatch&)>& found) const;
    QString expanded(const QRegularExpressionMatch& match, const QString& replacement) const;

    QString term;
    SearchOptions options;
    QRegularExpression expression; // only for a regular expression
};
