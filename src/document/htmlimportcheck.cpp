#include "document/htmlimportcheck.h"

#include "document/htmlscan.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// An entity reference at i ("&name;", "&#123;", "&#x1F;"): its length, or 0.
qsizetype entityLength(QStringView text, qsizetype i)
{
    constexpr qsizetype longest = 40;
    qsizetype end = i + 1;
    if (end < text.size() && text[end] == u'#')
        ++end;
    const qsizetype nameStart = end;
    while (end < text.size() && end - i < longest && text[end].isLetterOrNumber() && text[end].unicode() < 128)
        ++end;
    return end > nameStart && end < text.size() && text[end] == u';' ? end + 1 - i : 0;
}

// Calls found(start, length) for every piece of text of html and every entity in it (length < 0:
// an entity of -length characters).
template <typename Found> void forEachText(const QString& html, Found found)
{
    HtmlScanner scanner(html);
    HtmlToken token;
    while (scanner.next(&token)) {
        if (token.kind != HtmlToken::Kind::Text)
            continue;
        const QStringView text = QStringView(html).sliced(token.start, token.length);
        qsizetype from = 0;
        for (qsizetype at = text.indexOf(u'&'); at >= 0; at = text.indexOf(u'&', at + 1)) {
            const qsizetype length = entityLength(text, at);
            if (length == 0)
                continue;
            found(token.start + from, at - from);
            found(token.start + at, -length);
            from = at + length;
            at += length - 1;
        }
        found(token.start + from, text.size() - from);
    }
}

// What the import makes of each entity of html, decoded by the import itself: one paragraph each.
QHash<QStringView, QString> decodeEntities(const QString& html)
{
    QHash<QStringView, QString> decoded;
    QString paragraphs;
    QList<QStringView> order;
    forEachText(html, [&](qsizetype start, qsizetype length) {
        if (length >= 0)
            return;
        const QStringView entity = QStringView(html).sliced(start, -length);
        if (decoded.contains(entity))
            return;
        decoded.insert(entity, QString());
        order.append(entity);
        paragraphs += QLatin1String("<p>");
        paragraphs += entity;
        paragraphs += QLatin1String("</p>");
    });
    if (order.isEmpty())
        return decoded;
    QTextDocument document;
    document.setHtml(paragraphs);
    QTextBlock block = document.begin();
    // Each entity is one block; one that decodes to a paragraph break shifts them: none is trusted.
    if (document.blockCount() != order.size())
        return decoded;
    for (const QStringView entity : order) {
        decoded[entity] = block.text();
        block = block.next();
    }
    return decoded;
}

// The letters and digits of the document, in order, one at a time.
class DocumentLetters {
public:
    explicit DocumentLetters(const QTextDocument& document)
        : block(document.begin())
    {
        text = block.text();
    }
    // The next letter or digit; a null character at the end.
    QChar next()
    {
        for (;;) {
            while (position < text.size()) {
                const QChar c = text[position++];
                if (c.isLetterOrNumber())
                    return c;
            }
            if (!block.isValid())
                return QChar();
            block = block.next();
            text = block.isValid() ? block.text() : QString();
            position = 0;
        }
    }

private:
    QTextBlock block;
    QString text;
    qsizetype position = 0;
};

DroppedText droppedAt(const QString& html, qsizetype offset)
{
    DroppedText dropped;
    dropped.offset = offset;
    dropped.line = int(QStringView(html).first(offset).count(u'\n')) + 1;
    constexpr qsizetype shown = 40;
    QString text = html.mid(offset, shown + 1);
    const qsizetype tag = text.indexOf(u'<', 1);
    if (tag > 0)
        text.truncate(tag);
    text = text.simplified();
    if (text.size() > shown)
        text = text.first(shown) + QChar(0x2026);
    dropped.text = text;
    return dropped;
}

} // namespace

DroppedText findDroppedText(const QString& html, const QTextDocument& document)
{
    const QHash<QStringView, QString> entities = decodeEntities(html);
    DocumentLetters letters(document);
    qsizetype missingAt = -1;
    forEachText(html, [&](qsizetype start, qsizetype length) {
        if (missingAt >= 0)
            return;
        const bool entity = length < 0;
        const QString decoded = entity ? entities.value(QStringView(html).sliced(start, -length)) : QString();
        const QStringView text = entity ? QStringView(decoded) : QStringView(html).sliced(start, length);
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isLetterOrNumber() && letters.next() != text[i]) {
                missingAt = entity ? start : start + i;
                return;
            }
        }
    });
    // Nothing missing, and nothing more in the document than in the HTML.
    if (missingAt < 0 && letters.next().isNull())
        return DroppedText();
    return droppedAt(html, missingAt >= 0 ? missingAt : html.size());
}
