#include "document/documentformat.h"
#include "document/linematching.h"
#include "document/textencodings.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextDocument>
#include <QtEndian>

#include <algorithm>

bool isRichText(const QString& path)
{
    return path.endsWith(QLatin1String(".nvk")) || path.endsWith(QLatin1String(".htm")) ||
           path.endsWith(QLatin1String(".html"));
}

// Steps 3 and 4 take only a span's own text ([^<]*): a greedy ".*" would run to the last
// closing tag of the line and leave the following text inside another span, changing its format.
QString cleanupHTML(QString html)
{
    struct Replacement {
        QRegularExpression pattern;
        QString replacement;
    };
    static const Replacement replacements[] = {
        {QRegularExpression(QStringLiteral(
             R"( style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;">)")),
         QStringLiteral(">")},
        {QRegularExpression(QStringLiteral(R"(text/css">)")),
         QStringLiteral(R"(text/css">p, pre{margin-top:0px;margin-bottom:0px;})")},
        {QRegularExpression(QStringLiteral(R"(<span style=" background-color:transparent;">([^<]*)</span>)")),
         QStringLiteral(R"(\1)")},
        {QRegularExpression(
             QStringLiteral(R"(<pr?e?><span style=" font-family:'Courier New';">([^<]*)</span></pr?e?>)")),
         QStringLiteral(R"(<pre>\1</pre>)")},
        {QRegularExpression(QStringLiteral(
             R"(<pr?e? style="-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;( font-family:'([^'])*';)?"><br /></pr?e?>)")),
         QStringLiteral(R"(<p style="-qt-paragraph-type:empty;"></p>)")},
    };
    for (const Replacement& r : replacements)
        html.replace(r.pattern, r.replacement);
    return html;
}

QByteArray htmlForSaving(const QTextDocument& document)
{
    // Always UTF-8, which keeps the bytes of a damaged file as they were.
    TextFormat utf8;
    return encodeDocument(cleanupHTML(document.toHtml()), &utf8);
}

struct LineEndMap {
    QList<size_t> lineHashes;        // every line, the last one included
    QList<TextFormat::LineEnd> ends; // the end of every line but the last
};

namespace {

struct Bom {
    TextFormat::Encoding encoding;
    QByteArray bytes;
    QStringConverter::Encoding converter;
};

// Longer marks first: the UTF-32LE mark begins with the UTF-16LE one.
const Bom boms[] = {
    {TextFormat::Encoding::Utf32LE, QByteArray("\xFF\xFE\x00\x00", 4), QStringConverter::Utf32LE},
    {TextFormat::Encoding::Utf32BE, QByteArray("\x00\x00\xFE\xFF", 4), QStringConverter::Utf32BE},
    {TextFormat::Encoding::Utf8Bom, QByteArray("\xEF\xBB\xBF", 3), QStringConverter::Utf8},
    {TextFormat::Encoding::Utf16LE, QByteArray("\xFF\xFE", 2), QStringConverter::Utf16LE},
    {TextFormat::Encoding::Utf16BE, QByteArray("\xFE\xFF", 2), QStringConverter::Utf16BE},
    // Never found by their mark: only chosen (decodeDocumentAs).
    {TextFormat::Encoding::Utf16LENoBom, QByteArray(), QStringConverter::Utf16LE},
    {TextFormat::Encoding::Utf16BENoBom, QByteArray(), QStringConverter::Utf16BE},
};

const Bom* bomOf(TextFormat::Encoding encoding)
{
    for (const Bom& bom : boms)
        if (bom.encoding == encoding)
            return &bom;
    return nullptr;
}

bool holdsSeparatorStandIn(const QString& text);

// Only a decoding that gives back the very same bytes when encoded again is accepted. A second
// byte-order mark after the one that chose the encoding is text and is kept. Nor is one holding
// what stands for separators in the program (a UTF-16 file's own U+DC00..U+DC02 without their
// pair): it would be saved as the separators.
QString decodeStrict(QStringConverter::Encoding encoding, QByteArrayView bytes, bool* ok)
{
    const auto flags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    QStringDecoder decoder(encoding, flags);
    QString text = decoder.decode(bytes);
    // UTF-8 the decoder accepts always encodes back to the same bytes: it refuses overlong forms,
    // surrogates and what lies past U+10FFFF. Encoding again would double the cost of opening.
    if (encoding == QStringConverter::Utf8) {
        *ok = !decoder.hasError();
        return text;
    }
    QStringEncoder encoder(encoding, flags);
    const QByteArray again = encoder.encode(text);
    *ok = !decoder.hasError() && !encoder.hasError() && again == bytes && !holdsSeparatorStandIn(text);
    return text;
}

// The length of the valid UTF-8 sequence starting at i, or 0 (no overlong forms, no surrogates,
// nothing past U+10FFFF).
int utf8SequenceLength(QByteArrayView bytes, qsizetype i)
{
    const auto at = [&](qsizetype k) { return k < bytes.size() ? uchar(bytes[k]) : 0; };
    const auto continuation = [](uchar c, uchar low = 0x80, uchar high = 0xBF) { return c >= low && c <= high; };
    const uchar lead = at(i);
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(at(i + 1)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const uchar low = lead == 0xE0 ? 0xA0 : 0x80;
        const uchar high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(at(i + 1), low, high) && continuation(at(i + 2)) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const uchar low = lead == 0xF0 ? 0x90 : 0x80;
        const uchar high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(at(i + 1), low, high) && continuation(at(i + 2)) && continuation(at(i + 3)) ? 4 : 0;
    }
    return 0;
}

constexpr char16_t keptByteBase = 0xDC00;

bool isKeptByte(const QString& text, qsizetype i)
{
    const char16_t c = text.at(i).unicode();
    return c >= keptByteBase + 0x80 && c <= keptByteBase + 0xFF && (i == 0 || !text.at(i - 1).isHighSurrogate());
}

// U+2029 and U+FDD0/U+FDD1 are a paragraph and the bounds of a frame to QTextDocument, which would
// make line ends of them: decoded text holds U+DC00..U+DC02 for them (surrogates without their
// pair, which no UTF-8 text holds), written back as the characters they stand for.
constexpr char16_t separatorStandIn = 0xDC00;
constexpr char16_t separators[] = {QChar::ParagraphSeparator, 0xFDD0, 0xFDD1};

bool isSeparatorStandIn(const QString& text, qsizetype i)
{
    const char16_t c = text.at(i).unicode();
    return c >= separatorStandIn && c < separatorStandIn + 3 && (i == 0 || !text.at(i - 1).isHighSurrogate());
}

bool holdsSeparatorStandIn(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isSeparatorStandIn(text, i))
            return true;
    return false;
}

// The text as written: stand-ins back to the separators they stand for. Saving runs this over
// every character: one comparison each until one is found.
QString withSeparators(const QString& text)
{
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype i = 0;
    while (i < text.size() && ((data[i] & 0xFFFC) != separatorStandIn || !isSeparatorStandIn(text, i)))
        ++i;
    if (i == text.size())
        return text;
    QString written = text;
    for (; i < written.size(); ++i)
        if ((data[i] & 0xFFFC) == separatorStandIn && isSeparatorStandIn(text, i))
            written[i] = QChar(separators[data[i] - separatorStandIn]);
    return written;
}

// The first character at or after from that stands for a kept byte, or the text's size. Saving
// runs this over every character: one comparison each.
qsizetype nextKeptByte(const QString& text, qsizetype from)
{
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = from; i < text.size(); ++i)
        if ((data[i] & 0xFF80) == keptByteBase + 0x80 && isKeptByte(text, i))
            return i;
    return text.size();
}

// UTF-8 in which every byte that is not part of a valid sequence stands for itself.
struct KeptBytesDecoding {
    QString text;
    qsizetype multiByteCharacters = 0;
    qsizetype keptBytes = 0;
};

// Valid UTF-8 between kept bytes; a mark at its start is a character (QString::fromUtf8 drops it).
QString decodeRun(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

KeptBytesDecoding decodeKeepingBytes(QByteArrayView bytes)
{
    KeptBytesDecoding result;
    result.text.reserve(bytes.size());
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (uchar(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        if (const int length = utf8SequenceLength(bytes, i)) {
            ++result.multiByteCharacters;
            i += length;
            continue;
        }
        result.text += decodeRun(bytes.sliced(runStart, i - runStart));
        result.text += QChar(char16_t(keptByteBase + uchar(bytes[i])));
        ++result.keptBytes;
        runStart = ++i;
    }
    result.text += decodeRun(bytes.sliced(runStart));
    return result;
}

// UTF-8, with the characters that stand for kept bytes written as those bytes.
QByteArray encodeKeepingBytes(const QString& text)
{
    qsizetype next = nextKeptByte(text, 0);
    if (next == text.size())
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype runStart = 0;
    while (next < text.size()) {
        bytes += QStringView(text).sliced(runStart, next - runStart).toUtf8();
        bytes += char(text.at(next).unicode() - keptByteBase);
        runStart = next + 1;
        next = nextKeptByte(text, runStart);
    }
    bytes += QStringView(text).sliced(runStart).toUtf8();
    return bytes;
}

// UTF-8 with stray bytes, when a valid multi-byte character shows that it is meant as UTF-8:
// Latin-1 and cp1252 text practically never holds one.
bool decodeAsDamagedUtf8(QByteArrayView bytes, QString* text, qsizetype* keptBytes)
{
    KeptBytesDecoding decoded = decodeKeepingBytes(bytes);
    if (decoded.multiByteCharacters == 0)
        return false;
    *text = std::move(decoded.text);
    *keptBytes = decoded.keptBytes;
    return true;
}

QString decodeText(const QByteArray& bytes, TextFormat::Encoding* encoding, qsizetype* keptBytes)
{
    *keptBytes = 0;
    bool marked = false;
    for (const Bom& bom : boms) {
        if (bom.bytes.isEmpty() || !bytes.startsWith(bom.bytes))
            continue;
        const QByteArrayView rest = QByteArrayView(bytes).sliced(bom.bytes.size());
        bool ok = false;
        QString text = decodeStrict(bom.converter, rest, &ok);
        if (ok || (bom.encoding == TextFormat::Encoding::Utf8Bom && decodeAsDamagedUtf8(rest, &text, keptBytes))) {
            *encoding = bom.encoding;
            return text;
        }
        // A mark followed by bytes it cannot describe: keep every byte as it is.
        marked = true;
        break;
    }
    if (!marked) {
        bool ok = false;
        QString text = decodeStrict(QStringConverter::Utf8, bytes, &ok);
        if (ok || decodeAsDamagedUtf8(bytes, &text, keptBytes)) {
            *encoding = TextFormat::Encoding::Utf8;
            return text;
        }
    }
    *encoding = TextFormat::Encoding::Latin1;
    return QString::fromLatin1(bytes);
}

// Where the characters that an encoding cannot hold were found.
struct UnencodablePositions {
    qsizetype count = 0;
    QList<qsizetype> first; // at most UnencodableText::placesKept
    void add(qsizetype position)
    {
        ++count;
        if (first.size() < UnencodableText::placesKept)
            first.append(position);
    }
};

void findOutsideLatin1(QStringView text, qsizetype offset, UnencodablePositions* found)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() <= 0xFF)
            continue;
        found->add(offset + i);
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
}

// A single-byte or ICU encoding the user chose: kept bytes are written as the bytes they stand
// for, and found receives what the encoding cannot hold.
QByteArray encodeChosen(const QString& text, TextFormat::Encoding encoding, UnencodablePositions* found)
{
    const auto encodeRun = [&](qsizetype from, qsizetype to) {
        const QStringView run = QStringView(text).sliced(from, to - from);
        if (encoding == TextFormat::Encoding::Latin1) {
            findOutsideLatin1(run, from, found);
            return run.toLatin1();
        }
        qsizetype count = 0;
        QList<qsizetype> first;
        QByteArray bytes = encodeWithIcu(run, encoding, &count, &first);
        for (const qsizetype position : std::as_const(first))
            found->add(from + position);
        found->count += count - first.size();
        return bytes;
    };
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype next = nextKeptByte(text, 0); next < text.size(); next = nextKeptByte(text, runStart)) {
        bytes += encodeRun(runStart, next);
        bytes += char(text.at(next).unicode() - keptByteBase);
        runStart = next + 1;
    }
    bytes += encodeRun(runStart, text.size());
    return bytes;
}

QByteArray encodeText(const QString& standingIn, TextFormat::Encoding encoding, UnencodablePositions* chosen = nullptr)
{
    const QString text = withSeparators(standingIn);
    if (chosen && (encoding == TextFormat::Encoding::Latin1 || convertedByIcu(encoding)))
        return encodeChosen(text, encoding, chosen);
    switch (encoding) {
    case TextFormat::Encoding::Latin1:
        return text.toLatin1();
    case TextFormat::Encoding::Utf8:
        return encodeKeepingBytes(text);
    case TextFormat::Encoding::Utf8Bom:
        return bomOf(encoding)->bytes + encodeKeepingBytes(text);
    default:
        break;
    }
    const Bom* bom = bomOf(encoding);
    QStringEncoder encoder(bom->converter, QStringConverter::Flag::Stateless);
    return bom->bytes + QByteArray(encoder.encode(text));
}

// ---- Line ends ----

struct LineEndCount {
    qsizetype lf = 0;
    qsizetype crlf = 0;
    qsizetype cr = 0;
    int kinds() const { return int(lf > 0) + int(crlf > 0) + int(cr > 0); }
    // The most frequent kind; LF when there is none or on a tie with it.
    TextFormat::LineEnd dominant() const
    {
        if (lf >= crlf && lf >= cr)
            return TextFormat::LineEnd::LF;
        return crlf >= cr ? TextFormat::LineEnd::CRLF : TextFormat::LineEnd::CR;
    }
};

// Calls found(kind) for every line end of text, in order.
template <typename Found> void forEachLineEnd(const QString& text, Found found)
{
    const QChar* data = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] == QLatin1Char('\n')) {
            found(TextFormat::LineEnd::LF);
        } else if (data[i] == QLatin1Char('\r')) {
            if (i + 1 < size && data[i + 1] == QLatin1Char('\n')) {
                found(TextFormat::LineEnd::CRLF);
                ++i;
            } else {
                found(TextFormat::LineEnd::CR);
            }
        }
    }
}

