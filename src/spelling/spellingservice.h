#pragma once

#include "spelling/dictionaries.h"
#include "spelling/personalwordlist.h"

#include <QHash>
#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

namespace NVKGlobal {

class SpellChecker;

// The program's dictionaries: found once, each loaded at most once (a large one takes a second and
// tens of megabytes), on a thread of its own, where the checks of every document also run, so that
// the window never waits for either. The personal word list applies to all of them.
class SpellingService : public QObject {
    Q_OBJECT

public:
    explicit SpellingService(const QList<Dictionary>& dictionaries = installedDictionaries(),
                             const QString& personalWords = PersonalWordList::defaultPath(), QObject* parent = nullptr);
    ~SpellingService() override;

    // The one the windows share, made at first use.
    static SpellingService* instance();

    const QList<Dictionary>& dictionaries() const { return installed; }
    bool hasDictionaries() const { return !installed.isEmpty(); }
    QString preferredLanguage() const;
    // The dictionary loaded for code, or null while it loads (dictionaryReady follows) or when it
    // failed (dictionaryFailed said so). Asking starts the load.
    std::shared_ptr<SpellChecker> checker(const QString& code);

    // Adds word to the personal list and to every loaded dictionary; false when the list could
    // not be written (the word is accepted until the program ends all the same).
    bool addToPersonalList(const QString& word);

    // Runs work on the checking thread; it must not touch widgets or documents.
    void runInBackground(std::function<void()> work);

signals:
    void dictionaryReady(const QString& code);
    void dictionaryFailed(const QString& code, const QString& reason);
    void personalListChanged();

private:
    void loaded(const QString& code, std::shared_ptr<SpellChecker> checker, const QString& error);

    QList<Dictionary> installed;
    PersonalWordList personalList;
    QHash<QString, std::shared_ptr<SpellChecker>> checkers;
    QSet<QString> loading;
    QSet<QString> failed;
    QThread thread;
    QObject* worker = nullptr; // lives on thread; work is queued to it
};

} // namespace NVKGlobal
