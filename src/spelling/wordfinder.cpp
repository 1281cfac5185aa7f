/*
 * Picks out the words of a paragraph that a spelling check should look at. addresses first splits
 * the text on whitespace and records each token that isAddress takes for a web or e-mail address.
 * wordsToCheck then walks Unicode word boundaries and drops each segment that is empty, too long,
 * has no letter, holds a digit, or lies wholly inside one of those address spans.
 */
#include "spelling/wordfinder.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace NVKGlobal {

namespace {

bool isAddress(QStringView token)
{
    if (token.contains(QLatin1String("://")) || token.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ||
        token.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return true;
    const qsizetype at = token.indexOf(QLatin1Char('@'));
    return at > 0 && token.indexOf(QLatin1Char('.'), at) > at + 1;
}

// Spans of text that are web or e-mail addresses: whitespace-separated tokens that look like one.
QList<WordSpan> addresses(const QString& text)
{
    QList<WordSpan> found;
    int start = -1;
    // Runs one step past the end so that i == size counts as a closing space, and the last token
    // is tested too.
    for (int i = 0; i <= text.size(); ++i) {
        const bool space = i == text.size() || text.at(i).isSpace();
        if (!space && start < 0)
            start = i;
        if (space && start >= 0) {
            if (isAddress(QStringView(text).mid(start, i - start)))
                found.append({start, i - start});
            start = -1;
        }
    }
    return found;
}

// False on any digit, even beside letters as in "mp3", and for a segment with no letter at all,
// such as the spaces and punctuation between boundaries.
bool worthChecking(QStringView word)
{
    bool letter = false;
    for (const QChar c : word) {
        if (c.isDigit())
            return false;
        letter = letter || c.isLetter();
    }
    return letter;
}

} // namespace

QList<WordSpan> wordsToCheck(const QString& text)
{
    QList<WordSpan> words;
    const QList<WordSpan> skipped = addresses(text);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    int start = 0;
    // Each pair of consecutive boundaries is one segment, spaces and punctuation included;
    // toNextBoundary returns -1 after the last one, which ends the loop.
    for (int end = finder.toNextBoundary(); end >= 0; start = end, end = finder.toNextBoundary()) {
        const int length = end - start;
        if (length <= 0 || length > longestCheckedWord)
            continue;
        if (!worthChecking(QStringView(text).mid(start, length)))
            continue;
        const bool inAddress = std::any_of(skipped.cbegin(), skipped.cend(), [&](const WordSpan& address) {
            // Only a word lying wholly inside an address is dropped; a word that crosses an
            // address's edge is kept.
            return start >= address.start && end <= address.end();
        });
        if (!inAddress)
            words.append({start, length});
    }
    return words;
}

} // namespace NVKGlobal