QLatin1String lineEndText(TextFormat::LineEnd end)
{
    switch (end) {
    case TextFormat::LineEnd::CRLF:
        return QLatin1String("\r\n");
    case TextFormat::LineEnd::CR:
        return QLatin1String("\r");
    case TextFormat::LineEnd::LF:
        break;
    }
    return QLatin1String("\n");
}

// The text with its line ends as they will be written; lines is set to what a later save needs
// to find the lines again (null when all ends are alike).
QString withLineEnds(const QString& text, const TextFormat& format, std::shared_ptr<const LineEndMap>* lines)
{
    lines->reset();
    if (!format.lineEnds) {
        if (format.lineEnd == TextFormat::LineEnd::LF)
            return text;
        // Built in one pass: QString::replace is far slower on large texts.
        const QLatin1String end = lineEndText(format.lineEnd);
        QString out;
        out.reserve(text.size() + (end.size() - 1) * text.count(QLatin1Char('\n')));
        qsizetype from = 0;
        for (qsizetype next; (next = text.indexOf(QLatin1Char('\n'), from)) >= 0; from = next + 1) {
            out += QStringView(text).sliced(from, next - from);
            out += end;
        }
        out += QStringView(text).sliced(from);
        return out;
    }
    auto written = std::make_shared<LineEndMap>();
    written->lineHashes = hashLines(text);
    const QList<qsizetype> match = matchLines(format.lineEnds->lineHashes, written->lineHashes);
    const QList<TextFormat::LineEnd>& ends = format.lineEnds->ends;
    written->ends.reserve(match.size() - 1);
    QString out;
    out.reserve(text.size() + match.size());
    bool mixed = false;
    qsizetype from = 0;
    for (qsizetype i = 0; i + 1 < match.size(); ++i) {
        const qsizetype old = match[i];
        TextFormat::LineEnd end = old >= 0 && old < ends.size() ? ends[old] : format.lineEnd;
        const qsizetype next = text.indexOf(QLatin1Char('\n'), from);
        // An empty line ending in LF right after a CR would read back as one CRLF: it takes a CR.
        if (end == TextFormat::LineEnd::LF && next == from && i > 0 && written->ends.last() == TextFormat::LineEnd::CR)
            end = TextFormat::LineEnd::CR;
        written->ends.append(end);
        mixed = mixed || end != format.lineEnd;
        out += QStringView(text).sliced(from, next - from);
        out += lineEndText(end);
        from = next + 1;
    }
    out += QStringView(text).sliced(from);
    if (mixed)
        *lines = std::move(written);
    return out;
}

