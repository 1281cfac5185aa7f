/*
 * Tests for the document format helpers: isRichText classifies a path by its ending, cleanupHTML
 * trims the HTML a QTextEdit exports, and decodeDocument and encodeDocument turn bytes into text
 * and back. Data slots fill rows that the matching test slot reads with QFETCH, and helpers in the
 * anonymous namespace build editor documents and cut the body out of exported HTML. Each round
 * trip decodes first and then hands the TextFormat that decoding filled to encodeDocument, so the
 * encoding and line end found on reading decide what writing produces.
 */
#include "document/documentformat.h"

#include "testenv.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

// Lets TextFormat be a column type in QTest data tables, as in decodeAndEncodeRoundTrip_data.
Q_DECLARE_METATYPE(TextFormat)

namespace {

// Only encoding and line end are set and other fields keep their defaults; the LF default lets
// most rows name just the encoding.
TextFormat format(TextFormat::Encoding encoding, TextFormat::LineEnd lineEnd = TextFormat::LineEnd::LF)
{
    TextFormat f;
    f.encoding = encoding;
    f.lineEnd = lineEnd;
    return f;
}

// The HTML this program's editor writes for a document built by setup.
QString exportedHtml(const std::function<void(QTextEdit&)>& setup)
{
    QTextEdit edit;
    setup(edit);
    return edit.toHtml();
}

QTextCharFormat courier()
{
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Courier New")});
    return format;
}

// Typed runs of text, each with its own format, in an editor's zero-margin paragraphs.
void insertRuns(QTextEdit& edit, const QList<QPair<QString, QTextCharFormat>>& runs)
{
    // A new cursor starts at position 0 and moves past each insert, so runs follow each other in
    // order; a "\n" inside a run starts a new paragraph.
    QTextCursor cursor(edit.document());
    for (const auto& run : runs)
        cursor.insertText(run.first, run.second);
}

// The body lines of a cleaned export, without the head.
QString body(const QString& html)
{
    // The body is whatever follows the first line break after "<body", so the result starts with
    // the first paragraph and ends with the closing tags.
    const qsizetype start = html.indexOf(QLatin1String("<body"));
    return html.mid(html.indexOf(QLatin1Char('\n'), start) + 1);
}

} // namespace

class TestDocumentFormat : public QObject {
    Q_OBJECT

private slots:
    // Every test starts from an emptied program directory.
    void init() { TestEnv::cleanProgramDir(); }

