#pragma once

#include "search/searchpattern.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;
class QTextCursor;
class QThread;
struct ReplacedText;
class QTextDocument;

// The search window's work, apart from its widgets: a plain-text copy of one document, the
// occurrences in it of a term under a set of options, which one is current, and the replacement
// of one occurrence or of all of them. The copy is taken when the model is made and after each
// replacement; nothing else edits the document meanwhile (the window is modal).
class SearchModel {
public:
    // document must outlive the model; it is not owned.
    explicit SearchModel(QTextDocument* document);
    ~SearchModel();

    // Looks for term, read as the document's plain text reads, under options; the first
    // occurrence at or after from becomes current (the last one when none is). False, with no
    // occurrences, for an expression that does not compile: pattern().errorString() says why.
    // A term typed further is looked for only where the term before it was found, and a term
    // typed back is found again, instead of reading the whole text at each key.
    bool find(const QString& term, SearchOptions options, int from);
    // From now on, a term whose occurrences take the whole text to find, in a text of more than
    // above characters, is counted on a worker thread: find() then shows only the first occurrence
    // at or after from (firstFound(); counting() is true and count() 0), and counted runs on this
    // thread once all are known, the first one at or after from current as find() makes it.
    void countInBackground(qsizetype above, std::function<void()> counted);
    bool counting() const { return countingFor != 0; }
    std::optional<Occurrence> firstFound() const { return first; }
    // No occurrences: the term is not looked for (too short).
    void clear();

    // The term and options of the last find().
    const SearchPattern& pattern() const { return searched; }
    std::uint32_t count() const { return std::uint32_t(occurrences.size()); }
    // The line (from 1) where an expression gave up, too complex for PCRE2, or 0: the search went
    // on after it, but the count may be short of a match that starts there.
    int gaveUpAtLine() const { return gaveUpAt; }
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

    // The same in steps, so that a view can let its window answer between them: prepares the
    // replacements and returns how many there are to make (0: nothing changes, and
    // replacementsSkipped() says how many were left alone).
    int startReplaceAll(const QString& replacement);
    int replacementsSkipped() const { return replacing.skipped; }
    int replacementsMade() const { return int(replacing.made); }
    // Makes replacements until deadline has passed, one at least; true once all are made. Every
    // step joins the first one's undo step, and the document is consistent between steps.
    bool replaceSome(QDeadlineTimer deadline);
    // Whether the copy of the text after the replacements, made on a worker thread meanwhile, is
    // ready: finishReplaceAll() waits for it otherwise. ready is called on this thread, with
    // context, once it is (at once when it is already).
    bool replacedTextReady() const;
    void whenReplacedTextReady(QObject* context, std::function<void()> ready);
    // After the last step: the term found again in the new text, and where the cursor goes.
    Replaced finishReplaceAll();
    // Takes back the replacements made so far, as undoing them would (the step is not left to
    // redo): the text is as it was before startReplaceAll().
    void cancelReplaceAll();

private:
    // Takes found as the occurrences; the first at or after from becomes current.
    void setOccurrences(std::vector<Occurrence> found, int from);
    void takeText(QString newText);

    // A replace all under way.
    struct Replacing {
        std::shared_ptr<const std::vector<SearchPattern::Edit>> edits; // ascending; made from the last
        std::size_t made = 0;
        int skipped = 0;
        std::shared_ptr<ReplacedText> after; // made by worker
        QPointer<QThread> worker;
    };
    Replacing replacing;

    QTextDocument* document;
    QString text; // the document's plain text
    // The searches made in text under the current options, each term beginning with the one
    // before it, as a person types a term.
    struct Search {
        SearchPattern pattern;
        std::vector<Occurrence> found;
        int gaveUpAtLine = 0;
    };
    std::vector<Search> typedSearches;
    SearchPattern searched;
    std::vector<Occurrence> occurrences; // ascending
    std::uint32_t currentOccurrence = 0;
    int gaveUpAt = 0;

    // Starts counting the occurrences of searched in text on a worker thread.
    void startCounting(int from);
    qsizetype countAbove = -1; // -1: never in the background
    std::function<void()> countedCallback;
    std::unique_ptr<QObject> countReceiver; // what a worker's result reaches; goes with the model
    quint64 countingFor = 0;                // the count under way; 0: none
    quint64 lastCount = 0;
    std::optional<Occurrence> first;
};