// Whether bytes written for text read back as the same text. UTF-8 text can be mistaken for
// UTF-8 with a mark when it starts with U+FEFF, or, holding kept bytes, start with another
// encoding's mark; Latin-1, UTF-16 and UTF-32 text can look like another encoding's mark or like
// UTF-8. Text holding kept bytes is best effort: deleting every valid character around them
// leaves bytes that read as Latin-1, as such a file always did.
bool readsBack(const QByteArray& bytes, const QString& text, TextFormat::Encoding encoding)
{
    switch (encoding) {
    case TextFormat::Encoding::Utf8:
        if (text.startsWith(QChar(0xFEFF)))
            return false;
        if (!bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF") &&
            !bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
            return true;
        break;
    case TextFormat::Encoding::Utf8Bom:
        return true;
    default:
        break;
    }
    TextFormat::Encoding again;
    qsizetype keptBytes = 0;
    QString read = decodeText(bytes, &again, &keptBytes);
    standInForSeparators(&read);
    return read == text;
}

bool fitsLatin1(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// UTF-8 writes every character but a surrogate without its pair that stands for no kept byte
// (a UTF-16 file can hold one); it would become "?". Those are given to found, when there is one.
bool fitsUtf8(const QString& text, UnencodablePositions* found = nullptr)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate() && !isKeptByte(text, i) && !isSeparatorStandIn(text, i)) {
            if (!found)
                return false;
            found->add(i);
        }
    }
    return !found || found->count == 0;
}

