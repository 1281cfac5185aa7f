// Plain-text documents through decodeDocument and encodeDocument: damaged UTF-8 keeps its bytes,
// written bytes read back as the same text, and mixed line ends survive edits elsewhere.

#include "document/documentformat.h"

#include <QTest>

#include <functional>

namespace {

using Edit = std::function<QString(QString)>;
using Encoding = TextFormat::Encoding;

// The character that an undecodable byte is kept as: U+DC00 plus the byte, so 0xE9 becomes U+DCE9.
QString kept(uchar byte)
{
    return QString(QChar(char16_t(0xDC00 + byte)));
}

// Each builder returns a lambda that holds its arguments by value, so a data row can carry it
// after the builder returns.
Edit append(const QString& typed)
{
    return [typed](QString text) { return text + typed; };
}

Edit removeFirst(int count)
{
    return [count](QString text) { return text.mid(count); };
}

Edit replace(const QString& before, const QString& after)
{
    return [before, after](QString text) { return text.replace(before, after); };
}

} // namespace

// Needed so Edit and Encoding can be used as QTest data columns and QFETCH types.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(TextFormat::Encoding)

class TestDocumentEncoding : public QObject {
    Q_OBJECT

private slots:
    // keptBytes counts the bytes kept as U+DC00 plus the byte. In the first row, the two \xC3
    // pairs decode, and the lone \xE9 appears twice and is kept twice, so the count is 2. A file
    // with no valid multibyte sequence reads as Latin-1 and keeps 0 bytes. One valid é is still
    // enough for UTF-8, even next to two stray bytes.
    void damagedUtf8KeepsCharactersAndBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Encoding>("encoding");
        QTest::addColumn<int>("keptBytes");
        QTest::newRow("one stray byte") << QByteArray("caf\xC3\xA9 \xE9t\xE9 \xC3\xA0")
                                        << u"café "_qs + kept(0xE9) + "t" + kept(0xE9) + u" à"_qs << Encoding::Utf8
                                        << 2;
        QTest::newRow("sequence cut by the end")
            << QByteArray("\xC3\xA9\xE2\x82") << u"é"_qs + kept(0xE2) + kept(0x82) << Encoding::Utf8 << 2;
        // The three bytes would form U+DC80; this form is rejected, so all three are kept.
        QTest::newRow("encoded surrogate")
            << QByteArray("\xC3\xA9\xED\xB2\x80\xC3\xA9\xC3\xA9")
            << u"é"_qs + kept(0xED) + kept(0xB2) + kept(0x80) + u"éé"_qs << Encoding::Utf8 << 3;
        QTest::newRow("overlong form") << QByteArray("\xC0\xAF\xC3\xA9\xC3\xA9") << kept(0xC0) + kept(0xAF) + u"éé"_qs
                                       << Encoding::Utf8 << 2;
        // With the mark, the encoding is Utf8Bom; the mark does not appear in the text, and \xFF
        // is the one kept byte.
        QTest::newRow("with a mark") << QByteArray("\xEF\xBB\xBF\xC3\xA9\xFF") << u"é"_qs + kept(0xFF)
                                     << Encoding::Utf8Bom << 1;
        QTest::newRow("Latin-1: no valid sequence")
            << QByteArray("caf\xE9 \xE0") << u"café à"_qs << Encoding::Latin1 << 0;
        QTest::newRow("more stray bytes than characters")
            << QByteArray("\xE9\xE8\xC3\xA9") << kept(0xE9) + kept(0xE8) + u"é"_qs << Encoding::Utf8 << 2;
        QTest::newRow("cp1252 quotes") << QByteArray("\x93quoted\x94 \x80")
                                       << QString::fromLatin1("\x93quoted\x94 \x80") << Encoding::Latin1 << 0;
        QTest::newRow("valid UTF-8") << QByteArray("caf\xC3\xA9") << u"café"_qs << Encoding::Utf8 << 0;
    }

    // Encoding the decoded text with the same format must reproduce the original bytes exactly,
    // kept bytes included.
    void damagedUtf8KeepsCharactersAndBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(Encoding, encoding);
        QFETCH(int, keptBytes);
        TextFormat format;
        QCOMPARE(decodeDocument(bytes, &format), text);
        QCOMPARE(format.encoding, encoding);
        QCOMPARE(format.keptBytes, keptBytes);
        QCOMPARE(encodeDocument(text, &format), bytes);
    }

    void typingInDamagedUtf8ChangesOnlyTheTypedBytes()
    {
        TextFormat format;
        // The lone \xE9 is kept as U+DCE9.
        const QString text = decodeDocument(QByteArray("caf\xC3\xA9 \xE9\n"), &format);
        // The kept character is written back as the single byte \xE9, and only the typed € adds
        // new bytes (E2 82 AC).
        QCOMPARE(encodeDocument(text + u"€"_qs, &format), QByteArray("caf\xC3\xA9 \xE9\n\xE2\x82\xAC"));
        QCOMPARE(format.encoding, Encoding::Utf8);
    }

    // Characters of U+DC80..U+DCFF that did not come from a damaged file: a lone surrogate of a
    // UTF-16 file stays one, and one pasted into a UTF-8 document is written as the byte it maps to,
    // which reads back as the same character.
    void keptRangeInOtherDocuments_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QByteArray>("written");
        // \xFF\xFE marks little-endian UTF-16, and \x80\xDC is the lone unit U+DC80. In UTF-16 it
        // is written back as that unit, not as a byte.
        QTest::newRow("UTF-16 lone surrogate, unchanged")
            << QByteArray("\xFF\xFE\x80\xDC\x41\x00", 6) << Edit(append({}))
            << QByteArray("\xFF\xFE\x80\xDC\x41\x00", 6);
        QTest::newRow("UTF-16 lone surrogate, typed after")
            << QByteArray("\xFF\xFE\x80\xDC", 4) << append(u"€"_qs) << QByteArray("\xFF\xFE\x80\xDC\xAC\x20", 6);
        QTest::newRow("pasted into UTF-8")
            << QByteArray("\xC3\xA9") << append(kept(0x80)) << QByteArray("\xC3\xA9\x80");
    }

    void keptRangeInOtherDocuments()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Edit, edit);
        QFETCH(QByteArray, written);
        TextFormat format;
        const QString text = edit(decodeDocument(bytes, &format));
        QCOMPARE(encodeDocument(text, &format), written);
        // A fresh format, so the read-back is detected from the written bytes alone.
        TextFormat again;
        QCOMPARE(decodeDocument(written, &again), text);
    }

    // A file read as one encoding and saved after an edit must not read back as another.
    void writtenBytesReadBackAsTheSameText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<Encoding>("encoding");
        QTest::newRow("Latin-1 starting with a UTF-16 mark, one letter typed")
            << QByteArray("\xFF\xFE\x41") << append(QStringLiteral("B")) << Encoding::Utf8;
        QTest::newRow("Latin-1 starting with a UTF-32 mark")
            << QByteArray("\xFF\xFE\x00\x00\x41\x00\x00", 7) << append(QString(QChar(0))) << Encoding::Utf8;
        // Writing Ã© in Latin-1 would give \xC3\xA9, which reads back as UTF-8 é, so saving
        // switches to Utf8.
        QTest::newRow("Latin-1 that becomes valid UTF-8")
            << QByteArray("caf\xE9 ") << replace(u"é"_qs, u"Ã©"_qs) << Encoding::Utf8;
        QTest::newRow("Latin-1 typed in, still Latin-1")
            << QByteArray("caf\xE9 ") << append(u"à"_qs) << Encoding::Latin1;
        QTest::newRow("UTF-8 whose first character becomes U+FEFF")
            << QByteArray("x\xEF\xBB\xBFy") << removeFirst(1) << Encoding::Utf8Bom;
        QTest::newRow("UTF-16 whose first character becomes U+0000")
            << QByteArray("\xFF\xFEx\0\0\0y\0", 8) << removeFirst(1) << Encoding::Utf8Bom;
        QTest::newRow("UTF-16 with a lone surrogate whose first character becomes U+0000")
            << QByteArray("\xFF\xFEx\0\0\0\x7E\xD9y\0", 10) << removeFirst(1) << Encoding::Utf16BE;
        QTest::newRow("UTF-8 with a mark and a second one")
            << QByteArray("\xEF\xBB\xBFx\xEF\xBB\xBF") << removeFirst(1) << Encoding::Utf8Bom;
    }

    void writtenBytesReadBackAsTheSameText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Edit, edit);
        QFETCH(Encoding, encoding);
        TextFormat format;
        const QString text = edit(decodeDocument(bytes, &format));
        const QByteArray written = encodeDocument(text, &format);
        // The encoding chosen when writing must also be the one detected when reading the written
        // bytes back.
        QCOMPARE(format.encoding, encoding);
        TextFormat again;
        QCOMPARE(decodeDocument(written, &again), text);
        QCOMPARE(again.encoding, encoding);
    }

    void mixedLineEndsSurviveEdits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QByteArray>("written");
        // Two CRLF and two LF ends, alternating line by line.
        const QByteArray mixed("a\r\nb\nc\r\nd\n");
        QTest::newRow("unchanged") << mixed << Edit(append({})) << mixed;
        QTest::newRow("typed at the end") << mixed << append(QStringLiteral("e")) << QByteArray("a\r\nb\nc\r\nd\ne");
        // The input has two CRLF ends against one LF, so the inserted x line gets CRLF, and b
        // keeps its LF.
        QTest::newRow("new line in the middle takes the dominant end")
            << QByteArray("a\r\nb\nc\r\n") << replace(QStringLiteral("a\n"), QStringLiteral("a\nx\n"))
            << QByteArray("a\r\nx\r\nb\nc\r\n");
        QTest::newRow("a line edited in place keeps its end")
            << QByteArray("a\r\nb\nc\r\n") << replace(QStringLiteral("b"), QStringLiteral("bee"))
            << QByteArray("a\r\nbee\nc\r\n");
        QTest::newRow("deleted line") << mixed << replace(QStringLiteral("b\n"), QString())
                                      << QByteArray("a\r\nc\r\nd\n");
        // The old text minus four\n, with four\n put first. Lines are matched by content, and the
        // moved four counts as new. It takes LF, the most common end (two LF, one CRLF, one CR),
        // while three keeps its lone CR.
        QTest::newRow("a line moved up is new")
            << QByteArray("one\r\ntwo\nthree\rfour\n") << Edit([](QString text) { return "four\n" + text.chopped(5); })
            << QByteArray("four\none\r\ntwo\nthree\r");
        // LF outnumbers CR here, but the expected bytes give the new empty line a CR, because a \n
        // right after a's lone \r would read back as one CRLF.
        QTest::newRow("an empty new line after a lone CR does not make a CRLF")
            << QByteArray("a\rb\nc\n") << replace(QStringLiteral("a\n"), QStringLiteral("a\n\n"))
            << QByteArray("a\r\rb\nc\n");
        QTest::newRow("a file without a final line end")
            << QByteArray("a\r\nb\nc") << replace(QStringLiteral("c"), QStringLiteral("c\nd"))
            << QByteArray("a\r\nb\nc\nd");
    }

    void mixedLineEndsSurviveEdits()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Edit, edit);
        QFETCH(QByteArray, written);
        TextFormat format;
        const QString text = edit(decodeDocument(bytes, &format));
        QCOMPARE(encodeDocument(text, &format), written);
    }

    // After a save, the written lines are the ones the next save finds again.
    void mixedLineEndsAcrossSaves()
    {
        TextFormat format;
        const QString text = decodeDocument(QByteArray("a\r\nb\nc\r\n"), &format);
        // Two CRLF ends against one LF make CRLF the dominant end.
        QCOMPARE(format.lineEnd, TextFormat::LineEnd::CRLF);
        QCOMPARE(encodeDocument(text + "d", &format), QByteArray("a\r\nb\nc\r\nd"));
        // The lines written by the previous call are found again: z is new and gets CRLF, while b
        // still keeps its LF.
        QCOMPARE(encodeDocument("z\n" + text + "d", &format), QByteArray("z\r\na\r\nb\nc\r\nd"));
        // Once every line ends alike, the file is uniform again.
        QCOMPARE(encodeDocument(QStringLiteral("z\na\nc\nd"), &format), QByteArray("z\r\na\r\nc\r\nd"));
        // The per-line record of ends is cleared and tests false once every line ends alike.
        QVERIFY(!format.lineEnds);
    }
};

// Only decoding and encoding functions are exercised, so no GUI application is created.
QTEST_GUILESS_MAIN(TestDocumentEncoding)
#include "tst_documentencoding.moc"
