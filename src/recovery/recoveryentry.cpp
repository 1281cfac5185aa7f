/*
 * Converts a recovery entry to the bytes of its file and back. toBytes writes the fixed first
 * line, a compact one-line JSON header, the text as little-endian UTF-16 and, when the format
 * yields line-end bytes, those after the text. fromBytes checks the first line, the header, the
 * sizes and the SHA-1 sums before it rebuilds the entry, and reports the first problem through the
 * optional error string. readFile parses the header from at most the first 64 KiB of a regular
 * file and reads the rest only when the header's sizes add up to the file's size, then passes the
 * whole bytes to fromBytes.
 */
#include "recovery/recoveryentry.h"

#include "io/paths.h"
#include "io/regularfile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

namespace {

// Both readers require the bytes to start with exactly this line; changing it makes every existing
// entry unreadable.
const QByteArray magic = QByteArrayLiteral("Norvek Editor recovery entry\n");

// Names rather than numbers: a reordered or extended enum keeps reading old entries right.
// A new encoding or line end needs its name here (the compiler points at these switches).
QString encodingName(TextFormat::Encoding encoding)
{
    switch (encoding) {
    case TextFormat::Encoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextFormat::Encoding::Utf8Bom:
        return QStringLiteral("UTF-8 BOM");
    case TextFormat::Encoding::Utf16LE:
        return QStringLiteral("UTF-16LE");
    case TextFormat::Encoding::Utf16BE:
        return QStringLiteral("UTF-16BE");
    case TextFormat::Encoding::Utf32LE:
        return QStringLiteral("UTF-32LE");
    case TextFormat::Encoding::Utf32BE:
        return QStringLiteral("UTF-32BE");
    case TextFormat::Encoding::Latin1:
        return QStringLiteral("ISO-8859-1");
    case TextFormat::Encoding::Utf16LENoBom:
        return QStringLiteral("UTF-16LE without BOM");
    case TextFormat::Encoding::Utf16BENoBom:
        return QStringLiteral("UTF-16BE without BOM");
    case TextFormat::Encoding::Windows1252:
        return QStringLiteral("windows-1252");
    case TextFormat::Encoding::Iso8859_15:
        return QStringLiteral("ISO-8859-15");
    case TextFormat::Encoding::ShiftJis:
        return QStringLiteral("Shift_JIS");
    case TextFormat::Encoding::EucJp:
        return QStringLiteral("EUC-JP");
    case TextFormat::Encoding::Gb18030:
        return QStringLiteral("GB18030");
    case TextFormat::Encoding::Big5:
        return QStringLiteral("Big5");
    case TextFormat::Encoding::EucKr:
        return QStringLiteral("EUC-KR");
    case TextFormat::Encoding::Koi8R:
        return QStringLiteral("KOI8-R");
    case TextFormat::Encoding::Windows1251:
        return QStringLiteral("windows-1251");
    }
    // Reached only for values outside the listed enumerators, such as those fromName tries up to
    // 63.
    return QStringLiteral("UTF-8");
}

// An unknown name (from a later version) keeps the default: the text itself is what matters.
// The enums have no count: values past the last one get the fallback name, found after the real one.
template <typename Enum> Enum fromName(const QString& name, QString (*nameOf)(Enum), Enum fallback)
{
    // Returns the first value from 0 to 63 whose name equals the given one, so reading depends
    // only on names; an enumerator numbered 64 or more could never be read back.
    for (int value = 0; value < 64; ++value)
        if (nameOf(Enum(value)) == name)
            return Enum(value);
    return fallback;
}

// The header is a line of JSON naming at most a path: far less than this.
constexpr qint64 longestHeader = 64 * 1024;

using Encoding = TextFormat::Encoding;
using LineEnd = TextFormat::LineEnd;

// Sets the message only when the caller passed a string, so each check can fail in a single
// return.
std::optional<RecoveryEntry> damaged(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

} // namespace

QByteArray RecoveryEntry::toBytes() const
{
    // Copies the code units as raw bytes without decoding, so unpaired surrogates survive; three
    // characters give six bytes.
    QByteArray body(reinterpret_cast<const char*>(content.utf16()), content.size() * qsizetype(sizeof(char16_t)));
    // The file is little-endian on every host, matching the "UTF-16LE" named in the header.
    if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
        for (qsizetype i = 0; i + 1 < body.size(); i += 2)
            std::swap(body[i], body[i + 1]);
    }
    // JSON numbers are doubles, hence the byte counts are stored as double and compared exactly
    // when read.
    QJsonObject header{
        {QStringLiteral("version"), formatVersion},
        {QStringLiteral("path"), path},
        {QStringLiteral("rich"), rich},
        {QStringLiteral("encoding"), encodingName(format.encoding)},
        {QStringLiteral("lineEnd"), lineEndName(format.lineEnd)},
        {QStringLiteral("encodingChosen"), format.chosen},
        {QStringLiteral("order"), order},
        {QStringLiteral("written"), written.toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("contentEncoding"), QStringLiteral("UTF-16LE")},
        {QStringLiteral("contentBytes"), double(body.size())},
        {QStringLiteral("contentSha1"),
         QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex())},
    };
    // Mixed line ends follow the content, so that the header stays small whatever the file.
    const QByteArray lineEnds = lineEndsToBytes(format);
    // Without line-end bytes both fields are left out; readers take a missing lineEndsBytes as
    // zero.
    if (!lineEnds.isEmpty()) {
        header.insert(QStringLiteral("lineEndsBytes"), double(lineEnds.size()));
        header.insert(QStringLiteral("lineEndsSha1"),
                      QString::fromLatin1(QCryptographicHash::hash(lineEnds, QCryptographicHash::Sha1).toHex()));
    }
    // Compact JSON escapes newlines inside strings, so the first newline after the magic line ends
    // the header even for a path that contains one.
    return magic + QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n' + body + lineEnds;
}

