/*
 * Lists and names the encodings offered to the user, and converts those Qt has no codec for
 * through ICU. icuName is the one table of ICU names, and convertedByIcu, decodeWithIcu and
 * encodeWithIcu all go through it. The last two open a fresh converter for each call. Bytes ICU
 * cannot read come back through keepBytes as lone surrogates. Characters it cannot write are
 * dropped and recorded by recordUnencodable, whose record describeUnencodable turns into the
 * message shown.
 */
#include "document/textencodings.h"

#include <QCoreApplication>

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>

#include <memory>

namespace {

using Encoding = TextFormat::Encoding;

// Lets a unique_ptr close an ICU converter, so every return from the conversion functions releases
// it.
struct ConverterClose {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterClose>;

// nullptr marks an encoding Qt converts. convertedByIcu relies on it, and the conversion functions
// expect only encodings that have a name here.
const char* icuName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Windows1252:
        return "windows-1252";
    case Encoding::Iso8859_15:
        return "ISO-8859-15";
    case Encoding::ShiftJis:
        return "Shift_JIS";
    case Encoding::EucJp:
        return "EUC-JP";
    case Encoding::Gb18030:
        return "GB18030";
    case Encoding::Big5:
        return "Big5";
    case Encoding::EucKr:
        return "EUC-KR";
    case Encoding::Koi8R:
        return "KOI8-R";
    case Encoding::Windows1251:
        return "windows-1251";
    default:
        return nullptr;
    }
}

Converter openConverter(Encoding encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(icuName(encoding), &status);
    // Every name above is in the ICU data Debian ships: a failure means a broken installation.
    Q_ASSERT(U_SUCCESS(status));
    return Converter(U_SUCCESS(status) ? converter : nullptr);
}

// Adding a byte from 0x80 to 0xFF gives a lone low surrogate from U+DC80 to U+DCFF: byte 0xE9
// becomes U+DCE9.
constexpr char16_t keptByteBase = 0xDC00;

// A byte sequence the encoding cannot read: kept as the bytes it is made of.
void keepBytes(const void* context, UConverterToUnicodeArgs* args, const char* codeUnits, int32_t length,
               UConverterCallbackReason reason, UErrorCode* status)
{
    if (reason > UCNV_IRREGULAR)
        return; // reset, close or clone: nothing to convert
    auto* keptBytes = static_cast<qsizetype*>(const_cast<void*>(context));
    *status = U_ZERO_ERROR;
    // The status is cleared first so conversion resumes after this sequence. Each byte is written
    // as one UTF-16 unit, and only those from 0x80 are counted.
    for (int32_t i = 0; i < length; ++i) {
        const uchar byte = uchar(codeUnits[i]);
        const UChar unit = byte < 0x80 ? UChar(byte) : UChar(keptByteBase + byte);
        *keptBytes += byte < 0x80 ? 0 : 1;
        ucnv_cbToUWriteUChars(args, &unit, 1, 0, status);
    }
}

struct Unencodable {
    const UChar* text;
    qsizetype* count;
    QList<qsizetype>* first;
};

// A character the encoding cannot hold: counted and left out.
void recordUnencodable(const void* context, UConverterFromUnicodeArgs* args, const UChar* /*codeUnits*/, int32_t length,
                       UChar32 /*codePoint*/, UConverterCallbackReason reason, UErrorCode* status)
{
    if (reason > UCNV_IRREGULAR)
        return;
    // Clearing the status and writing nothing lets conversion go on with the character dropped.
    const auto* found = static_cast<const Unencodable*>(context);
    *status = U_ZERO_ERROR;
    // count is only incremented, so the caller sets its start value. Positions stop being recorded
    // once placesKept are kept, while counting goes on. Example: a surrogate pair at index 4
    // leaves source at 6 with length 2, so 4 is recorded.
    ++*found->count;
    // The converter has read the character already: it ends where the source stands now.
    if (found->first->size() < UnencodableText::placesKept)
        found->first->append(args->source - found->text - length);
}

} // namespace

const QList<TextFormat::Encoding>& choosableEncodings()
{
    // Built once on first call. The UTF-16 forms without BOM and the UTF-32 ones, which
    // encodingName still names, are not offered.
    static const QList<Encoding> encodings = {
        Encoding::Utf8,        Encoding::Utf8Bom,    Encoding::Utf16LE,  Encoding::Utf16BE,     Encoding::Latin1,
        Encoding::Windows1252, Encoding::Iso8859_15, Encoding::ShiftJis, Encoding::EucJp,       Encoding::Gb18030,
        Encoding::Big5,        Encoding::EucKr,      Encoding::Koi8R,    Encoding::Windows1251,
    };
    return encodings;
}