// Where the characters at positions (in order) stand in text, whose line ends are as written.
QList<UnencodableText::Place> placesOf(const QString& text, const QList<qsizetype>& positions)
{
    QList<UnencodableText::Place> places;
    qsizetype line = 1;
    qsizetype column = 1;
    qsizetype i = 0;
    for (const qsizetype position : positions) {
        for (; i < position; ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('\n') ||
                (c == QLatin1Char('\r') && (i + 1 >= text.size() || text.at(i + 1) != QLatin1Char('\n')))) {
                ++line;
                column = 1;
            } else if (c != QLatin1Char('\r') && !c.isLowSurrogate()) {
                ++column;
            }
        }
        const QChar c = text.at(position);
        const char32_t character = c.isHighSurrogate() && position + 1 < text.size()
                                       ? QChar::surrogateToUcs4(c, text.at(position + 1))
                                       : c.unicode();
        places.append({character, line, column});
    }
    return places;
}

} // namespace

QString plainTextFromRaw(QString raw)
{
    for (QChar& c : raw) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case 0xFDD0: // beginning of a frame
        case 0xFDD1: // end of a frame
            c = QLatin1Char('\n');
            break;
        default:
            break;
        }
    }
    return raw;
}

void standInForSeparators(QString* text)
{
    for (QChar& c : *text) {
        // One comparison for nearly every character: the three lie above U+1FFF.
        if (c.unicode() < 0x2000)
            continue;
        for (char16_t i = 0; i < 3; ++i)
            if (c.unicode() == separators[i])
                c = QChar(char16_t(separatorStandIn + i));
    }
}

