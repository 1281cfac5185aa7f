#include "document/unshowncharacters.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

bool isNoncharacter(char32_t c)
{
    return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// How many such characters text holds.
qsizetype countIn(const QString& text)
{
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    qsizetype count = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i];
        if (c < 0xD800)
            continue; // nearly every character: one comparison
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(data[i + 1])) {
            count += isNoncharacter(QChar::surrogateToUcs4(c, data[i + 1])) ? 1 : 0;
            ++i;
        } else if (QChar::isSurrogate(c) || isNoncharacter(c)) {
            ++count;
        }
    }
    return count;
}

} // namespace

UnshownCharacters UnshownCharacters::in(const QTextDocument& document)
{
    UnshownCharacters found;
    // Block by block: the separators between them (frames of rich text) are structure, not text.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const qsizetype count = countIn(block.text());
        if (count > 0 && found.count == 0)
            found.firstLine = block.blockNumber() + 1;
        found.count += count;
    }
    return found;
}
