#pragma once

#include "document/documentformat.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

// The encodings a user may choose for a plain-text document, their names, and the conversion of
// those Qt has no codec for (East-Asian, Cyrillic, Windows and ISO code pages), through ICU.

// The encodings offered for reopening and for saving, in the menus' order.
const QList<TextFormat::Encoding>& choosableEncodings();
// The name the user sees: "UTF-8", "Shift_JIS"; the few that are words are translated.
QString encodingName(TextFormat::Encoding encoding);
// Whether ICU converts that encoding (otherwise Qt does).
bool convertedByIcu(TextFormat::Encoding encoding);

// Decodes bytes with an encoding ICU converts. A byte sequence it cannot read is kept, as bytes of
// damaged UTF-8 are: each byte from 0x80 as the character of U+DC80..U+DCFF standing for it
// (counted in keptBytes), each byte below as the ASCII character it is in all of these encodings.
QString decodeWithIcu(QByteArrayView bytes, TextFormat::Encoding encoding, qsizetype* keptBytes);
// Encodes text, which holds no kept bytes, with an encoding ICU converts. A character it cannot
// hold is left out, never replaced: it is counted in unencodable, and the positions in text of the
// first ones (up to UnencodableText::placesKept in all) are appended to firstUnencodable.
QByteArray encodeWithIcu(QStringView text, TextFormat::Encoding encoding, qsizetype* unencodable,
                         QList<qsizetype>* firstUnencodable);

// What the user is told when encoding cannot hold these characters: how many, which and where
// the first ones are, and that nothing was written.
QString describeUnencodable(TextFormat::Encoding encoding, const UnencodableText& unencodable);
