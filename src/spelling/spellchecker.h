#pragma once

#include "spelling/dictionaries.h"

#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringConverter>
#include <QStringList>

#include <memory>

class Hunspell;

namespace NVKGlobal {

// One loaded Hunspell dictionary. Loading reads the whole word list (a second or so for a large
// one), so it belongs on a worker thread; checking and suggestions may then be asked from any
// thread, one at a time.
class SpellChecker {
public:
    // Null, with the reason in error, when the dictionary cannot be read or its encoding is unknown.
    static std::unique_ptr<SpellChecker> load(const Dictionary& dictionary, QString* error = nullptr);
    ~SpellChecker();

    // True for words the dictionary knows, words added to it, and words in a script it does not
    // cover (there is nothing to say about those).
    bool isCorrect(const QString& word);
    // At most limit replacements, best first.
    QStringList suggestions(const QString& word, int limit = 8);
    // Accepts word from now on (the personal word list, kept by the caller).
    void addWord(const QString& word);

private:
    SpellChecker() = default;
    bool coversScriptOf(const QString& word) const;

    std::unique_ptr<Hunspell> hunspell;
    QStringEncoder encoder;
    QStringDecoder decoder;
    QSet<int> scripts; // QChar::Script of the dictionary's letters; empty: all
    QMutex lock;
};

} // namespace NVKGlobal
