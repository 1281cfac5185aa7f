#include "document/htmlnesting.h"

#include "document/htmlscan.h"

#include <QCoreApplication>
#include <QList>

namespace {

bool isOneOf(const HtmlToken& token, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (token.is(QLatin1String(name)))
            return true;
    return false;
}

// Elements that hold nothing, or whose end a browser infers from what follows: no level of nesting.
bool nestsNothing(const HtmlToken& token)
{
    return isOneOf(token, {"area",    "base",     "br",     "col",      "embed", "hr",    "img",   "input",
                           "link",    "meta",     "param",  "source",   "track", "wbr",   "p",     "li",
                           "dt",      "dd",       "tr",     "td",       "th",    "thead", "tbody", "tfoot",
                           "caption", "colgroup", "option", "optgroup", "html",  "head",  "body"});
}

// The parts of a table or a list, which lose their tags in a flattened one.
bool isStructurePart(const HtmlToken& token)
{
    return isOneOf(token,
                   {"li", "dt", "dd", "tr", "td", "th", "thead", "tbody", "tfoot", "caption", "colgroup", "col"});
}

struct Open {
    QStringView name;
    bool table = false;
    bool flattened = false;
};

// How far down an end tag looks for the element it closes: misnested end tags cost no more than
// this, whatever the depth.
constexpr int closeSearch = 64;

} // namespace

QString limitNesting(const QString& html, HtmlNesting* nesting)
{
    *nesting = HtmlNesting();
    QList<Open> open;
    int tables = 0;
    int flattenedOpen = 0; // open elements that lost their tags
    QString out;
    qsizetype copiedUpTo = 0;
    const auto replace = [&](const HtmlToken& token, QLatin1String with) {
        if (out.isEmpty())
            out.reserve(html.size());
        out += QStringView(html).sliced(copiedUpTo, token.start - copiedUpTo);
        out += with;
        copiedUpTo = token.start + token.length;
        ++nesting->flattened;
    };
    const QLatin1String space(" ");
    HtmlScanner scanner(html);
    HtmlToken token;
    while (scanner.next(&token)) {
        if (token.kind == HtmlToken::Kind::StartTag) {
            if (nestsNothing(token)) {
                // The cells of a flattened table, the items of a flattened list, lose their tags with it.
                if (flattenedOpen > 0 && isStructurePart(token))
                    replace(token, space);
                continue;
            }
            if (token.selfClosing)
                continue;
            const bool table = token.is(QLatin1String("table"));
            const bool flatten =
                open.size() >= HtmlNesting::maxDepth || (table && tables >= HtmlNesting::maxTableDepth);
            open.append(Open{token.name, table, flatten});
            nesting->deepest = std::max(nesting->deepest, int(open.size()));
            tables += table;
            if (flatten) {
                ++flattenedOpen;
                replace(token, space);
            }
        } else if (token.kind == HtmlToken::Kind::EndTag) {
            if (nestsNothing(token)) {
                if (flattenedOpen > 0 && isStructurePart(token))
                    replace(token, space);
                continue;
            }
            qsizetype match = open.size() - 1;
            const qsizetype lowest = std::max(qsizetype(0), open.size() - closeSearch);
            while (match >= lowest && open[match].name.compare(token.name, Qt::CaseInsensitive) != 0)
                --match;
            if (match < lowest)
                continue; // closes nothing open: left to the import
            const bool flattened = open[match].flattened;
            // Elements left open inside it end with it, as a browser ends them.
            while (open.size() > match) {
                const Open& last = open.last();
                tables -= last.table;
                flattenedOpen -= last.flattened;
                open.removeLast();
            }
            if (flattened)
                replace(token, space);
        }
    }
    if (nesting->flattened == 0)
        return html;
    out += QStringView(html).sliced(copiedUpTo);
    return out;
}

QString flattenedNestingNotice(const HtmlNesting& nesting)
{
    return QCoreApplication::translate("Editor",
                                       "This file nests its elements %1 levels deep: those beyond %2 levels (%3 "
                                       "for tables) are shown flattened, their text kept, so that the window "
                                       "stays responsive. Saving writes them flattened.")
        .arg(nesting.deepest)
        .arg(HtmlNesting::maxDepth)
        .arg(HtmlNesting::maxTableDepth);
}
