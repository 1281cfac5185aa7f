/*
 * Wraps one Hunspell instance behind QString calls. load checks that both files exist and reads
 * the affix head for its encoding and TRY letters. It then builds an encoder and decoder for that
 * encoding, builds Hunspell from the file paths and records the scripts of the dictionary's
 * letters. isCorrect, suggestions and addWord each convert the word to the dictionary's encoding
 * under the mutex, which guards the shared encoder and Hunspell.
 */
#include "spelling/spellchecker.h"

#include "spelling/wordfinder.h"

#include <QFile>
#include <QMutexLocker>

#include <hunspell/hunspell.hxx>

namespace NVKGlobal {

namespace {

// What the head of an affix file declares: SET names its encoding (Hunspell's default is
// ISO 8859-1), TRY the letters suggestions are made of.
struct AffixHead {
    // False when the affix file could not be opened; load then fails.
    bool read = false;
    QByteArray encoding = QByteArrayLiteral("ISO8859-1");
    QByteArray tryLetters;
};

AffixHead readAffixHead(const QString& affPath)
{
    AffixHead head;
    QFile aff(affPath);
    if (!aff.open(QIODevice::ReadOnly))
        return head;
    head.read = true;
    // Only the first 500 lines are scanned, each read to a bounded length; a later SET or TRY
    // replaces an earlier one.
    for (int line = 0; line < 500 && !aff.atEnd(); ++line) {
        const QByteArray text = aff.readLine(4096).trimmed();
        if (text.startsWith("SET "))
            head.encoding = text.mid(4).trimmed();
        else if (text.startsWith("TRY "))
            head.tryLetters = text.mid(4).trimmed();
    }
    return head;
}

} // namespace

std::unique_ptr<SpellChecker> SpellChecker::load(const Dictionary& dictionary, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return std::unique_ptr<SpellChecker>();
    };
    // encodeName gives the paths in the file system's 8-bit encoding, the form Hunspell's
    // constructor takes.
    const QByteArray aff = QFile::encodeName(dictionary.affPath);
    const QByteArray dic = QFile::encodeName(dictionary.dicPath);
    if (!QFile::exists(dictionary.affPath) || !QFile::exists(dictionary.dicPath))
        return fail(QStringLiteral("missing"));
    const AffixHead head = readAffixHead(dictionary.affPath);
    if (!head.read)
        return fail(QStringLiteral("unreadable"));
    // For "microsoft-cp1251", what follows "cp" is kept, giving "windows-1251".
    QByteArray encoding = head.encoding;
    // Hunspell spells some names its own way ("microsoft-cp1251").
    if (encoding.startsWith("microsoft-"))
        encoding = "windows-" + encoding.mid(encoding.indexOf("cp") + 2);
    std::unique_ptr<SpellChecker> checker(new SpellChecker);
    checker->encoder = QStringEncoder(encoding.constData());
    checker->decoder = QStringDecoder(encoding.constData());
    // A converter built from an unknown name is invalid; checking both stops a dictionary that
    // would garble every word.
    if (!checker->encoder.isValid() || !checker->decoder.isValid())
        return fail(QStringLiteral("unknown encoding ") + QString::fromLatin1(encoding));
    // Hunspell reads the .aff and the whole .dic here, which is the slow part of loading.
    checker->hunspell = std::make_unique<Hunspell>(aff.constData(), dic.constData());
    // The letters the dictionary tries in suggestions and may hold in words tell its scripts.
    const QString letters = checker->decoder.decode(head.tryLetters) +
                            checker->decoder.decode(QByteArray::fromStdString(checker->hunspell->get_wordchars_cpp()));
    // A TRY line of Latin letters plus Cyrillic word characters gives {Latin, Cyrillic}. If no
    // letter is found the set stays empty, and every word counts as covered.
    for (const QChar c : letters) {
        if (c.isLetter())
            checker->scripts.insert(c.script());
    }
    return checker;
}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::coversScriptOf(const QString& word) const
{
    if (scripts.isEmpty())
        return true;
    for (const QChar c : word) {
        const QChar::Script script = c.script();
        // Common and Inherited letters belong to no single script and never rule a word out; one
        // letter of any other script outside the set does.
        if (c.isLetter() && script != QChar::Script_Common && script != QChar::Script_Inherited &&
            !scripts.contains(script))
            return false;
    }
    return true;
}

bool SpellChecker::isCorrect(const QString& word)
{
    // Empty, overlong and out-of-script words are reported correct without taking the lock or
    // asking Hunspell.
    if (word.isEmpty() || word.size() > longestCheckedWord || !coversScriptOf(word))
        return true;
    // The lock guards the encoder, whose error state carries over from call to call, as well as
    // Hunspell.
    QMutexLocker locked(&lock);
    const QByteArray encoded = encoder.encode(word);
    // A letter the dictionary's encoding cannot hold: the word cannot be in it, but it is not
    // this dictionary's to judge either.
    if (encoder.hasError()) {
        // Clearing the error keeps the next word from being judged unencodable too.
        encoder.resetState();
        return true;
    }
    return hunspell->spell(encoded.toStdString());
}

QStringList SpellChecker::suggestions(const QString& word, int limit)
{
    QStringList found;
    if (word.isEmpty() || word.size() > longestCheckedWord)
        return found;
    QMutexLocker locked(&lock);
    const QByteArray encoded = encoder.encode(word);
    if (encoder.hasError()) {
        encoder.resetState();
        return found;
    }
    for (const std::string& suggestion : hunspell->suggest(encoded.toStdString())) {
        // Hunspell computes all its suggestions, and only the first limit of them are decoded.
        if (found.size() >= limit)
            break;
        found.append(decoder.decode(QByteArray::fromStdString(suggestion)));
    }
    return found;
}

void SpellChecker::addWord(const QString& word)
{
    if (word.isEmpty() || word.size() > longestCheckedWord)
        return;
    QMutexLocker locked(&lock);
    const QByteArray encoded = encoder.encode(word);
    if (encoder.hasError()) {
        encoder.resetState();
        return;
    }
    // The word is added to Hunspell's run-time dictionary only; the file is kept by
    // PersonalWordList.
    hunspell->add(encoded.toStdString());
}

} // namespace NVKGlobal
