/*
 * Keeps misspelling marks for each paragraph of a document and fills them in batches on the
 * spelling service's thread. misspelt() answers from the cache while the block's number, revision
 * and text hash match. Otherwise it queues the text in pending. startPendingChecks sends one batch
 * at a time, and its reply, queued back through the service, stores the results and starts the
 * next batch. generation goes up whenever the language or the personal list changes, so a batch
 * started earlier is dropped when it arrives.
 */
#include "spelling/spellingmarks.h"

#include "spelling/spellchecker.h"
#include "spelling/spellingservice.h"

#include <QTextDocument>

namespace NVKGlobal {

namespace {

struct CheckedBlock {
    int number;
    int revision;
    size_t textHash;
    QList<WordSpan> words;
};

} // namespace

SpellingMarks::SpellingMarks(QTextDocument* text, SpellingService* spelling, QObject* parent)
    : QObject(parent)
    , document(text)
    , service(spelling)
{
    // The checker was null when first asked for while the dictionary loaded; this picks it up once
    // it is ready.
    connect(spelling, &SpellingService::dictionaryReady, this, [this](const QString& ready) {
        if (ready == code)
            useChecker();
    });
    // Words added to the dictionary change what every paragraph says.
    connect(spelling, &SpellingService::personalListChanged, this, [this] {
        // The cache is cleared and generation raised, so that a batch still running with the old
        // word list cannot fill it again.
        checked.clear();
        ++generation;
        emit changed(0, INT_MAX);
    });
}

void SpellingMarks::setLanguage(const QString& language)
{
    if (language == code)
        return;
    code = language;
    checker.reset();
    checked.clear();
    pending.clear();
    ++generation;
    // useChecker may get null while the dictionary loads; the dictionaryReady handler then asks
    // again.
    if (!code.isEmpty())
        useChecker();
    emit changed(0, INT_MAX);
}

void SpellingMarks::useChecker()
{
    // service is a QPointer: once the service is gone, the marks stop checking.
    checker = service ? service->checker(code) : nullptr;
    if (checker)
        emit changed(0, INT_MAX);
}

void SpellingMarks::ignore(const QString& word)
{
    ignored.insert(word);
    // Ignored words are filtered out when cached marks are read, so nothing is checked again; only
    // a repaint is needed.
    emit changed(0, INT_MAX);
}

QList<WordSpan> SpellingMarks::misspelt(const QTextBlock& block)
{
    // When no language is set, or the paragraph is over the limit, there are no marks and no check
    // is started.
    if (code.isEmpty() || !block.isValid() || block.length() > longestCheckedParagraph)
        return {};
    const QString text = block.text();
    const size_t hash = qHash(text);
    const auto found = checked.constFind(block.blockNumber());
    // Block numbers shift when paragraphs are inserted, so an entry is trusted only if the
    // revision and text hash also match the block now at that number.
    if (found != checked.constEnd() && found->revision == block.revision() && found->textHash == hash) {
        QList<WordSpan> words = found->words;
        if (!ignored.isEmpty()) {
            words.removeIf([&](const WordSpan& word) { return ignored.contains(text.mid(word.start, word.length)); });
        }
        return words;
    }
    if (checker) {
        // A block asked about again before its check starts has its queued text replaced. Without
        // a checker nothing is queued; useChecker's repaint brings the request again.
        pending.insert(block.blockNumber(), text);
        startPendingChecks();
    }
    return {};
}

void SpellingMarks::startPendingChecks()
{
    // One batch at a time: further requests collect in pending until the reply arrives.
    if (checking || pending.isEmpty() || !checker || !document)
        return;
    checking = true;
    struct Request {
        int number;
        int revision;
        QString text;
    };
    QList<Request> requests;
    for (auto item = pending.constBegin(); item != pending.constEnd(); ++item) {
        const QTextBlock block = document->findBlockByNumber(item.key());
        // A block whose text changed or moved since it was queued is left out of the batch.
        if (block.isValid() && block.text() == item.value())
            requests.append({item.key(), block.revision(), item.value()});
    }
    pending.clear();
    // self turns null if the marks are deleted before the reply; the checker is held by
    // shared_ptr, so it lives through the batch.
    QPointer<SpellingMarks> self(this);
    SpellingService* owner = service;
    service->runInBackground([owner, self, requests, spelling = checker, batch = generation] {
        QList<CheckedBlock> results;
        results.reserve(requests.size());
        for (const Request& request : requests) {
            QList<WordSpan> wrong;
            for (const WordSpan& word : wordsToCheck(request.text)) {
                if (!spelling->isCorrect(request.text.mid(word.start, word.length)))
                    wrong.append(word);
            }
            // The revision is the one read when the batch was made, so an edit made meanwhile
            // makes the entry stale at the next lookup.
            results.append({request.number, request.revision, qHash(request.text), wrong});
        }
        // Answered through the service, which outlives the spelling thread; the marks may be gone.
        QMetaObject::invokeMethod(
            owner,
            [self, results, batch] {
                if (!self)
                    return;
                self->checking = false;
                // Results of an older generation are thrown away, but the next batch is still
                // started.
                if (batch == self->generation && !results.isEmpty()) {
                    int first = INT_MAX;
                    int last = -1;
                    for (const CheckedBlock& result : results) {
                        self->checked.insert(result.number, {result.revision, result.textHash, result.words});
                        first = qMin(first, result.number);
                        last = qMax(last, result.number);
                    }
                    // Results for blocks 7, 3 and 12 emit changed(3, 12).
                    emit self->changed(first, last);
                }
                self->startPendingChecks();
            },
            Qt::QueuedConnection);
    });
}

} // namespace NVKGlobal
