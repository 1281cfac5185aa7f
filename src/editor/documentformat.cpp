/*
 * Decides from a path whether a file is rich text, trims boilerplate from exported HTML, and
 * converts plain-text file bytes to and from editor text. decodeDocument picks an encoding through
 * decodeText (a byte-order mark, then strict UTF-8, then Latin-1), records the most frequent line
 * end and turns every line end into "\n". encodeDocument reverses this from the same TextFormat:
 * it restores line ends first, then encodes, switching from Latin-1 to UTF-8 when a character
 * needs more than one byte. Decoding tries the boms table's marks in order, and encoding looks its
 * mark up by encoding.
 */
#include "editor/documentformat.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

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
    // Static, so the patterns are built once, on the first call. Each pattern is applied to the
    // whole string in turn, so a later pattern sees what the earlier ones left.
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
    // Order matters: step 2 gives every p and pre zero top and bottom margins in the style sheet,
    // and step 1 strips the per-paragraph style that set the same zero margins.
    for (const Replacement& r : replacements)
        html.replace(r.pattern, r.replacement);
    return html;
}

namespace {

// Pairs the encoding recorded in TextFormat with its byte-order mark and the Qt converter for the
// bytes after that mark.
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
};

// Returns nullptr for Utf8 and Latin1, which have no entry; encodeText handles those two before
// calling it.
const Bom* bomOf(TextFormat::Encoding encoding)
{
    for (const Bom& bom : boms)
        if (bom.encoding == encoding)
            return &bom;
    return nullptr;
}

// Only a decoding that gives back the very same bytes when encoded again is accepted. A second
// byte-order mark after the one that chose the encoding is text and is kept.
QString decodeStrict(QStringConverter::Encoding encoding, QByteArrayView bytes, bool* ok)
{
    // Stateless keeps each converter free of earlier calls. ConvertInitialBom keeps a leading mark
    // as a character in both directions, so the round-trip comparison sees the same bytes.
    const auto flags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    QStringDecoder decoder(encoding, flags);
    QString text = decoder.decode(bytes);
    QStringEncoder encoder(encoding, flags);
    const QByteArray again = encoder.encode(text);
    *ok = !decoder.hasError() && !encoder.hasError() && again == bytes;
    return text;
}

QString decodeText(const QByteArray& bytes, TextFormat::Encoding* encoding)
{
    for (const Bom& bom : boms) {
        if (!bytes.startsWith(bom.bytes))
            continue;
        bool ok = false;
        // The mark is cut off before decoding, and encodeText writes it again on saving.
        const QString text = decodeStrict(bom.converter, QByteArrayView(bytes).sliced(bom.bytes.size()), &ok);
        if (ok) {
            *encoding = bom.encoding;
            return text;
        }
        break; // a mark followed by bytes it cannot describe: keep every byte as it is
    }
    // Reached with no mark, or after a mark whose rest failed. In the second case the mark's bytes
    // are still part of the input, so they are checked as UTF-8 or kept as Latin-1 characters.
    bool ok = false;
    const QString text = decodeStrict(QStringConverter::Utf8, bytes, &ok);
    if (ok) {
        *encoding = TextFormat::Encoding::Utf8;
        return text;
    }
    *encoding = TextFormat::Encoding::Latin1;
    // Each byte becomes exactly one character, so this cannot fail, and toLatin1 in encodeText
    // gives the same bytes back.
    return QString::fromLatin1(bytes);
}

// The most frequent line end; LF when there is none or on a tie with it.
TextFormat::LineEnd dominantLineEnd(const QString& text)
{
    // A CR directly followed by LF counts once as CRLF, and the index skips the LF. Example:
    // "a\r\nb\rc\n" gives lf 1, crlf 1, cr 1, and LF wins the tie.
    qsizetype lf = 0, crlf = 0, cr = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n')) {
            ++lf;
        } else if (text.at(i) == QLatin1Char('\r')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
                ++crlf;
                ++i;
            } else {
                ++cr;
            }
        }
    }
    if (lf >= crlf && lf >= cr)
        return TextFormat::LineEnd::LF;
    // A tie between CRLF and CR goes to CRLF.
    return crlf >= cr ? TextFormat::LineEnd::CRLF : TextFormat::LineEnd::CR;
}

QByteArray encodeText(const QString& text, TextFormat::Encoding encoding)
{
    // Latin1 and Utf8 carry no mark. Every other encoding has an entry in boms, which bomOf finds.
    switch (encoding) {
    case TextFormat::Encoding::Latin1:
        return text.toLatin1();
    case TextFormat::Encoding::Utf8:
        return text.toUtf8();
    default:
        break;
    }
    const Bom* bom = bomOf(encoding);
    QStringEncoder encoder(bom->converter, QStringConverter::Flag::Stateless);
    // The mark goes back in front, so a file read with a mark is saved with one.
    return bom->bytes + QByteArray(encoder.encode(text));
}

// Checks UTF-16 units. Each half of a surrogate pair is above 0xFF, so any character beyond the
// Basic Multilingual Plane fails as well.
bool fitsLatin1(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

} // namespace

QString decodeDocument(const QByteArray& bytes, TextFormat* format)
{
    TextFormat found;
    QString text = decodeText(bytes, &found.encoding);
    found.lineEnd = dominantLineEnd(text);
    // CRLF pairs are replaced before lone CRs; the other order would turn each CRLF into two line
    // ends.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (format)
        *format = found;
    return text;
}

QByteArray encodeDocument(const QString& text, TextFormat* format)
{
    // Without a format, the struct's defaults apply: UTF-8 with LF.
    TextFormat used = format ? *format : TextFormat();
    QString out = text;
    // Example: "a\nb" with CRLF becomes "a\r\nb" before encoding.
    if (used.lineEnd == TextFormat::LineEnd::CRLF)
        out.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    else if (used.lineEnd == TextFormat::LineEnd::CR)
        out.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    // Only Latin-1 is checked. One character beyond it makes the whole text UTF-8, and format
    // reports that change to the caller.
    if (used.encoding == TextFormat::Encoding::Latin1 && !fitsLatin1(out))
        used.encoding = TextFormat::Encoding::Utf8;
    if (format)
        *format = used;
    return encodeText(out, used.encoding);
}
