/*
 * Owns the installed dictionary list, the personal word list, the loaded checkers and a
 * low-priority worker thread. checker() returns a cached checker or queues a load on the worker.
 * The load adds the personal words, then queues loaded() back to the service's thread, which
 * caches the checker or records the failure and signals either way. runInBackground is how all
 * work reaches that thread.
 */
#include "spelling/spellingservice.h"

#include "spelling/spellchecker.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

namespace NVKGlobal {

SpellingService::SpellingService(const QList<Dictionary>& dictionaries, const QString& personalWords, QObject* parent)
    : QObject(parent)
    , installed(dictionaries)
    , personalList(personalWords)
{
    thread.setObjectName(QStringLiteral("spelling"));
    // worker has no parent so that it can be moved to the thread; it is deleted there once the
    // thread finishes.
    worker = new QObject;
    worker->moveToThread(&thread);
    connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    thread.start(QThread::LowPriority);
}

SpellingService::~SpellingService()
{
    // Waiting for the thread keeps queued work that refers to the service from outliving it.
    thread.quit();
    thread.wait();
}

SpellingService* SpellingService::instance()
{
    // A QPointer, so an instance that was deleted is made again on the next call; each one is
    // parented to the application object.
    static QPointer<SpellingService> shared;
    if (!shared)
        shared =
            new SpellingService(installedDictionaries(), PersonalWordList::defaultPath(), QCoreApplication::instance());
    return shared;
}

QString SpellingService::preferredLanguage() const
{
    return preferredDictionary(installed);
}

std::shared_ptr<SpellChecker> SpellingService::checker(const QString& code)
{
    if (const auto found = checkers.constFind(code); found != checkers.constEnd())
        return *found;
    // A code that is loading, or that has failed, is not loaded again; a failure is kept for the
    // service's lifetime.
    if (loading.contains(code) || failed.contains(code))
        return nullptr;
    const auto dictionary =
        std::find_if(installed.cbegin(), installed.cend(), [&](const Dictionary& d) { return d.code == code; });
    if (dictionary == installed.cend())
        return nullptr;
    loading.insert(code);
    // The words are copied here, on the owning thread, so the worker never reads personalList.
    const QStringList personal = personalList.words();
    runInBackground([this, dictionary = *dictionary, personal] {
        QString error;
        std::shared_ptr<SpellChecker> checker = SpellChecker::load(dictionary, &error);
        if (checker) {
            for (const QString& word : personal)
                checker->addWord(word);
        }
        // The service outlives its thread (its destructor waits for it), so this is safe to queue.
        QMetaObject::invokeMethod(
            this, [this, code = dictionary.code, checker, error] { loaded(code, checker, error); },
            Qt::QueuedConnection);
    });
    return nullptr;
}

void SpellingService::loaded(const QString& code, std::shared_ptr<SpellChecker> checker, const QString& error)
{
    // Runs on the service's thread, so loading, failed and checkers are changed only there.
    loading.remove(code);
    if (!checker) {
        failed.insert(code);
        emit dictionaryFailed(code, error);
        return;
    }
    checkers.insert(code, checker);
    emit dictionaryReady(code);
}

bool SpellingService::addToPersonalList(const QString& word)
{
    if (!PersonalWordList::isWord(word))
        return false;
    // The loaded checkers accept the word first, so it counts from now on even if writing the file
    // fails.
    for (const std::shared_ptr<SpellChecker>& checker : std::as_const(checkers))
        checker->addWord(word);
    const bool kept = personalList.add(word);
    // Emitted even when the file could not be written, since the checkers already accept the word.
    emit personalListChanged();
    return kept;
}

void SpellingService::runInBackground(std::function<void()> work)
{
    // Each piece of work is queued to worker, so tasks run one after another on the spelling
    // thread, in the order given.
    QMetaObject::invokeMethod(worker, std::move(work), Qt::QueuedConnection);
}

} // namespace NVKGlobal
