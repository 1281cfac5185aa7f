#include "search/searchpattern.h"

#include "search/occurrences.h"

#include <QRegularExpressionMatchIterator>

namespace {

// Letters, digits, marks and "_": what a word is made of, in the plain search and in the
// assertion an expression gets for "Whole words".
bool isWordCharacter(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return c == U'_';
    }
}

// The character that ends just before position, read whole when it is a surrogate pair.
char32_t characterBefore(QStringView text, qsizetype position)
{
    if (position <= 0)
        return 0;
    const QChar last = text[position - 1];
    if (last.isLowSurrogate() && position >= 2 && text[position - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[position - 2], last);
    return last.unicode();
}

char32_t characterAt(QStringView text, qsizetype position)
{
    if (position >= text.size())
        return 0;
    const QChar first = text[position];
    if (first.isHighSurrogate() && position + 1 < text.size() && text[position + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(first, text[position + 1]);
    return first.unicode();
}

// True unless position lies between two word characters, inside a word.
bool isWordEdge(QStringView text, qsizetype position)
{
    const char32_t before = characterBefore(text, position);
    const char32_t after = characterAt(text, position);
    return !(before && after && isWordCharacter(before) && isWordCharacter(after));
}

// The same rule as isWordEdge, as an assertion of the expression.
const QString wordEdge = QStringLiteral("(?:(?<![\\p{L}\\p{N}\\p{M}_])|(?![\\p{L}\\p{N}\\p{M}_]))");

QRegularExpression::PatternOptions patternOptions(SearchOptions options)
{
    // "^" and "$" at every line, as an editor's user means them; \w and \b for every script.
    QRegularExpression::PatternOptions flags =
        QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
    if (!options.matchCase)
        flags |= QRegularExpression::CaseInsensitiveOption;
    return flags;
}

} // namespace

SearchPattern::SearchPattern(const QString& searchedTerm, SearchOptions searchOptions)
    : term(searchedTerm)
    , options(searchOptions)
{
    if (!options.regularExpression)
        return;
    expression = QRegularExpression(term, patternOptions(options));
    if (options.wholeWords && expression.isValid())
        // "\E" closes a "\Q" left open by the term, which would otherwise quote what follows;
        // alone it means nothing.
        expression = QRegularExpression(wordEdge + QStringLiteral("(?:") + term + QStringLiteral("\\E)") + wordEdge,
                                        patternOptions(options));
}

bool SearchPattern::isValid() const
{
    return !options.regularExpression || expression.isValid();
}

QString SearchPattern::errorString() const
{
    if (isValid())
        return QString();
    // The expression's own position, counted in the term as typed, from 1.
    const QRegularExpression bare(term, patternOptions(options));
    if (!bare.isValid())
        return tr("Invalid expression: %1 (at character %2)")
            .arg(bare.errorString())
            .arg(qMin(bare.patternErrorOffset(), term.size()) + 1);
    return tr("Invalid expression: %1").arg(expression.errorString());
}

std::vector<Occurrence> SearchPattern::findAll(const QString& text, int* gaveUpAtLine) const
{
    std::vector<Occurrence> found;
    if (gaveUpAtLine)
        *gaveUpAtLine = 0;
    if (!options.regularExpression) {
        const auto length = std::uint32_t(term.size());
        for (const std::uint32_t start :
             findOccurrences(text, term, options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive))
            if (!options.wholeWords || (isWordEdge(text, start) && isWordEdge(text, start + length)))
                found.push_back({start, length});
        return found;
    }
    if (!expression.isValid())
        return found;
    const int line = forEachMatch(text, [&found](const QRegularExpressionMatch& match) {
        found.push_back({std::uint32_t(match.capturedStart()), std::uint32_t(match.capturedLength())});
    });
    if (gaveUpAtLine)
        *gaveUpAtLine = line;
    return found;
}

std::optional<Occurrence> SearchPattern::findFirst(const QString& text, qsizetype from, qsizetype limit) const
{
    if (options.regularExpression) {
        if (!expression.isValid())
            return std::nullopt;
        // Not the first of a global match when an empty match came just before from: near enough
        // for a first look, which the complete list then corrects.
        const QRegularExpressionMatch match =
            expression.match(QStringView(text).first(qMin(text.size(), from + limit)), from);
        if (!match.hasMatch())
            return std::nullopt;
        return Occurrence{std::uint32_t(match.capturedStart()), std::uint32_t(match.capturedLength())};
    }
    // By pieces, each overlapping the one before by the term's length, so none is missed.
    constexpr qsizetype pieceLength = 1 << 16;
    const Qt::CaseSensitivity sensitivity = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const auto length = std::uint32_t(term.size());
    for (qsizetype start = from; start < text.size() && start < from + limit; start += pieceLength) {
        const QStringView piece = QStringView(text).mid(start, pieceLength + length - 1);
        for (const std::uint32_t at : findOccurrences(piece, term, sensitivity)) {
            const qsizetype position = start + at;
            if (!options.wholeWords || (isWordEdge(text, position) && isWordEdge(text, position + length)))
                return Occurrence{std::uint32_t(position), length};
        }
    }
    return std::nullopt;
}

int SearchPattern::forEachMatch(const QString& text,
                                const std::function<void(const QRegularExpressionMatch&)>& found) const
{
    // A global match goes on after an empty match one character further (a whole surrogate
    // pair), so "^", "a*" or "\b" end like any other expression.
    QRegularExpressionMatchIterator all = expression.globalMatch(text);
    qsizetype searchedUpTo = 0;  // where the next match is looked for
    qsizetype emptyMatchAt = -1; // where the last match was, when it was empty
    while (all.hasNext()) {
        const QRegularExpressionMatch match = all.next();
        found(match);
        searchedUpTo = match.capturedEnd();
        emptyMatchAt = match.capturedLength() == 0 ? match.capturedStart() : -1;
    }
    // After an empty match at the end, Qt's next try lies past the end: a failure of its own.
    if (all.isValid() || emptyMatchAt == text.size())
        return 0;

    // PCRE2 gave up somewhere after searchedUpTo (Qt says only that the match failed). Each line
    // from there on is searched alone: the text before it still counts for look-behinds and "^",
    // and a line holds little to backtrack over.
    // A search from the end of a line fails there at once: it gave up on the next one.
    const qsizetype at = searchedUpTo < text.size() && text[searchedUpTo] == u'\n' ? searchedUpTo + 1 : searchedUpTo;
    const int gaveUpAt = int(QStringView(text).first(at).count(u'\n')) + 1;
    // A line that makes it give up alone would cost the whole limit at each line: a hundredth of
    // it (some milliseconds) is plenty for one line.
    const QRegularExpression inLines(QStringLiteral("(*LIMIT_MATCH=100000)") + expression.pattern(),
                                     expression.patternOptions());
    qsizetype from = searchedUpTo;
    while (from <= text.size()) {
        qsizetype end = text.indexOf(u'\n', from);
        if (end < 0)
            end = text.size();
        QRegularExpressionMatchIterator inLine = inLines.globalMatch(QStringView(text).first(end), from);
        while (inLine.hasNext()) {
            const QRegularExpressionMatch match = inLine.next();
            if (match.capturedLength() > 0 || match.capturedStart() != emptyMatchAt)
                found(match);
        }
        from = end + 1;
    }
    return gaveUpAt;
}

bool SearchPattern::narrows(const SearchPattern& shorter) const
{
    return options == shorter.options && !options.regularExpression && !options.wholeWords &&
           term.startsWith(shorter.term);
}

std::vector<Occurrence> SearchPattern::findAmong(const QString& text, const std::vector<Occurrence>& shorterFound) const
{
    Q_ASSERT(!options.regularExpression && !options.wholeWords);
    // Case-insensitive comparison folds each character as findOccurrences folds the text.
    const Qt::CaseSensitivity sensitivity = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const auto length = std::uint32_t(term.size());
    std::vector<Occurrence> found;
    for (const Occurrence candidate : shorterFound)
        if (qsizetype(candidate.start) + length <= text.size() &&
            QStringView(text).mid(candidate.start, length).compare(term, sensitivity) == 0)
            found.push_back({candidate.start, length});
    return found;
}

std::vector<Occurrence> SearchPattern::findAllAfter(const QString& text, const std::vector<Occurrence>& before,
                                                    const std::vector<Change>& changes, int* gaveUpAtLine) const
{
    if (gaveUpAtLine)
        *gaveUpAtLine = 0;
    if (options.regularExpression)
        return findAll(text, gaveUpAtLine);
    // An occurrence's verdict reads its own units and, for whole words, the character on either
    // side, which may be a surrogate pair: this many units around it.
    constexpr qsizetype reach = 2;
    const qsizetype length = term.size();
    const Qt::CaseSensitivity sensitivity = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;

    // Around each change, in the new text: every occurrence that reads a changed unit, or the
    // unit that follows a change, lies inside a window; windows that meet are searched as one.
    std::vector<Occurrence> around;
    qsizetype shift = 0; // what the changes so far moved the text by
    qsizetype windowStart = -1;
    qsizetype windowEnd = -1;
    auto search = [&] {
        if (windowStart < 0)
            return;
        const QStringView window = QStringView(text).mid(windowStart, windowEnd - windowStart);
        for (const std::uint32_t start : findOccurrences(window, term, sensitivity)) {
            const qsizetype at = windowStart + qsizetype(start);
            if (!options.wholeWords || (isWordEdge(text, at) && isWordEdge(text, at + length)))
                around.push_back({std::uint32_t(at), std::uint32_t(length)});
        }
    };
    for (const Change& change : changes) {
        const qsizetype start = qsizetype(change.start) + shift;
        const qsizetype from = qMax<qsizetype>(0, start - length - reach);
        const qsizetype to = qMin<qsizetype>(text.size(), start + change.inserted + length + reach);
        if (from > windowEnd) {
            search();
            windowStart = from;
        }
        windowEnd = to;
        shift += qsizetype(change.inserted) - qsizetype(change.removed);
    }
    search();

    // The others moved with the text before them; an occurrence that reached a change, or the
    // unit after one, is the windows' to find.
    std::vector<Occurrence> found;
    found.reserve(before.size() + around.size());
    auto next = changes.begin();
    auto windowed = around.begin();
    shift = 0;
    for (const Occurrence occurrence : before) {
        const qsizetype first = qsizetype(occurrence.start) - reach;
        const qsizetype last = qsizetype(occurrence.start) + occurrence.length + reach - 1;
        while (next != changes.end() && qsizetype(next->start) + next->removed < first) {
            shift += qsizetype(next->inserted) - qsizetype(next->removed);
            ++next;
        }
        if (next != changes.end() && qsizetype(next->start) <= last)
            continue;
        const auto moved = std::uint32_t(qsizetype(occurrence.start) + shift);
        for (; windowed != around.end() && windowed->start <= moved; ++windowed)
            if (windowed->start < moved)
                found.push_back(*windowed);
        found.push_back({moved, occurrence.length});
    }
    found.insert(found.end(), windowed, around.end());
    return found;
}

QString SearchPattern::replacementError(const QString& replacement) const
{
    if (!options.regularExpression || !expression.isValid())
        return QString();
    for (qsizetype i = 0; i + 1 < replacement.size(); ++i) {
        if (replacement[i] != u'\\')
            continue;
        const QChar next = replacement[++i];
        if (next.isDigit() && next.digitValue() > expression.captureCount())
            return tr("The replacement refers to group %1, which the expression does not have").arg(next.digitValue());
    }
    return QString();
}

QString SearchPattern::expanded(const QRegularExpressionMatch& match, const QString& replacement) const
{
    QString out;
    out.reserve(replacement.size());
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
        if (c != u'\\' || i + 1 == replacement.size()) {
            out += c;
            continue;
        }
        const QChar next = replacement[++i];
        if (next >= u'0' && next <= u'9')
            out += match.capturedView(next.unicode() - u'0'); // a group that took no part is empty
        else if (next == u'\\')
            out += u'\\';
        else if (next == u'n')
            out += u'\n';
        else if (next == u't')
            out += u'\t';
        else
            out += c + QString(next);
    }
    return out;
}

QString SearchPattern::replacementFor(const QString& text, Occurrence occurrence, const QString& replacement) const
{
    if (!options.regularExpression)
        return replacement;
    // The same match again, anchored where it was found: the text before it still counts for
    // look-behinds, "^" and "\b".
    const QRegularExpressionMatch match = expression.match(text, occurrence.start, QRegularExpression::NormalMatch,
                                                           QRegularExpression::AnchorAtOffsetMatchOption);
    if (match.hasMatch() && match.capturedStart() == occurrence.start && match.capturedLength() == occurrence.length)
        return expanded(match, replacement);
    // After an empty match the global search asks for a non-empty one at the same place, which an
    // anchored match cannot ask for: find it as the global search did.
    for (const Edit& edit : replacements(text, replacement))
        if (edit.occurrence.start == occurrence.start && edit.occurrence.length == occurrence.length)
            return edit.text;
    return replacement;
}

std::vector<SearchPattern::Edit> SearchPattern::replacements(const QString& text, const QString& replacement,
                                                             int* gaveUpAtLine) const
{
    std::vector<Edit> edits;
    if (gaveUpAtLine)
        *gaveUpAtLine = 0;
    if (!options.regularExpression || !expression.isValid())
        return edits;
    const int line = forEachMatch(text, [&](const QRegularExpressionMatch& match) {
        edits.push_back({{std::uint32_t(match.capturedStart()), std::uint32_t(match.capturedLength())},
                         expanded(match, replacement)});
    });
    if (gaveUpAtLine)
        *gaveUpAtLine = line;
    return edits;
}