std::optional<RecoveryEntry> RecoveryEntry::fromBytes(const QByteArray& bytes, QString* error)
{
    if (!bytes.startsWith(magic))
        return damaged(error, QStringLiteral("not a recovery entry"));
    // The search starts after the magic line, which itself ends with a newline.
    const qsizetype headerEnd = bytes.indexOf('\n', magic.size());
    if (headerEnd < 0)
        return damaged(error, QStringLiteral("the header is cut"));
    QJsonParseError parseError{};
    const QJsonDocument json = QJsonDocument::fromJson(bytes.mid(magic.size(), headerEnd - magic.size()), &parseError);
    if (parseError.error != QJsonParseError::NoError || !json.isObject())
        return damaged(error, QStringLiteral("the header is damaged: ") + parseError.errorString());
    const QJsonObject header = json.object();
    // A missing version reads as 0 and is refused; a higher one is accepted, and unknown fields
    // are ignored.
    if (header.value(QStringLiteral("version")).toInt() < 1)
        return damaged(error, QStringLiteral("the header has no version"));
    if (header.value(QStringLiteral("contentEncoding")).toString() != QLatin1String("UTF-16LE"))
        return damaged(error, QStringLiteral("unknown content encoding"));

    // Holds the content and any line-end bytes, without copying.
    QByteArrayView body = QByteArrayView(bytes).sliced(headerEnd + 1);
    // Written before the line ends were kept, or without mixed ones: none follow the content.
    const double lineEndsBytes = header.value(QStringLiteral("lineEndsBytes")).toDouble(0);
    QByteArrayView lineEnds;
    // Line ends are cut from the end: a body of 10 bytes with lineEndsBytes 4 leaves 6 bytes of
    // content. A count larger than the body cuts nothing, and the size check below then fails
    // unless contentBytes covers everything.
    if (lineEndsBytes > 0 && lineEndsBytes <= double(body.size())) {
        lineEnds = body.sliced(body.size() - qsizetype(lineEndsBytes));
        body.chop(qsizetype(lineEndsBytes));
    }
    // A missing contentBytes reads as -1 and never matches; an odd size cannot be whole UTF-16
    // units.
    const double declared = header.value(QStringLiteral("contentBytes")).toDouble(-1);
    if (declared != double(body.size()) || body.size() % 2 != 0)
        return damaged(error,
                       QStringLiteral("the content has %1 bytes instead of %2").arg(body.size()).arg(qint64(declared)));
    const QByteArray sha1 = QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex();
    if (QString::fromLatin1(sha1) != header.value(QStringLiteral("contentSha1")).toString())
        return damaged(error, QStringLiteral("the content does not match its checksum"));

    RecoveryEntry entry;
    // One code unit per two bytes.
    entry.content.resize(body.size() / 2);
    auto* out = reinterpret_cast<char16_t*>(entry.content.data());
    // Elsewhere each unit is built low byte first: 0x41 0x00 gives 0x0041, "A".
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        std::memcpy(out, body.data(), size_t(body.size()));
    } else {
        for (qsizetype i = 0; i < entry.content.size(); ++i)
            out[i] = char16_t(uchar(body[2 * i]) | (uchar(body[2 * i + 1]) << 8));
    }
    entry.path = header.value(QStringLiteral("path")).toString();
    // A name no file can have (a NUL would cut it to another, existing file's): the text comes back
    // as a new document, to be saved under a name the user chooses.
    if (!entry.path.isEmpty() && !NVKGlobal::isUsablePath(entry.path))
        entry.path.clear();
    // Missing fields fall back to false and 0 here, and to Utf8 and LF through fromName.
    entry.rich = header.value(QStringLiteral("rich")).toBool();
    entry.format.encoding = fromName(header.value(QStringLiteral("encoding")).toString(), encodingName, Encoding::Utf8);
    entry.format.lineEnd = fromName(header.value(QStringLiteral("lineEnd")).toString(), lineEndName, LineEnd::LF);
    entry.format.chosen = header.value(QStringLiteral("encodingChosen")).toBool();
    // A damaged map only costs the untouched lines their own ends: the text is still restored.
    if (!lineEnds.isEmpty() &&
        QString::fromLatin1(QCryptographicHash::hash(lineEnds, QCryptographicHash::Sha1).toHex()) ==
            header.value(QStringLiteral("lineEndsSha1")).toString())
        lineEndsFromBytes(lineEnds, &entry.format);
    entry.order = header.value(QStringLiteral("order")).toInt();
    // An unreadable date gives an invalid QDateTime rather than refusing the entry.
    entry.written = QDateTime::fromString(header.value(QStringLiteral("written")).toString(), Qt::ISODateWithMs);
    return entry;
}

