#include "search/searchmodel.h"

#include "document/documentformat.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>

SearchModel::SearchModel(QTextDocument* searchedDocument)
    : document(searchedDocument)
    , text(searchedDocument->toPlainText())
{
}

bool SearchModel::find(const QString& term, SearchOptions options, int from)
{
    searched = SearchPattern(plainTextOfSelection(term), options);
    if (!searched.isValid()) {
        setOccurrences({}, from);
        return false;
    }
    while (!typedSearches.empty() && searched != typedSearches.back().pattern &&
           !searched.narrows(typedSearches.back().pattern))
        typedSearches.pop_back();
    if (typedSearches.empty())
        typedSearches.push_back({searched, searched.findAll(text)});
    else if (searched != typedSearches.back().pattern)
        typedSearches.push_back({searched, searched.findAmong(text, typedSearches.back().found)});
    setOccurrences(typedSearches.back().found, from);
    return true;
}

void SearchModel::clear()
{
    setOccurrences({}, 0);
}

void SearchModel::setOccurrences(std::vector<Occurrence> found, int from)
{
    occurrences = std::move(found);
    const auto start = std::uint32_t(from);
    const auto atOrAfter = std::lower_bound(occurrences.begin(), occurrences.end(), start,
                                            [](Occurrence o, std::uint32_t position) { return o.start < position; });
    currentOccurrence = atOrAfter == occurrences.end() ? count() : std::uint32_t(atOrAfter - occurrences.begin()) + 1;
}

bool SearchModel::step(bool forward)
{
    Q_ASSERT(currentOccurrence > 0);
    currentOccurrence += forward ? 1 : -1;
    if (forward && currentOccurrence > count()) {
        currentOccurrence = 1;
        return true;
    }
    if (!forward && currentOccurrence == 0) {
        currentOccurrence = count();
        return true;
    }
    return false;
}

void SearchModel::setCurrent(std::uint32_t number)
{
    Q_ASSERT(number >= 1 && number <= count());
    currentOccurrence = number;
}

bool SearchModel::isPlainRun(const QTextCursor& selection, Occurrence occurrence) const
{
    const auto start = int(occurrence.start);
    const auto length = int(occurrence.length);
    if (selection.selectionStart() != start || selection.selectionEnd() != start + length ||
        selection.hasComplexSelection())
        return false;
    if (document->rootFrame()->childFrames().isEmpty())
        return true; // positions map one to one onto the plain text, which is a copy of this one
    const QString selected = selection.selectedText();
    if (selected.contains(QChar(0xfdd0)) || selected.contains(QChar(0xfdd1)))
        return false;
    return plainTextOfSelection(selected) == QStringView(text).mid(start, length);
}

QString SearchModel::replacementFor(Occurrence occurrence, const QString& replacement) const
{
    return searched.replacementFor(text, occurrence, replacement);
}

void SearchModel::reread()
{
    takeText(document->toPlainText());
}

void SearchModel::takeText(QString newText)
{
    text = std::move(newText);
    typedSearches.clear();
}

SearchModel::Replaced SearchModel::replaceAll(const QString& replacement)
{
    // Overlapping occurrences ("aa" twice in "aaa") cannot all be replaced: the first one wins,
    // as the text reads from left to right. An expression's matches never overlap, and each
    // brings its own replacement.
    std::vector<SearchPattern::Edit> candidates;
    if (searched.isExpression()) {
        candidates = searched.replacements(text, replacement);
    } else {
        std::uint32_t firstFree = 0;
        for (const Occurrence occurrence : occurrences) {
            if (occurrence.start < firstFree)
                continue;
            candidates.push_back({occurrence, replacement});
            firstFree = occurrence.start + occurrence.length;
        }
    }

    // One that is not a plain run of text is left alone. Without tables or frames every one is.
    // (A cursor set outside an edit block lays out the block it enters: not one for each.)
    Replaced replaced;
    std::vector<SearchPattern::Edit> edits;
    if (document->rootFrame()->childFrames().isEmpty()) {
        edits = std::move(candidates);
    } else {
        edits.reserve(candidates.size());
        QTextCursor check(document);
        for (SearchPattern::Edit& edit : candidates) {
            check.setPosition(int(edit.occurrence.start));
            check.setPosition(int(edit.occurrence.start + edit.occurrence.length), QTextCursor::KeepAnchor);
            if (isPlainRun(check, edit.occurrence))
                edits.push_back(std::move(edit));
            else
                ++replaced.skipped;
        }
    }
    if (edits.empty())
        return replaced;

    // From the end backwards, so the stored positions of the ones still to come stay valid,
    // whatever the replacement contains; one edit block makes it one undo step and one layout.
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (auto it = edits.rbegin(); it != edits.rend(); ++it) {
        cursor.setPosition(int(it->occurrence.start));
        cursor.setPosition(int(it->occurrence.start + it->occurrence.length), QTextCursor::KeepAnchor);
        cursor.insertText(it->text);
    }
    cursor.endEditBlock();
    replaced.count = int(edits.size());

    // Back to where the current occurrence now begins, so it stays current when the replacement
    // still holds the term (where the last replacement before it begins, when it was left alone).
    const std::uint32_t current = occurrences[currentOccurrence > 0 ? currentOccurrence - 1 : 0].start;
    qsizetype shift = 0; // what the replacements before the one reached moved the text by
    qsizetype place = current;
    for (const SearchPattern::Edit& edit : edits) {
        if (edit.occurrence.start > current)
            break;
        place = qsizetype(edit.occurrence.start) + shift;
        shift += edit.text.size() - qsizetype(edit.occurrence.length);
    }
    replaced.cursorPosition = int(place);

    // The replacements say where the text changed: the term is looked for again only around them.
    std::vector<SearchPattern::Change> changes;
    if (applyToText(edits, &changes))
        setOccurrences(searched.findAllAfter(text, occurrences, changes), replaced.cursorPosition);
    else
        setOccurrences(searched.findAll(text), replaced.cursorPosition);
    return replaced;
}

bool SearchModel::applyToText(const std::vector<SearchPattern::Edit>& edits,
                              std::vector<SearchPattern::Change>* changes)
{
    changes->reserve(edits.size());
    QString edited;
    edited.reserve(text.size());
    qsizetype copied = 0; // text up to here is in edited
    for (const SearchPattern::Edit& edit : edits) {
        // What the document makes of inserted text, read back as plain text: every kind of line
        // end is one line end.
        QString inserted = edit.text;
        inserted.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        inserted.replace(u'\r', u'\n');
        inserted = plainTextOfSelection(inserted);
        edited += QStringView(text).mid(copied, edit.occurrence.start - copied);
        edited += inserted;
        copied = qsizetype(edit.occurrence.start) + edit.occurrence.length;
        changes->push_back({edit.occurrence.start, edit.occurrence.length, std::uint32_t(inserted.size())});
    }
    edited += QStringView(text).mid(copied);
    if (edited.size() == document->characterCount() - 1) {
        takeText(std::move(edited));
        return true;
    }
    reread();
    return false;
}