    void richTextByEnding_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("rich");
        QTest::newRow("nvk") << "/home/me/notes.nvk" << true;
        QTest::newRow("htm") << "page.htm" << true;
        QTest::newRow("html") << "/a/b/page.html" << true;
        QTest::newRow("txt") << "/a/notes.txt" << false;
        QTest::newRow("no extension") << "/a/README" << false;
        QTest::newRow("other") << "/a/data.csv" << false;
        // Matching is case-sensitive and uses only the file name's last ending, so capital endings
        // and a ".html" directory give plain text.
        QTest::newRow("capitals HTML") << "/a/PAGE.HTML" << false;
        QTest::newRow("capitals NVK") << "/a/notes.NVK" << false;
        QTest::newRow("ending inside a directory") << "/a/site.html/notes" << false;
    }

    void richTextByEnding()
    {
        QFETCH(QString, path);
        QFETCH(bool, rich);
        QCOMPARE(isRichText(path), rich);
    }

    void cleanupOfExportedHtml_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expectedBody");

        // Each row pairs the raw toHtml() output with the body expected after cleanup; the
        // per-paragraph margin attributes go, so a plain paragraph is a bare <p>.
        QTest::newRow("ordinary paragraph")
            << exportedHtml([](QTextEdit& e) { e.setPlainText(QStringLiteral("Hello")); })
            << "<p>Hello</p></body></html>";
        QTest::newRow("transparent background span") << exportedHtml([](QTextEdit& e) {
            e.setTextBackgroundColor(Qt::transparent);
            e.insertPlainText(QStringLiteral("Typed"));
        }) << "<p>Typed</p></body></html>";
        QTest::newRow("Courier New paragraph") << exportedHtml([](QTextEdit& e) {
            insertRuns(e, {{QStringLiteral("int x;"), courier()}});
        }) << "<pre>int x;</pre></body></html>";
        // A background keeps the span and its paragraph; only a paragraph whose sole format is
        // Courier New is turned into <pre>.
        QTest::newRow("Courier New with a background stays a paragraph")
            << exportedHtml([](QTextEdit& e) {
                   QTextCharFormat format = courier();
                   format.setBackground(QColor(Qt::red));
                   insertRuns(e, {{QStringLiteral("int x;"), format}});
               })
            << "<p><span style=\" font-family:'Courier New'; background-color:#ff0000;\">int "
               "x;</span></p></body></html>";
        // Empty paragraphs keep the -qt-paragraph-type:empty marker, which keeps blank lines when
        // the HTML is read back.
        QTest::newRow("empty paragraphs")
            << exportedHtml([](QTextEdit& e) { e.setPlainText(QStringLiteral("a\n\nb")); })
            << "<p>a</p>\n<p style=\"-qt-paragraph-type:empty;\"></p>\n<p>b</p></body></html>";
        // A font family on an empty block is dropped rather than making that block a <pre>.
        QTest::newRow("empty paragraph with a font family") << exportedHtml([](QTextEdit& e) {
            e.setPlainText(QStringLiteral("a\n"));
            QTextCursor cursor(e.document());
            cursor.movePosition(QTextCursor::End);
            cursor.setBlockCharFormat(courier());
        }) << "<p>a</p>\n<p style=\"-qt-paragraph-type:empty;\"></p></body></html>";
    }

    void cleanupOfExportedHtml()
    {
        QFETCH(QString, html);
        QFETCH(QString, expectedBody);
        const QString cleaned = cleanupHTML(html);
        // Only the body is compared here; the head is checked below for the margin rule.
        QCOMPARE(body(cleaned), expectedBody);
        // The paragraph margins that the removed attributes gave come back through one style rule.
        QVERIFY2(
            cleaned.contains(QLatin1String("<style type=\"text/css\">p, pre{margin-top:0px;margin-bottom:0px;}\n")),
            qPrintable(cleaned));
    }

    // A span that only states a transparent background is unwrapped on its own, and only a paragraph
    // made of Courier New alone becomes a <pre>: the text around them keeps its format when the file
    // is read back.
    void cleanupKeepsFormattingOfNeighbours()
    {
        QTextCharFormat transparent;
        transparent.setBackground(Qt::transparent);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        QTextCharFormat italic;
        italic.setFontItalic(true);
        // " c\n" ends the first paragraph, so block 0 holds "ab c" and block 1 holds "code and
        // prose".
        const QString html = exportedHtml([&](QTextEdit& e) {
            insertRuns(e, {{QStringLiteral("a"), transparent},
                           {QStringLiteral("b"), bold},
                           {QStringLiteral(" c\n"), QTextCharFormat()},
                           {QStringLiteral("code"), courier()},
                           {QStringLiteral(" and "), QTextCharFormat()},
                           {QStringLiteral("prose"), italic}});
        });
        QTextDocument document;
        document.setHtml(cleanupHTML(html));
        QCOMPARE(document.toPlainText(), QStringLiteral("ab c\ncode and prose"));

        // A cursor's charFormat is that of the character before it, so position + 1 reads the
        // character at position; formatAt(1) is the "b".
        auto formatAt = [&](int position) {
            QTextCursor cursor(&document);
            cursor.setPosition(position + 1);
            return cursor.charFormat();
        };
        QCOMPARE(formatAt(1).fontWeight(), int(QFont::Bold));   // "b"
        QCOMPARE(formatAt(3).fontWeight(), int(QFont::Normal)); // "c"
        const QTextBlock second = document.findBlockByNumber(1);
        QVERIFY(!second.blockFormat().nonBreakableLines()); // not made a <pre>
        // In "code and prose", offset 5 is the "a" of "and", just after the Courier run, and
        // offset 10 lies inside "prose".
        QVERIFY(!formatAt(second.position() + 5).fontFamilies().toStringList().contains(QStringLiteral("Courier New")));
        QVERIFY(formatAt(second.position() + 10).fontItalic()); // "prose"
    }

    void cleanedHtmlReadsBackTheSameDocument()
    {
        QTextEdit original;
        original.setHtml(QStringLiteral("<p>first <b>bold</b></p><p></p><p><br/></p>"
                                        "<p><span style=\"font-family:'Courier New'\">code</span></p>"
                                        "<p><span style=\"color:#ff0000\">red</span> &lt;tag&gt; &amp; x&nbsp;y</p>"));
        QTextEdit copy;
        copy.setHtml(cleanupHTML(original.toHtml()));
        // Raw text keeps U+00A0 and the escaped characters as they are, and the block count shows
        // that the empty and <br/> paragraphs survive cleanup.
        QCOMPARE(copy.document()->toRawText(), original.document()->toRawText());
        QCOMPARE(copy.document()->blockCount(), original.document()->blockCount());
    }

    void decodeAndEncodeRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextFormat>("expectedFormat");
        using E = TextFormat::Encoding;
        using L = TextFormat::LineEnd;

        // Empty input decodes to empty text and reports UTF-8 with LF.
        QTest::newRow("empty") << QByteArray() << QString() << format(E::Utf8);
        QTest::newRow("UTF-8 LF") << QByteArray("caf\xC3\xA9\nna\xC3\xAFve\n") << QStringLiteral(u"café\nnaïve\n")
                                  << format(E::Utf8);
        QTest::newRow("UTF-8 CRLF") << QByteArray("one\r\ntwo\r\n") << QStringLiteral("one\ntwo\n")
                                    << format(E::Utf8, L::CRLF);
        QTest::newRow("lone CR") << QByteArray("one\rtwo\r") << QStringLiteral("one\ntwo\n") << format(E::Utf8, L::CR);
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBFhi\n") << QStringLiteral("hi\n")
                                        << format(E::Utf8Bom);
        QTest::newRow("Latin-1") << QByteArray("caf\xE9 \xA4 \xFF\n") << QStringLiteral(u"café ¤ ÿ\n")
                                 << format(E::Latin1);
        QTest::newRow("Latin-1 CRLF") << QByteArray("\xE9t\xE9\r\nhiver\r\n") << QStringLiteral(u"été\nhiver\n")
                                      << format(E::Latin1, L::CRLF);
        // An incomplete UTF-8 sequence makes the whole file Latin-1, so 0xC3 reads as U+00C3 and
        // encoding writes the same three bytes back.
        QTest::newRow("truncated UTF-8") << QByteArray("ab\xC3") << QStringLiteral(u"ab\u00C3") << format(E::Latin1);
        QTest::newRow("UTF-16LE") << QByteArray("\xFF\xFEh\0i\0\n\0", 8) << QStringLiteral("hi\n")
                                  << format(E::Utf16LE);
        // The bytes 00 0D 00 0A become a single "\n", and the CRLF recorded in the format restores
        // them on encoding.
        QTest::newRow("UTF-16BE CRLF") << QByteArray("\xFE\xFF\0h\0\r\0\n", 8) << QStringLiteral("h\n")
                                       << format(E::Utf16BE, L::CRLF);
        QTest::newRow("UTF-32LE") << QByteArray("\xFF\xFE\0\0h\0\0\0", 8) << QStringLiteral("h") << format(E::Utf32LE);
        QTest::newRow("UTF-32BE") << QByteArray("\0\0\xFE\xFF\0\0\0h", 8) << QStringLiteral("h") << format(E::Utf32BE);
        // A UTF-16 mark followed by an odd number of bytes is not taken as UTF-16, so all three
        // bytes are read as Latin-1.
        QTest::newRow("UTF-16 mark with an odd byte count")
            << QByteArray("\xFF\xFEh") << QStringLiteral(u"ÿþh") << format(E::Latin1);
        QTest::newRow("no-break space and tab")
            << QByteArray("a\xC2\xA0:\tb") << QStringLiteral(u"a\u00A0:\tb") << format(E::Utf8);
    }

    void decodeAndEncodeRoundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(TextFormat, expectedFormat);
        TextFormat found;
        // Starting from CR catches a decode that leaves lineEnd untouched instead of writing the
        // line end it found.
        found.lineEnd = TextFormat::LineEnd::CR; // overwritten
        QCOMPARE(decodeDocument(bytes, &found), text);
        QCOMPARE(int(found.encoding), int(expectedFormat.encoding));
        QCOMPARE(int(found.lineEnd), int(expectedFormat.lineEnd));
        // Encoding with the format found must give back the exact input bytes.
        QCOMPARE(encodeDocument(text, &found), bytes);
        // encodeDocument may change the format it is given; here every character fits, so the
        // format must still equal the expected one.
        QCOMPARE(found, expectedFormat);
    }

    void characterOutsideLatin1SwitchesToUtf8()
    {
        TextFormat found;
        // 0xA0 is not valid UTF-8 on its own, so this line decodes as Latin-1 with CRLF.
        QString text = decodeDocument(QByteArray("prix\xA0: 5\r\n"), &found);
        QCOMPARE(found.encoding, TextFormat::Encoding::Latin1);
        text.append(QStringLiteral(u"€\n"));
        // The euro sign has no Latin-1 byte, so encoding switches the whole text to UTF-8, writing
        // the no-break space as C2 A0, while the recorded CRLF applies to the new line as well.
        QCOMPARE(encodeDocument(text, &found), QByteArray("prix\xC2\xA0: 5\r\n\xE2\x82\xAC\r\n"));
        QCOMPARE(found.encoding, TextFormat::Encoding::Utf8);
        QCOMPARE(found.lineEnd, TextFormat::LineEnd::CRLF);
    }

    void fixtureFilesRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("encoding");
        QTest::newRow("Latin-1 letter with CRLF") << "latin1-crlf.txt" << int(TextFormat::Encoding::Latin1);
        QTest::newRow("old Mac line ends") << "lone-cr.txt" << int(TextFormat::Encoding::Utf8);
        QTest::newRow("UTF-16 with a mark") << "utf16le-bom.txt" << int(TextFormat::Encoding::Utf16LE);
    }

    void fixtureFilesRoundTrip()
    {
        QFETCH(QString, name);
        QFETCH(int, encoding);
        // NVK_FIXTURES_DIR is pasted as a string literal in front of the subdirectory.
        const QString path = QStringLiteral(NVK_FIXTURES_DIR "/documents/") + name;
        const QByteArray bytes = TestEnv::readFile(path);
        QVERIFY(!bytes.isEmpty());
        TextFormat found;
        const QString text = decodeDocument(bytes, &found);
        QCOMPARE(int(found.encoding), encoding);
        QVERIFY(!text.contains(QChar::ReplacementCharacter));
        // In memory every line end is "\n"; the kind found on reading is kept only in the format,
        // and encoding restores it.
        QVERIFY(!text.contains(QLatin1Char('\r')));
        QCOMPARE(encodeDocument(text, &found), bytes);
    }
};

// QTEST_MAIN supplies main(), and the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestDocumentFormat)
#include "tst_documentformat.moc"