std::optional<RecoveryEntry> RecoveryEntry::readFile(const QString& path, QString* error)
{
    QFile file;
    // Any outcome other than the two named ones is reported with the current errno text.
    switch (NVKGlobal::openRegularFile(path, &file)) {
    case NVKGlobal::FileOpening::Opened:
        break;
    case NVKGlobal::FileOpening::NotRegular:
        return damaged(error, QStringLiteral("not a regular file"));
    default:
        return damaged(error, QStringLiteral("cannot be opened: ") + qt_error_string(errno));
    }
    const qint64 size = file.size();
    // The header must end within the first 64 KiB, or it counts as cut.
    const QByteArray start = file.read(qMin(size, longestHeader));
    if (!start.startsWith(magic))
        return damaged(error, QStringLiteral("not a recovery entry"));
    const qsizetype headerEnd = start.indexOf('\n', magic.size());
    if (headerEnd < 0)
        return damaged(error, QStringLiteral("the header is cut"));
    QJsonParseError parseError{};
    const QJsonDocument json = QJsonDocument::fromJson(start.mid(magic.size(), headerEnd - magic.size()), &parseError);
    if (parseError.error != QJsonParseError::NoError || !json.isObject())
        return damaged(error, QStringLiteral("the header is damaged: ") + parseError.errorString());
    const QJsonObject header = json.object();
    // A missing contentBytes gives -1 and is refused; a missing lineEndsBytes gives 0.
    const double content = header.value(QStringLiteral("contentBytes")).toDouble(-1);
    const double lineEnds = header.value(QStringLiteral("lineEndsBytes")).toDouble(0);
    // With the header's newline at offset 99, 6 content bytes and 4 line-end bytes, the file must
    // be exactly 110 bytes; anything else is refused before the rest is read.
    const double stated = double(headerEnd + 1) + content + lineEnds;
    if (content < 0 || lineEnds < 0 || stated != double(size))
        return damaged(error, QStringLiteral("the file has %1 bytes, its header says %2")
                                  .arg(size)
                                  .arg(content < 0 ? QStringLiteral("nothing") : QString::number(qint64(stated))));
    QByteArray bytes;
    // A failed allocation for a large file becomes an error instead of ending the program.
    try {
        bytes = start + file.read(size - start.size());
    } catch (const std::bad_alloc&) {
        return damaged(error, QStringLiteral("too large to be read into memory"));
    }
    // A read that fails partway is reported with the file's own message.
    if (file.error() != QFileDevice::NoError)
        return damaged(error, file.errorString());
    // fromBytes checks the header again on the whole bytes and verifies the checksums.
    return fromBytes(bytes, error);
}
