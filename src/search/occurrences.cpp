#include "search/occurrences.h"

#include <QString>

#include <atomic>

namespace {

std::atomic<std::uint64_t> searchWork{0};

// Knuth, Morris and Pratt: after a mismatch the term's longest border tells where to go on, so no
// character of the text is looked at more than twice. Text is fed in pieces, so that a
// case-folded copy never needs to be made of all of it at once.
class Scanner {
public:
    explicit Scanner(const QString& searched)
        : term(searched)
        , border(searched.size() + 1)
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

// The simple case folding of piece into folded, as QString::toCaseFolded gives it (the same
// length): ASCII, most of most texts, by arithmetic, other characters by Qt's tables, a surrogate
// pair as the character it encodes. Several times quicker than toCaseFolded, and the buffer is
// reused from piece to piece.
void foldCase(QStringView piece, QString* folded)
{
    folded->resize(piece.size());
    QChar* to = folded->data();
    const char16_t* from = piece.utf16();
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const char16_t unit = from[i];
        if (unit < 0x80) {
            to[i] = QChar(unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit);
        } else if (QChar::isHighSurrogate(unit) && i + 1 < piece.size() && QChar::isLowSurrogate(from[i + 1])) {
            const char32_t character = QChar::toCaseFolded(QChar::surrogateToUcs4(unit, from[i + 1]));
            to[i] = QChar(QChar::highSurrogate(character));
            to[++i] = QChar(QChar::lowSurrogate(character));
        } else {
            to[i] = QChar(unit).toCaseFolded();
        }
    }
}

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
    QString folded;
    for (qsizetype offset = 0; offset < text.size();) {
        qsizetype length = qMin(pieceLength, text.size() - offset);
        if (offset + length < text.size() && text[offset + length - 1].isHighSurrogate())
            ++length; // a surrogate pair folds as the one character it encodes
        foldCase(text.mid(offset, length), &folded);
        scanner.feed(folded, offset, &found);
        offset += length;
    }
    return found;
}

std::uint64_t occurrenceSearchWork()
{
    return searchWork;
}
