#include "dialogs/occurrences.h"

#include <QString>

#include <atomic>

namespace {

std::atomic<std::uint64_t> searchWork{0};

// Knuth, Morris and Pratt: after a mismatch the term's longest border tells where to go on, so no
// character of the text is looked at more than twice. Text is fed in pieces, so that a
// case-folded copy never needs to be made of all of it at once.
class Scanner {
public:
    explicit Scanner(const QString& term)
        : term(term)
        , border(term.size() + 1)
    {
        border[0] = -1;
        for (qsizetype i = 0, k = -1; i < term.size(); border[++i] = ++k, ++work)
            while (k >= 0 && term[k] != term[i]) {
                k = border[k];
                ++work;
            }
    }
    ~Scanner() { searchWork += work; }

    // Scans the piece of text that starts at offset in the whole text.
    void feed(QStringView piece, qsizetype offset, std::vector<std::uint32_t>* found)
    {
        const qsizetype length = term.size();
        for (qsizetype i = 0; i < piece.size(); ++i, ++work) {
            if (matched == 0) {
                // Where nothing matches yet, the fast character search finds the next start.
                const qsizetype next = piece.indexOf(term[0], i);
                work += (next < 0 ? piece.size() : next) - i;
                if (next < 0)
                    return;
                i = next;
            }
            while (matched >= 0 && term[matched] != piece[i]) {
                matched = border[matched];
                ++work;
            }
            if (++matched == length) {
                found->push_back(std::uint32_t(offset + i + 1 - length));
                matched = border[matched];
            }
        }
    }

private:
    const QString term;
    std::vector<qsizetype> border; // border[k]: length of the longest proper border of term's first k units
    qsizetype matched = 0;         // units of term matched by the text read so far
    std::uint64_t work = 0;        // characters looked at, added to searchWork at the end
};

} // namespace

std::vector<std::uint32_t> findOccurrences(QStringView text, QStringView term, Qt::CaseSensitivity sensitivity)
{
    std::vector<std::uint32_t> found;
    if (term.isEmpty() || term.size() > text.size())
        return found;
    if (sensitivity == Qt::CaseSensitive) {
        Scanner(term.toString()).feed(text, 0, &found);
        return found;
    }
    Scanner scanner(term.toString().toCaseFolded());
    constexpr qsizetype pieceLength = 1 << 16;
    for (qsizetype offset = 0; offset < text.size();) {
        qsizetype length = qMin(pieceLength, text.size() - offset);
        if (offset + length < text.size() && text[offset + length - 1].isHighSurrogate())
            ++length; // a surrogate pair folds as the one character it encodes
        const QString folded = text.mid(offset, length).toString().toCaseFolded();
        Q_ASSERT(folded.size() == length); // simple case folding keeps the length
        scanner.feed(folded, offset, &found);
        offset += length;
    }
    return found;
}

std::uint64_t occurrenceSearchWork()
{
    return searchWork;
}
