#pragma once

#include "search/searchpattern.h"

#include <QString>

#include <cstdint>
#include <vector>

class QTextCursor;
class QTextDocument;

// The search window's work, apart from its widgets: a plain-text copy of one document, the
// occurrences in it of a term under a set of options, which one is current, and the replacement
// of one occurrence or of all of them. The copy is taken when the model is made and after each
// replacement; nothing else edits the document meanwhile (the window is modal).
class SearchModel {
public:
    // document must outlive the model; it is not owned.
    explicit SearchModel(QTextDocument* document);

    // Looks for term, read as the document's plain text reads, under options; the first
    // occurrence at or after from becomes current (the last one when none is). False, with no
    // occurrences, for an expression that does not compile: pattern().errorString() says why.
    // A term typed further is looked for only where the term before it was found, and a term
    // typed back is found again, instead of reading the whole text at each key.
    bool find(const QString& term, SearchOptions options, int from);
    // No occurrences: the term is not looked for (too short).
    void clear();

    // The term and options of the last find().
    const SearchPattern& pattern() const { return searched; }
    std::uint32_t count() const { return std::uint32_t(occurrences.size()); }
    // The 1-based number of the current occurrence; 0 when there is none.
    std::uint32_t current() const { return currentOccurrence; }
    // index is 0-based, below count().
    Occurrence occurrence(std::uint32_t index) const { return occurrences[index]; }

    // Makes the next or previous occurrence current, wrapping around; true when it wrapped.
    // Needs a current occurrence.
    bool step(bool forward);
    // number is 1-based, within 1..count().
    void setCurrent(std::uint32_t number);

    // True when selection covers exactly occurrence as one run of text, which a replacement can
    // take the place of: not across a table cell's or a frame's edge, whose removal would take
    // the whole table or frame with it.
    bool isPlainRun(const QTextCursor& selection, Occurrence occurrence) const;
    // The text that takes the place of occurrence.
    QString replacementFor(Occurrence occurrence, const QString& replacement) const;
    // Takes the document's text again after an edit made through the editor; the searches made in
    // the old text go. find() then looks for the term in the new one.
    void reread();

    struct Replaced {
        int count = 0;          // replacements made
        int skipped = 0;        // occurrences left alone, across a table cell's or a frame's edge
        int cursorPosition = 0; // where the current occurrence's replacement begins
    };
    // Replaces every occurrence that does not overlap an earlier one, as one undo step, but those
    // across a table cell's or frame's edge; then finds the term again in the new text, and the
    // first occurrence at or after cursorPosition becomes current. Nothing changes when no
    // occurrence can be replaced.
    Replaced replaceAll(const QString& replacement);

private:
    // Takes found as the occurrences; the first at or after from becomes current.
    void setOccurrences(std::vector<Occurrence> found, int from);
    // Makes the copy what the document reads after edits (ascending) were made to it; false, with
    // the copy read again from the document, when the edited text does not read as the
    // replacements said it would.
    bool applyToText(const std::vector<SearchPattern::Edit>& edits, std::vector<SearchPattern::Change>* changes);
    void takeText(QString newText);

    QTextDocument* document;
    QString text; // the document's plain text
    // The searches made in text under the current options, each term beginning with the one
    // before it, as a person types a term.
    struct Search {
        SearchPattern pattern;
        std::vector<Occurrence> found;
    };
    std::vector<Search> typedSearches;
    SearchPattern searched;
    std::vector<Occurrence> occurrences; // ascending
    std::uint32_t currentOccurrence = 0;
};
