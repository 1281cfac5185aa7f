/*
 * Cuts an HTML string into tokens on demand. next() walks forward from position to each "<" that
 * tagAt accepts as a tag, comment or declaration, and returns any text before it first. After the
 * start tag of a script, style, title or head element, closingTag finds its end tag, and skipUntil
 * makes the next call return the content as one Skipped token. tagsEnded and the cached searches
 * persist across calls so that the text is not scanned again for each "<" or each such element.
 */
#include "document/htmlscan.h"

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isNameCharacter(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u':' || c == u'_';
}

// The order gives the indices of searches[4], which noTextElement returns.
const QLatin1String noTextElements[] = {QLatin1String("script"), QLatin1String("style"), QLatin1String("title"),
                                        QLatin1String("head")};

// Which of the elements whose content the import never shows as text, once closed; -1: none.
int noTextElement(QStringView name)
{
    for (int i = 0; i < 4; ++i)
        if (name.compare(noTextElements[i], Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

bool HtmlScanner::next(HtmlToken* token)
{
    if (position >= html.size())
        return false;
    // Empty content, as in "<script></script>", yields no token: scanning goes straight on to the
    // end tag at position.
    if (skipUntil >= 0) {
        *token = HtmlToken{HtmlToken::Kind::Skipped, position, skipUntil - position, {}, false};
        position = skipUntil;
        skipUntil = -1;
        if (token->length > 0)
            return true;
    }
    qsizetype at = position;
    while (at < html.size()) {
        // When text comes first, the same tag is found again on the next call, after the text
        // token.
        if (html[at] == u'<' && !tagsEnded && tagAt(at, token)) {
            if (at > position) { // the text before it first
                *token = HtmlToken{HtmlToken::Kind::Text, position, at - position, {}, false};
                position = at;
                return true;
            }
            position = at + token->length;
            if (token->kind == HtmlToken::Kind::StartTag && !token->selfClosing && noTextElement(token->name) >= 0) {
                const qsizetype close = closingTag(position, token->name);
                // With no closing tag the content stays text, as a browser shows it.
                if (close >= 0)
                    skipUntil = close;
            }
            return true;
        }
        at = html.indexOf(u'<', at + 1);
        if (at < 0)
            at = html.size();
    }
    *token = HtmlToken{HtmlToken::Kind::Text, position, html.size() - position, {}, false};
    position = html.size();
    return true;
}

bool HtmlScanner::tagAt(qsizetype at, HtmlToken* token) const
{
    const auto found = [&](HtmlToken::Kind kind, qsizetype end, QStringView name = {}, bool selfClosing = false) {
        *token = HtmlToken{kind, at, end - at, name, selfClosing};
        return true;
    };
    const QStringView rest = html.sliced(at);
    if (rest.startsWith(u"<!--")) {
        // A comment that never ends sets tagsEnded, so every later "<" is text.
        const qsizetype end = html.indexOf(u"-->", at + 4);
        tagsEnded = end < 0;
        return end >= 0 && found(HtmlToken::Kind::Skipped, end + 3);
    }
    if (rest.startsWith(u"<!") || rest.startsWith(u"<?")) {
        const qsizetype end = html.indexOf(u'>', at + 2);
        tagsEnded = end < 0;
        return end >= 0 && found(HtmlToken::Kind::Skipped, end + 1);
    }
    const bool closing = rest.startsWith(u"</");
    qsizetype nameStart = at + (closing ? 2 : 1);
    // "< b" or "<3" is no tag: its "<" stays part of the text.
    if (nameStart >= html.size() || !isAsciiLetter(html[nameStart]))
        return false;
    qsizetype i = nameStart;
    while (i < html.size() && isNameCharacter(html[i]))
        ++i;
    const QStringView name = html.sliced(nameStart, i - nameStart);
    // Attributes: a ">" inside a quoted value does not end the tag.
    QChar quote;
    bool afterEquals = false;
    for (; i < html.size(); ++i) {
        const QChar c = html[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'>') {
            // "<br/>" has '/' before '>'; an end tag is never self-closing.
            const bool selfClosing = !closing && html[i - 1] == u'/';
            return found(closing ? HtmlToken::Kind::EndTag : HtmlToken::Kind::StartTag, i + 1, name, selfClosing);
        } else if ((c == u'"' || c == u'\'') && afterEquals) {
            quote = c;
        }
        if (quote.isNull() && !c.isSpace())
            afterEquals = c == u'=';
    }
    tagsEnded = true;
    return false;
}

qsizetype HtmlScanner::closingTag(qsizetype from, QStringView name) const
{
    Search& search = searches[noTextElement(name)];
    // A search from 10 that found 50 answers any from between 10 and 50; one that found nothing
    // answers every later from. A from of 60 searches anew.
    if (search.searchedFrom >= 0 && from >= search.searchedFrom && (search.found < 0 || from <= search.found))
        return search.found;
    search.searchedFrom = from;
    search.found = -1;
    for (qsizetype at = html.indexOf(u"</", from); at >= 0; at = html.indexOf(u"</", at + 2)) {
        const qsizetype end = at + 2 + name.size();
        // The name must end there: "</scripts" does not close script.
        if (end <= html.size() && html.sliced(at + 2, name.size()).compare(name, Qt::CaseInsensitive) == 0 &&
            (end == html.size() || !isNameCharacter(html[end]))) {
            search.found = at;
            break;
        }
    }
    return search.found;
}