namespace {

// The line ends of decoded text become "\n"; found learns their kinds.
QString takeLineEnds(QString text, TextFormat* found);

} // namespace

QString decodeDocument(const QByteArray& bytes, TextFormat* format)
{
    TextFormat found;
    QString text = decodeText(bytes, &found.encoding, &found.keptBytes);
    text = takeLineEnds(std::move(text), &found);
    if (format)
        *format = found;
    return text;
}

bool bytesCanBeRead(qint64 size, TextFormat::Encoding encoding)
{
    switch (encoding) {
    case TextFormat::Encoding::Utf16LE:
    case TextFormat::Encoding::Utf16BE:
    case TextFormat::Encoding::Utf16LENoBom:
    case TextFormat::Encoding::Utf16BENoBom:
        return size % 2 == 0;
    default:
        return true;
    }
}

QString decodeDocumentAs(const QByteArray& bytes, TextFormat::Encoding encoding, TextFormat* format)
{
    using Encoding = TextFormat::Encoding;
    TextFormat found;
    found.chosen = true;
    QByteArrayView rest(bytes);
    QString text;
    switch (encoding) {
    case Encoding::Utf8:
    case Encoding::Utf8Bom: {
        found.encoding = bytes.startsWith(bomOf(Encoding::Utf8Bom)->bytes) ? Encoding::Utf8Bom : Encoding::Utf8;
        if (found.encoding == Encoding::Utf8Bom)
            rest = rest.sliced(3);
        KeptBytesDecoding decoded = decodeKeepingBytes(rest);
        text = std::move(decoded.text);
        found.keptBytes = decoded.keptBytes;
        break;
    }
    case Encoding::Utf16LE:
    case Encoding::Utf16LENoBom:
    case Encoding::Utf16BE:
    case Encoding::Utf16BENoBom: {
        const bool little = encoding == Encoding::Utf16LE || encoding == Encoding::Utf16LENoBom;
        const Bom* marked = bomOf(little ? Encoding::Utf16LE : Encoding::Utf16BE);
        found.encoding = bytes.startsWith(marked->bytes) ? marked->encoding
                                                         : (little ? Encoding::Utf16LENoBom : Encoding::Utf16BENoBom);
        if (found.encoding == marked->encoding)
            rest = rest.sliced(2);
        // Qt's decoder keeps a surrogate without its pair, which its encoder writes back.
        QStringDecoder decoder(marked->converter,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        text = decoder.decode(rest);
        if (holdsSeparatorStandIn(text)) { // as when found by its mark: every byte kept as it is
            found.encoding = Encoding::Latin1;
            text = QString::fromLatin1(bytes);
        }
        break;
    }
    case Encoding::Latin1:
        found.encoding = encoding;
        text = QString::fromLatin1(bytes);
        break;
    default:
        found.encoding = encoding;
        if (convertedByIcu(encoding)) {
            text = decodeWithIcu(bytes, encoding, &found.keptBytes);
        } else { // UTF-32 is only ever found by its mark
            found.chosen = false;
            text = decodeText(bytes, &found.encoding, &found.keptBytes);
        }
        break;
    }
    text = takeLineEnds(std::move(text), &found);
    if (format)
        *format = found;
    return text;
}

namespace {

QString takeLineEnds(QString text, TextFormat* found)
{
    standInForSeparators(&text);
    LineEndCount count;
    forEachLineEnd(text, [&](TextFormat::LineEnd end) {
        switch (end) {
        case TextFormat::LineEnd::LF:
            ++count.lf;
            break;
        case TextFormat::LineEnd::CRLF:
            ++count.crlf;
            break;
        case TextFormat::LineEnd::CR:
            ++count.cr;
            break;
        }
    });
    found->lineEnd = count.dominant();
    // Only a file with mixed line ends pays for remembering each line's end.
    auto lines = std::make_shared<LineEndMap>();
    if (count.kinds() > 1)
        forEachLineEnd(text, [&](TextFormat::LineEnd end) { lines->ends.append(end); });
    if (count.crlf > 0 || count.cr > 0) {
        // In place, in one pass: QString::replace is far slower on large texts.
        QChar* data = text.data();
        const qsizetype size = text.size();
        qsizetype written = 0;
        for (qsizetype i = 0; i < size; ++i) {
            if (data[i] == QLatin1Char('\r')) {
                data[written++] = QLatin1Char('\n');
                if (i + 1 < size && data[i + 1] == QLatin1Char('\n'))
                    ++i;
            } else {
                data[written++] = data[i];
            }
        }
        text.truncate(written);
    }
    if (!lines->ends.isEmpty()) {
        lines->lineHashes = hashLines(text);
        found->lineEnds = std::move(lines);
    }
    return text;
}

} // namespace

QByteArray encodeDocument(const QString& text, TextFormat* format, UnencodableText* unencodable)
{
    TextFormat used = format ? *format : TextFormat();
    std::shared_ptr<const LineEndMap> writtenLines;
    const QString out = withLineEnds(text, used, &writtenLines);
    // Encodings that are never found from the bytes are always the user's choice.
    used.chosen = used.chosen || used.encoding >= TextFormat::Encoding::Utf16LENoBom;
    if (used.chosen) {
        UnencodablePositions found;
        QByteArray bytes;
        if (used.encoding != TextFormat::Encoding::Utf8 && used.encoding != TextFormat::Encoding::Utf8Bom)
            bytes = encodeText(out, used.encoding, &found);
        else if (fitsUtf8(out, &found))
            bytes = encodeText(out, used.encoding);
        if (found.count > 0) {
            if (unencodable)
                *unencodable = UnencodableText{found.count, placesOf(out, found.first)};
            return QByteArray();
        }
        used.lineEnds = std::move(writtenLines);
        if (format)
            *format = used;
        return bytes;
    }
    if (used.encoding == TextFormat::Encoding::Latin1 && !fitsLatin1(out))
        used.encoding = TextFormat::Encoding::Utf8;
    QByteArray bytes = encodeText(out, used.encoding);
    if (!readsBack(bytes, out, used.encoding)) {
        used.encoding =
            used.encoding == TextFormat::Encoding::Latin1 ? TextFormat::Encoding::Utf8 : TextFormat::Encoding::Utf8Bom;
        // Text with a lone surrogate (from a UTF-16 file) would lose it: big-endian UTF-16 keeps
        // it and always reads back (little-endian text starting with U+0000 reads as UTF-32).
        if (!fitsUtf8(out))
            used.encoding = TextFormat::Encoding::Utf16BE;
        bytes = encodeText(out, used.encoding);
    }
    used.lineEnds = std::move(writtenLines);
    if (format)
        *format = used;
    return bytes;
}

namespace {
const QByteArray lineEndsMagic("line ends 1\n");
} // namespace

QByteArray lineEndsToBytes(const TextFormat& format)
{
    if (!format.lineEnds)
        return QByteArray();
    const LineEndMap& map = *format.lineEnds;
    QByteArray bytes = lineEndsMagic;
    bytes.reserve(bytes.size() + 4 + map.lineHashes.size() * 9);
    const quint32 count = qToLittleEndian(quint32(map.lineHashes.size()));
    bytes.append(reinterpret_cast<const char*>(&count), sizeof count);
    for (const size_t hash : map.lineHashes) {
        const quint64 value = qToLittleEndian(quint64(hash));
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    for (const TextFormat::LineEnd end : map.ends)
        bytes.append(char(end));
    return bytes;
}

bool lineEndsFromBytes(QByteArrayView bytes, TextFormat* format)
{
    if (!bytes.startsWith(lineEndsMagic) || bytes.size() < lineEndsMagic.size() + 4)
        return false;
    QByteArrayView rest = bytes.sliced(lineEndsMagic.size());
    const quint32 count = qFromLittleEndian<quint32>(rest.data());
    rest = rest.sliced(4);
    if (count == 0 || rest.size() != qsizetype(count) * 9 - 1)
        return false;
    auto map = std::make_shared<LineEndMap>();
    map->lineHashes.reserve(count);
    for (quint32 i = 0; i < count; ++i)
        map->lineHashes.append(size_t(qFromLittleEndian<quint64>(rest.data() + i * 8)));
    map->ends.reserve(count - 1);
    for (const char end : rest.sliced(qsizetype(count) * 8)) {
        if (uchar(end) > uchar(TextFormat::LineEnd::CR))
            return false;
        map->ends.append(TextFormat::LineEnd(end));
    }
    format->lineEnds = std::move(map);
    return true;
}

QString lineEndName(TextFormat::LineEnd lineEnd)
{
    switch (lineEnd) {
    case TextFormat::LineEnd::LF:
        return QStringLiteral("LF");
    case TextFormat::LineEnd::CRLF:
        return QStringLiteral("CRLF");
    case TextFormat::LineEnd::CR:
        return QStringLiteral("CR");
    }
    return QStringLiteral("LF");
}

QString plainTextOfSelection(QString selected)
{
    for (QChar& c : selected) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xfdd0: // beginning of a frame
        case 0xfdd1: // end of a frame
            c = u'\n';
            break;
        case QChar::Nbsp:
            c = u' ';
            break;
        default:
            break;
        }
    }
    return selected;
}
