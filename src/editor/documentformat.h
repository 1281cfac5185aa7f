#pragma once

#include <QByteArray>
#include <QString>

// How a document is stored: which end of name makes rich text, the clean-up of exported HTML,
// and the lossless decoding and encoding of plain-text files (written by NVKGlobal::writeFileAtomically).

// True when the path ends with ".nvk", ".htm" or ".html" (case-sensitive).
bool isRichText(const QString& path);
// The clean-up applied to the editor's exported HTML before it is written.
QString cleanupHTML(QString html);

// How the characters of a plain-text file were stored, so that saving writes them back the same way.
struct TextFormat {
    enum class Encoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Utf32LE, Utf32BE, Latin1 };
    enum class LineEnd { LF, CRLF, CR };
    Encoding encoding = Encoding::Utf8;
    LineEnd lineEnd = LineEnd::LF;
    bool operator==(const TextFormat& other) const { return encoding == other.encoding && lineEnd == other.lineEnd; }
};

// Turns a file's bytes into text without losing any: a byte-order mark selects its encoding,
// valid UTF-8 is UTF-8, anything else is read as Latin-1 (one character per byte). Line ends
// become "\n"; the file's own kind is returned in format.
QString decodeDocument(const QByteArray& bytes, TextFormat* format);
// The inverse of decodeDocument for text whose line ends are "\n". A character that the format's
// encoding cannot hold makes the whole text UTF-8 (format is updated), so nothing is ever lost.
QByteArray encodeDocument(const QString& text, TextFormat* format);
