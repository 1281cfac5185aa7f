// Document bytes to text and back: any bytes decode, the text encodes back to bytes that decode
// to the same text, and after an edit the written bytes still read back as the edited text.

#include "document/documentformat.h"
#include "fuzzsupport.h"

#include <QString>

namespace {

// A character that stands for a byte of a damaged UTF-8 file, kept as it was.
bool hasKeptBytes(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0xDC80 && c <= 0xDCFF && (i == 0 || !text.at(i - 1).isHighSurrogate()))
            return true;
    }
    return false;
}

// What a save writes for text reads back as that text. Kept bytes are written as themselves:
// once the valid characters around them are gone they may read as Latin-1, and then at least the
// bytes must stay as they are through another save.
void checkWrittenReadsBack(const QString& text, const TextFormat& read)
{
    TextFormat format = read;
    const QByteArray written = encodeDocument(text, &format);
    TextFormat reread;
    const QString again = decodeDocument(written, &reread);
    if (hasKeptBytes(text))
        NVK_FUZZ_CHECK(encodeDocument(again, &reread) == written);
    else
        NVK_FUZZ_CHECK(again == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TextFormat format;
    const QString text = decodeDocument(bytes, &format);

    // Unchanged text keeps its format and its bytes, line ends included.
    TextFormat unchanged = format;
    NVK_FUZZ_CHECK(encodeDocument(text, &unchanged) == bytes);
    NVK_FUZZ_CHECK(unchanged == format);
    checkWrittenReadsBack(text, format);

    // Typing or deleting at either end, with characters inside and outside Latin-1.
    for (const QString& typed : {QStringLiteral("x"), QStringLiteral("\n"), QStringLiteral("\u00e9"),
                                 QStringLiteral("\u20ac"), QStringLiteral("\U0001F600")}) {
        checkWrittenReadsBack(text + typed, format);
        checkWrittenReadsBack(typed + text, format);
    }
    // Deleting goes by whole characters, as the cursor does: never half of a surrogate pair.
    if (!text.isEmpty()) {
        const bool pairFirst = text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate();
        const qsizetype last = text.size() - 1;
        const bool pairLast = last > 0 && text.at(last).isLowSurrogate() && text.at(last - 1).isHighSurrogate();
        checkWrittenReadsBack(text.mid(pairFirst ? 2 : 1), format);
        checkWrittenReadsBack(text.chopped(pairLast ? 2 : 1), format);
    }
    return 0;
}