QString encodingName(TextFormat::Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return QStringLiteral("UTF-8");
    case Encoding::Utf8Bom:
        return QCoreApplication::translate("TextEncodings", "UTF-8 with BOM");
    case Encoding::Utf16LE:
        return QStringLiteral("UTF-16 LE");
    case Encoding::Utf16BE:
        return QStringLiteral("UTF-16 BE");
    case Encoding::Utf16LENoBom:
        return QCoreApplication::translate("TextEncodings", "UTF-16 LE without BOM");
    case Encoding::Utf16BENoBom:
        return QCoreApplication::translate("TextEncodings", "UTF-16 BE without BOM");
    case Encoding::Utf32LE:
        return QStringLiteral("UTF-32 LE");
    case Encoding::Utf32BE:
        return QStringLiteral("UTF-32 BE");
    case Encoding::Latin1:
        return QStringLiteral("Latin-1");
    case Encoding::Windows1252:
        return QStringLiteral("Windows-1252");
    case Encoding::Iso8859_15:
        return QStringLiteral("ISO-8859-15");
    case Encoding::ShiftJis:
        return QStringLiteral("Shift_JIS");
    case Encoding::EucJp:
        return QStringLiteral("EUC-JP");
    case Encoding::Gb18030:
        return QStringLiteral("GB18030");
    case Encoding::Big5:
        return QStringLiteral("Big5");
    case Encoding::EucKr:
        return QStringLiteral("EUC-KR");
    case Encoding::Koi8R:
        return QStringLiteral("KOI8-R");
    case Encoding::Windows1251:
        return QStringLiteral("Windows-1251");
    }
    return QString();
}

bool convertedByIcu(TextFormat::Encoding encoding)
{
    return icuName(encoding) != nullptr;
}

QString decodeWithIcu(QByteArrayView bytes, TextFormat::Encoding encoding, qsizetype* keptBytes)
{
    *keptBytes = 0;
    const Converter converter = openConverter(encoding);
    if (!converter)
        return QString();
    UErrorCode status = U_ZERO_ERROR;
    // The callback context is keptBytes itself, so keepBytes counts straight into the caller's
    // variable.
    ucnv_setToUCallBack(converter.get(), keepBytes, keptBytes, nullptr, nullptr, &status);
    // None of these encodings makes more UTF-16 units than bytes; should one ever, it is read again.
    QString text;
    // Starts at one unit per byte plus one, so an empty input still gets a buffer. Each overflow
    // doubles the capacity and converts again from the start.
    for (qsizetype capacity = bytes.size() + 1;; capacity *= 2) {
        text.resize(capacity);
        auto* target = reinterpret_cast<UChar*>(text.data());
        const char* source = bytes.data();
        status = U_ZERO_ERROR;
        *keptBytes = 0;
        // Count and converter state are reset on each attempt, so a retry neither counts bytes
        // twice nor carries a half-read sequence.
        ucnv_resetToUnicode(converter.get());
        ucnv_toUnicode(converter.get(), &target, target + capacity, &source, source + bytes.size(), nullptr, true,
                       &status);
        // Any other status ends the loop, and the text is cut to the units written; 10 bytes
        // decoding to 10 units fit the first capacity of 11.
        if (status != U_BUFFER_OVERFLOW_ERROR) {
            text.truncate(target - reinterpret_cast<const UChar*>(text.constData()));
            return text;
        }
    }
}

QByteArray encodeWithIcu(QStringView text, TextFormat::Encoding encoding, qsizetype* unencodable,
                         QList<qsizetype>* firstUnencodable)
{
    const Converter converter = openConverter(encoding);
    if (!converter)
        return QByteArray();
    const auto* start = reinterpret_cast<const UChar*>(text.utf16());
    // found lives on the stack for this call only. The callback reads text through it to turn the
    // source pointer into a position.
    Unencodable found{start, unencodable, firstUnencodable};
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter.get(), recordUnencodable, &found, nullptr, nullptr, &status);
    // Each UTF-16 unit needs at most the converter's largest character size, so one pass is made.
    // For example, 100 units in an encoding of up to 4 bytes get 401 bytes.
    QByteArray bytes(text.size() * ucnv_getMaxCharSize(converter.get()) + 1, Qt::Uninitialized);
    char* target = bytes.data();
    const UChar* source = start;
    ucnv_fromUnicode(converter.get(), &target, bytes.data() + bytes.size(), &source, start + text.size(), nullptr, true,
                     &status);
    bytes.truncate(target - bytes.constData());
    return bytes;
}

QString describeUnencodable(TextFormat::Encoding encoding, const UnencodableText& unencodable)
{
    QStringList places;
    for (const UnencodableText::Place& place : unencodable.places) {
        // Code points are padded to four upper-case hex digits: 0xE9 gives 00E9, and 0x1F600 stays
        // 1F600.
        const QString code = QStringLiteral("%1").arg(uint(place.character), 4, 16, QLatin1Char('0')).toUpper();
        places << QCoreApplication::translate("TextEncodings", "\u201c%1\u201d (U+%2) at line %3, column %4")
                      .arg(QString::fromUcs4(&place.character, 1), code)
                      .arg(place.line)
                      .arg(place.column);
    }
    // An ellipsis marks that more characters failed than places were kept.
    if (unencodable.count > unencodable.places.size())
        places << QStringLiteral("\u2026");
    return QCoreApplication::translate("TextEncodings",
                                       "Nothing was written: %1 cannot hold %2 of the characters of this document. "
                                       "Choose another encoding, or change these characters: %3")
        .arg(encodingName(encoding))
        .arg(unencodable.count)
        .arg(places.join(QStringLiteral("; ")));
}
