#include "search/searchmodel.h"

#include "document/documentformat.h"
#include "search/replacedtext.h"

#include <QObject>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QThread>

#include <algorithm>

SearchModel::SearchModel(QTextDocument* searchedDocument)
    : document(searchedDocument)
    , text(searchedDocument->toPlainText())
{
}

SearchModel::~SearchModel() = default;

void SearchModel::countInBackground(qsizetype above, std::function<void()> counted)
{
    countAbove = above;
    countedCallback = std::move(counted);
    if (!countReceiver)
        countReceiver = std::make_unique<QObject>();
}

void SearchModel::startCounting(int from)
{
    // About a millisecond of looking for the first one: a term that is rare waits for the count.
    constexpr qsizetype firstLookLimit = 1 << 19;
    countingFor = ++lastCount;
    first = searched.findFirst(text, from, firstLookLimit);
    setOccurrences({}, from);

    struct Result {
        std::vector<Occurrence> found;
        int gaveUpAtLine = 0;
    };
    auto result = std::make_shared<Result>();
    // The worker has copies of its own (the text's is shared, not copied): it may outlive the model.
    QThread* worker = QThread::create([result, pattern = searched, searchedText = text] {
        result->found = pattern.findAll(searchedText, &result->gaveUpAtLine);
    });
    QObject::connect(worker, &QThread::finished, countReceiver.get(),
                     [this, result, counted = countingFor, pattern = searched, from] {
                         if (counted != countingFor)
                             return; // another term, or the text changed
                         countingFor = 0;
                         first.reset();
                         typedSearches.push_back({pattern, result->found, result->gaveUpAtLine});
                         gaveUpAt = result->gaveUpAtLine;
                         setOccurrences(std::move(result->found), from);
                         countedCallback();
                     });
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

bool SearchModel::find(const QString& term, SearchOptions options, int from)
{
    searched = SearchPattern(plainTextOfSelection(term), options);
    gaveUpAt = 0;
    countingFor = 0;
    first.reset();
    if (!searched.isValid()) {
        setOccurrences({}, from);
        return false;
    }
    while (!typedSearches.empty() && searched != typedSearches.back().pattern &&
           !searched.narrows(typedSearches.back().pattern))
        typedSearches.pop_back();
    if (typedSearches.empty() && countAbove >= 0 && text.size() > countAbove) {
        startCounting(from);
        return true;
    }
    if (typedSearches.empty()) {
        int line = 0;
        std::vector<Occurrence> found = searched.findAll(text, &line);
        typedSearches.push_back({searched, std::move(found), line});
    } else if (searched != typedSearches.back().pattern) {
        typedSearches.push_back({searched, searched.findAmong(text, typedSearches.back().found)});
    }
    gaveUpAt = typedSearches.back().gaveUpAtLine;
    setOccurrences(typedSearches.back().found, from);
    return true;
}

void SearchModel::clear()
{
    gaveUpAt = 0;
    countingFor = 0;
    first.reset();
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
    countingFor = 0;
    first.reset();
}

SearchModel::Replaced SearchModel::replaceAll(const QString& replacement)
{
    if (startReplaceAll(replacement) == 0)
        return {0, replacing.skipped, 0};
    replaceSome(QDeadlineTimer(QDeadlineTimer::Forever));
    return finishReplaceAll();
}

int SearchModel::startReplaceAll(const QString& replacement)
{
    replacing = {};
    // Overlapping occurrences ("aa" twice in "aaa") cannot all be replaced: the first one wins,
    // as the text reads from left to right. An expression's matches never overlap, and each
    // brings its own replacement.
    std::vector<SearchPattern::Edit> candidates;
    if (searched.isExpression()) {
        candidates = searched.replacements(text, replacement, &gaveUpAt);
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
                ++replacing.skipped;
        }
    }
    if (edits.empty())
        return 0;
    replacing.edits = std::make_shared<const std::vector<SearchPattern::Edit>>(std::move(edits));

    // The copy of the text after the replacements, and the term's occurrences in it, are made
    // meanwhile on a worker, from copies of its own (the text's is shared, not copied).
    replacing.after = std::make_shared<ReplacedText>();
    replacing.worker =
        QThread::create([after = replacing.after, edits = replacing.edits, pattern = searched, before = occurrences,
                         oldText = text] { *after = replacedText(oldText, *edits, pattern, before); });
    QObject::connect(replacing.worker, &QThread::finished, replacing.worker, &QObject::deleteLater);
    replacing.worker->start();
    return int(replacing.edits->size());
}

bool SearchModel::replacedTextReady() const
{
    return !replacing.worker || replacing.worker->isFinished();
}

void SearchModel::whenReplacedTextReady(QObject* context, std::function<void()> ready)
{
    // Connected first: the worker may end at any moment.
    if (replacing.worker)
        QObject::connect(replacing.worker, &QThread::finished, context, ready);
    if (replacedTextReady())
        ready();
}

bool SearchModel::replaceSome(QDeadlineTimer deadline)
{
    // From the end backwards, so the stored positions of the ones still to come stay valid,
    // whatever the replacement contains. Each step is an edit block of its own, so that the
    // layout and the view see a consistent document between steps, joined to the first one's
    // undo step.
    QTextCursor cursor(document);
    if (replacing.made == 0)
        cursor.beginEditBlock();
    else
        cursor.joinPreviousEditBlock();
    const std::vector<SearchPattern::Edit>& edits = *replacing.edits;
    const std::size_t total = edits.size();
    do {
        const SearchPattern::Edit& edit = edits[total - 1 - replacing.made];
        cursor.setPosition(int(edit.occurrence.start));
        cursor.setPosition(int(edit.occurrence.start + edit.occurrence.length), QTextCursor::KeepAnchor);
        cursor.insertText(edit.text);
    } while (++replacing.made < total && !deadline.hasExpired());
    cursor.endEditBlock();
    return replacing.made == total;
}

void SearchModel::cancelReplaceAll()
{
    // A worker still under way ends on its own; what it makes goes with it.
    if (replacing.made > 0) {
        document->undo();
        document->clearUndoRedoStacks(QTextDocument::RedoStack);
    }
    replacing = {};
}

SearchModel::Replaced SearchModel::finishReplaceAll()
{
    Q_ASSERT(replacing.made == replacing.edits->size());
    if (replacing.worker)
        replacing.worker->wait();
    const std::vector<SearchPattern::Edit>& edits = *replacing.edits;
    Replaced replaced;
    replaced.count = int(edits.size());
    replaced.skipped = replacing.skipped;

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

    // The worker's copy is taken when the document reads as it said it would.
    ReplacedText& after = *replacing.after;
    if (after.text.size() == document->characterCount() - 1) {
        takeText(std::move(after.text));
        gaveUpAt = after.gaveUpAtLine;
        setOccurrences(std::move(after.found), replaced.cursorPosition);
    } else {
        reread();
        setOccurrences(searched.findAll(text, &gaveUpAt), replaced.cursorPosition);
    }
    replacing = {};
    return replaced;
}
