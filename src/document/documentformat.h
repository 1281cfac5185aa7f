#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class QTextDocument;

// How a document is stored: which end of name makes rich text, the clean-up of exported HTML,
// and the lossless decoding and encoding of plain-text files (written by NVKGlobal::writeFileAtomically).

// True when the path ends with ".nvk", ".htm" or ".html" (case-sensitive).
bool isRichText(const QString& path);
// The clean-up applied to the editor's exported HTML before it is written.
QString cleanupHTML(QString html);
// The bytes a rich-text document is saved as: its HTML, cleaned up, in UTF-8.
QByteArray htmlForSaving(const QTextDocument& document);

// The lines of a file whose line ends are not all alike, as it was read or last written: each
// line's content (hashed) and its own line end, so that saving gives untouched lines their end.
struct LineEndMap;

// How the characters of a plain-text file were stored, so that saving writes them back the same way.
struct TextFormat {
    enum class Encoding {
        Utf8,
        Utf8Bom,
        Utf16LE,
        Utf16BE,
        Utf32LE,
        Utf32BE,
        Latin1,
        // Only ever chosen by the user (decodeDocumentAs): the ones below UTF-16 have no mark to be
        // recognised by; those after them are converted by ICU (textencodings.h).
        Utf16LENoBom,
        Utf16BENoBom,
        Windows1252,
        Iso8859_15,
        ShiftJis,
        EucJp,
        Gb18030,
        Big5,
        EucKr,
        Koi8R,
        Windows1251
    };
    enum class LineEnd { LF, CRLF, CR };
    Encoding encoding = Encoding::Utf8;
    LineEnd lineEnd = LineEnd::LF; // the most frequent kind: the end of every new line
    // Set when the line ends are mixed; null when every line ends with lineEnd.
    std::shared_ptr<const LineEndMap> lineEnds;
    // Bytes of a UTF-8 file that are not UTF-8, each kept in the text as one character of
    // U+DC80..U+DCFF (which valid UTF-8 never holds) and written back as the byte it stands for.
    qsizetype keptBytes = 0;
    // The user chose the encoding: saving keeps it, and refuses a text it cannot hold rather than
    // change it.
    bool chosen = false;
    bool operator==(const TextFormat& other) const { return encoding == other.encoding && lineEnd == other.lineEnd; }
};

// U+2029 (paragraph separator) and U+FDD0/U+FDD1 are structure to QTextDocument, which would turn
// them into line ends: in text they are stood for by U+DC00, U+DC01 and U+DC02 (surrogates without
// their pair, like kept bytes), which encodeDocument writes back as the characters themselves.
void standInForSeparators(QString* text);

// Turns a file's bytes into text without losing any: a byte-order mark selects its encoding,
// valid UTF-8 is UTF-8, UTF-8 with stray bytes keeps them (see keptBytes) when it holds at least
// one valid multi-byte character, anything else is read as Latin-1 (one character per byte).
// Line ends become "\n"; the file's own kinds are returned in format. Separators are stood for
// (standInForSeparators).
QString decodeDocument(const QByteArray& bytes, TextFormat* format);

// Decodes bytes exactly as the encoding the user chose, with what decodeDocument does besides (line
// ends, stand-ins); format is marked chosen. In a Unicode encoding a byte-order mark at the start
// decides whether the file keeps one. Bytes the encoding cannot read are kept (see keptBytes).
// UTF-16 of an odd number of bytes cannot be read (bytesCanBeRead).
QString decodeDocumentAs(const QByteArray& bytes, TextFormat::Encoding encoding, TextFormat* format);
// Whether a file of size bytes can be read as encoding at all.
bool bytesCanBeRead(qint64 size, TextFormat::Encoding encoding);

// The characters of a text that the encoding chosen for it cannot hold: how many, and the first
// few with their line and column (from 1, a character outside the BMP counting once).
struct UnencodableText {
    struct Place {
        char32_t character = 0;
        qsizetype line = 0;
        qsizetype column = 0;
    };
    static constexpr int placesKept = 3;
    qsizetype count = 0;
    QList<Place> places;
};

// A document's raw text (QTextDocument::toRawText) as plain text: paragraph and frame separators
// become line ends, no-break spaces stay (toPlainText would turn them into spaces).
QString plainTextFromRaw(QString raw);
// Selected text (QTextCursor::selectedText) as the document's plain text (toPlainText) reads it:
// paragraph, line and frame separators become "\n" and no-break spaces " ". The length stays the
// same, so positions in one are positions in the other.
QString plainTextOfSelection(QString selected);
// The inverse of decodeDocument for text whose line ends are "\n": lines found unchanged keep
// their own line end, other lines take the dominant one. A character that the format's encoding
// cannot hold, or bytes that would read back as another encoding, make the text UTF-8 (UTF-16BE
// when it holds a lone surrogate, which UTF-8 cannot write; format is updated, with the written
// lines), so that what is written reads back as the same text. An encoding the user chose is never
// changed: when it cannot hold the text, the result is empty and unencodable says why.
QByteArray encodeDocument(const QString& text, TextFormat* format, UnencodableText* unencodable = nullptr);
// A format's map of mixed line ends as bytes, empty when the ends are all alike; kept with unsaved
// work, so that a document restored after a crash still saves each untouched line with its own end.
QByteArray lineEndsToBytes(const TextFormat& format);
// Gives format the map those bytes hold; false, and format unchanged, when they hold none.
bool lineEndsFromBytes(QByteArrayView bytes, TextFormat* format);

// The usual short name of a kind of line end: "LF", "CRLF" or "CR" (recovery data stores it too).
QString lineEndName(TextFormat::LineEnd lineEnd);
