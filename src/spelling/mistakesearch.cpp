/*
 * Carries out the wrapping walk for misspelt words. The constructor sets where the walk stops.
 * step() scans paragraph by paragraph from next until its time is up or a word fails the checker.
 * replaced() keeps next and end in line with edits the dialog makes between steps.
 */
#include "spelling/mistakesearch.h"

#include "spelling/spellchecker.h"
#include "spelling/wordfinder.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>

namespace NVKGlobal {

MistakeSearch::MistakeSearch(const QTextDocument* text, std::shared_ptr<SpellChecker> spelling, int start)
    : document(text)
    , checker(std::move(spelling))
    , next(qMax(0, start))
    , end(qMax(0, start))
    , wrapped(start <= 0)
{
    // From position 0 or below there is nothing to wrap round to, so the walk starts in its second
    // leg and runs to the document's end.
    if (wrapped)
        end = INT_MAX;
}

MistakeSearch::Step MistakeSearch::step(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    const int documentEnd = document->characterCount();
    for (;;) {
        // In the second leg the walk stops at the start position or at the document's end,
        // whichever comes first, since the document may have shrunk.
        if (wrapped && next >= qMin(end, documentEnd))
            return Step::Finished;
        if (!wrapped && next >= documentEnd) {
            wrapped = true;
            next = 0;
            continue;
        }
        const QTextBlock block = document->findBlock(next);
        if (!block.isValid())
            return Step::Finished;
        const QString text = block.text();
        // When resuming inside a paragraph, words that start before offset were already checked by
        // an earlier step.
        const int offset = next - block.position();
        for (const WordSpan& word : wordsToCheck(text)) {
            if (word.start < offset)
                continue;
            const int at = block.position() + word.start;
            if (wrapped && at >= end)
                break;
            const QString candidate = text.mid(word.start, word.length);
            if (!ignored.contains(candidate) && !checker->isCorrect(candidate)) {
                foundAt = at;
                foundWord = candidate;
                next = at + word.length;
                ++count;
                return Step::Found;
            }
        }
        next = block.position() + block.length();
        // The time is checked only between paragraphs, so one very long paragraph can run past the
        // budget.
        if (timer.elapsed() >= milliseconds)
            return Step::Continue;
    }
}

void MistakeSearch::replaced(int position, int oldLength, int newLength)
{
    const int delta = newLength - oldLength;
    // Replacing 5 characters by 3 at position 10 with next at 12 gives max(13, 10) = 13: a
    // position inside the replaced text moves to its end.
    if (next >= position)
        next = qMax(position + newLength, next + delta);
    // end moves only when the edit lies before it; INT_MAX means the document's end and stays as
    // it is.
    if (wrapped && end != INT_MAX && end > position)
        end += delta;
}

} // namespace NVKGlobal
