// Encodings chosen by the user: a file reopened with one reads exactly as that encoding says and is
// written back byte for byte; what the encoding cannot hold is refused before anything is written;
// the choice stays with the document for reloads and autosaves; unsaved changes are asked about.

#include "document/document.h"
#include "document/documentloader.h"
#include "document/documentquestions.h"
#include "document/textencodings.h"

#include "testenv.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

using TestEnv::readFile;
using TestEnv::writeFile;
using Encoding = TextFormat::Encoding;
using LineEnd = TextFormat::LineEnd;

// QFETCH and the data columns carry their values in QVariant, which needs these two enums declared
// as metatypes.
Q_DECLARE_METATYPE(TextFormat::Encoding)
Q_DECLARE_METATYPE(TextFormat::LineEnd)

namespace {

// Answers the questions about unsaved changes as told, and records what it was asked and told.
class Answers : public DocumentQuestions {
public:
    // The answer that both the reload question and the reopen question give; false keeps the
    // unsaved changes and so stops the reload or reopen.
    bool dropChanges = false;
    // Every question and message in the order it came, as short text, so a test can compare the
    // whole list and prove that nothing else was asked.
    QStringList asked;
    // The message of the last tellUnencodable call, compared word for word with the expected
    // refusal.
    QString unencodableMessage;

    // Questions that no test here expects get fixed answers and are not recorded: large files are
    // read, format loss is refused and no file name is offered.
    bool readLargeFile(const QString&, qint64) override { return true; }
    QString saveFileName() override { return QString(); }
    bool confirmFormatLoss() override { return false; }
    bool reloadDroppingChanges(const QString&) override
    {
        asked << QStringLiteral("reload");
        return dropChanges;
    }
    // The name and the encoding are recorded as given, so a test sees the exact question, such as
    // "reopen text.txt as Windows-1251".
    bool reopenDroppingChanges(const QString& name, const QString& encoding) override
    {
        asked << QStringLiteral("reopen %1 as %2").arg(name, encoding);
        return dropChanges;
    }
    void tellUnencodable(const QString& path, const QString& message) override
    {
        asked << QStringLiteral("unencodable ") + path;
        unencodableMessage = message;
    }
    // A file changed on disk is not overwritten from here, because the answer is always Cancel.
    ChangedFile overwriteChangedFile(const QString&) override { return ChangedFile::Cancel; }
    QString newFileName(const QString&) override { return QString(); }
    void tellSavingError(const QString& path, const QString&) override
    {
        asked << QStringLiteral("saving error ") + path;
    }
    // The failure is recorded as its integer value followed by the detail text; for a decoding
    // failure the detail is the encoding's name.
    void tell(Failure failure, const QString& detail) override
    {
        asked << QStringLiteral("failure %1 %2").arg(int(failure)).arg(detail);
    }
};

// Appends text at the end of the document through a cursor, as typing would; the tests then find
// the document modified.
void type(Document& document, const QString& text)
{
    QTextCursor cursor(document.textDocument());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

// Lines are joined with "\n" whatever the file's own line ends are, which is why the expected
// texts below use "\n" only.
QString text(const Document& document)
{
    return document.textDocument()->toPlainText();
}

} // namespace

// Each test gets a fresh temporary folder, Document and Answers from init(). cleanup() drops the
// document before its folder and restores the loader's background threshold.
class TestChosenEncodings : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Document> document;
    // The document holds only a pointer to this member, set in init(), so the member must outlive
    // the document; cleanup() resets the document first.
    Answers answers;
    // text.txt inside dir, except in richTextIsNotReopened, which points it at page.html before
    // opening.
    QString path;

    // The document holds path, written with bytes and read as they come (UTF-8 or Latin-1).
    bool open(const QByteArray& bytes)
    {
        // Fails if the file cannot be written or if load gives anything but Opened, so a caller
        // can QVERIFY the whole step.
        return writeFile(path, bytes) && document->load(path, false) == NVKGlobal::FileOpening::Opened;
    }

private slots:
    void initTestCase() { TestEnv::initTestCase(); }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        path = dir->filePath(QStringLiteral("text.txt"));
        document = std::make_unique<Document>();
        // Assigning a new Answers clears what the last test recorded and sets dropChanges back to
        // false.
        answers = Answers();
        document->setQuestions(&answers);
    }

    void cleanup()
    {
        document.reset();
        dir.reset();
        // backgroundAbove is static, and theChoiceStaysWithTheDocument lowers it to 4 bytes;
        // without this restore, every later test would load in the background.
        DocumentLoader::backgroundAbove = qint64(1) << 20;
    }

    // Each row gives the file's bytes, the encoding the user picks, the text that must show, and
    // the line end the document must report.
    void reopenThenSaveGivesTheSameBytes_data()
    {
        QTest::addColumn<Encoding>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<LineEnd>("lineEnd");

        QTest::newRow("UTF-8") << Encoding::Utf8 << QByteArray("d\xC3\xA9j\xC3\xA0\n\xE2\x82\xAC 5\n")
                               << u"déjà\n€ 5\n"_qs << LineEnd::LF;
        // Reopened as plain UTF-8, a file that begins with a byte order mark still saves with it,
        // since the save must equal the bytes; the last line has no end.
        QTest::newRow("UTF-8, its mark kept")
            << Encoding::Utf8 << QByteArray("\xEF\xBB\xBF\xC3\xA9\r\nx") << u"é\nx"_qs << LineEnd::CRLF;
        QTest::newRow("UTF-8 with BOM") << Encoding::Utf8Bom << QByteArray("\xEF\xBB\xBF\xC3\xA9\rx\r") << u"é\nx\n"_qs
                                        << LineEnd::CR;
        // The length is passed because the bytes contain zeros, where a QByteArray built from the
        // C string alone would stop.
        QTest::newRow("UTF-16 LE") << Encoding::Utf16LE << QByteArray("\xFF\xFE\xE9\x00\r\x00\n\x00\xAC\x20", 10)
                                   << u"é\n€"_qs << LineEnd::CRLF;
        // The emoji is one surrogate pair in four bytes and must show as one character.
        QTest::newRow("UTF-16 LE without a mark")
            << Encoding::Utf16LE << QByteArray("\xE9\x00\n\x00\x3D\xD8\x00\xDE", 8) << u"é\n😀"_qs << LineEnd::LF;
        QTest::newRow("UTF-16 BE") << Encoding::Utf16BE << QByteArray("\xFE\xFF\x00\xE9\x00\n\x20\xAC", 8) << u"é\n€"_qs
                                   << LineEnd::LF;
        QTest::newRow("UTF-16 BE without a mark")
            << Encoding::Utf16BE << QByteArray("\x00\xE9\x00\r\x20\xAC", 6) << u"é\n€"_qs << LineEnd::CR;
        // Valid UTF-8 that the user knows to be Latin-1.
        QTest::newRow("Latin-1") << Encoding::Latin1 << QByteArray("\xC3\xA9t\xE9\r\n") << u"Ã©té\n"_qs
                                 << LineEnd::CRLF;
        QTest::newRow("Windows-1252") << Encoding::Windows1252 << QByteArray("\x80 5\r\n\x93ok\x94\r\n")
                                      << u"€ 5\n“ok”\n"_qs << LineEnd::CRLF;
        QTest::newRow("ISO-8859-15") << Encoding::Iso8859_15 << QByteArray("\xA4 \xBD\xE9\n") << u"€ œé\n"_qs
                                     << LineEnd::LF;
        QTest::newRow("Shift_JIS") << Encoding::ShiftJis << QByteArray("\x93\xFA\x96{\x8C\xEA\r\n\xB1")
                                   << u"日本語\nｱ"_qs << LineEnd::CRLF;
        QTest::newRow("EUC-JP") << Encoding::EucJp << QByteArray("\xC6\xFC\xCB\xDC\xB8\xEC\n") << u"日本語\n"_qs
                                << LineEnd::LF;
        QTest::newRow("GB18030") << Encoding::Gb18030 << QByteArray("\xD6\xD0\xCE\xC4\r\x81\x30\x81\x30")
                                 << u"中文\n\u0080"_qs << LineEnd::CR;
        QTest::newRow("Big5") << Encoding::Big5 << QByteArray("\xA4\xA4\xA4\xE5\r\n") << u"中文\n"_qs << LineEnd::CRLF;
        QTest::newRow("EUC-KR") << Encoding::EucKr << QByteArray("\xC7\xD1\xB1\xB9\xBE\xEE\n") << u"한국어\n"_qs
                                << LineEnd::LF;
        QTest::newRow("KOI8-R") << Encoding::Koi8R << QByteArray("\xF0\xD2\xC9\xD7\xC5\xD4\n") << u"Привет\n"_qs
                                << LineEnd::LF;
        QTest::newRow("Windows-1251") << Encoding::Windows1251 << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2\r\n")
                                      << u"Привет\n"_qs << LineEnd::CRLF;
        // The lines end with CRLF, LF, CRLF and CR. The row expects CRLF, the end of two of the
        // four lines, while the save must still write each line's own end back.
        QTest::newRow("mixed line ends") << Encoding::Windows1251 << QByteArray("\xCF\r\n\xF0\n\xE8\r\n\xE2\r")
                                         << u"П\nр\nи\nв\n"_qs << LineEnd::CRLF;
    }

    // Every encoding offered, each kind of line end: the text shown is what the encoding says, and
    // saving it unchanged, or after an edit, writes back every byte that was not touched.
    void reopenThenSaveGivesTheSameBytes()
    {
        QFETCH(Encoding, encoding);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QFETCH(LineEnd, lineEnd);
        QVERIFY(open(bytes));

        // The spy is set before the reopen, so the count covers exactly this reopen, which must
        // emit reloaded once.
        QSignalSpy reloaded(document.get(), &Document::reloaded);
        QVERIFY(document->reopenWithEncoding(encoding));
        QCOMPARE(reloaded.count(), 1);
        QCOMPARE(text(*document), shown);
        // A reopen records the user's choice; a plain load leaves chosenEncoding empty, as
        // saveWithAnEncodingThatCannotHoldTheText shows.
        QCOMPARE(document->chosenEncoding().has_value(), true);
        QCOMPARE(document->textFormat.lineEnd, lineEnd);
        // Zero kept bytes means every byte of these rows was readable in the encoding, unlike the
        // rows of bytesTheEncodingCannotReadAreKept.
        QCOMPARE(document->textFormat.keptBytes, 0);
        QVERIFY(!document->modified);
        // An unmodified document is reopened without any question.
        QVERIFY(answers.asked.isEmpty());

        QVERIFY(document->save());
        // Unchanged text must reproduce the file exactly, marks and each line's end included.
        QCOMPARE(readFile(path), bytes);

        // An edit at the end leaves the bytes before it as they were.
        type(*document, QStringLiteral("!"));
        QVERIFY(document->save());
        QVERIFY(readFile(path).startsWith(bytes));
        // Reloading reads the file with the chosen encoding again, so the appended character comes
        // back after the same text.
        QVERIFY(document->reloadFromDisk());
        QCOMPARE(text(*document), shown + QLatin1Char('!'));
    }

    // keptBytes counts the bytes the encoding could not read. The rows hold sequences cut at the
    // end, a lead byte followed by ASCII, and a stray byte after valid UTF-8.
    void bytesTheEncodingCannotReadAreKept_data()
    {
        QTest::addColumn<Encoding>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("keptBytes");

        QTest::newRow("GB18030 four-byte form cut") << Encoding::Gb18030 << QByteArray("\xD6\xD0\x81\x30") << 1;
        QTest::newRow("Shift_JIS cut after its first byte") << Encoding::ShiftJis << QByteArray("\x93\xFA\x96") << 1;
        QTest::newRow("Shift_JIS first byte before ASCII") << Encoding::ShiftJis << QByteArray("\x93\x0A") << 1;
        QTest::newRow("EUC-KR pair without a character") << Encoding::EucKr << QByteArray("\xC9\xFF\n") << 2;
        QTest::newRow("UTF-8 that is not") << Encoding::Utf8 << QByteArray("\xC3\xA9\xE9") << 1;
    }

    // The damaged-bytes notice names the encoding, and saving writes those bytes unchanged.
    void bytesTheEncodingCannotReadAreKept()
    {
        QFETCH(Encoding, encoding);
        QFETCH(QByteArray, bytes);
        QFETCH(int, keptBytes);
        // The document first holds the path with other text; the file is then rewritten behind it,
        // so the reopen reads the new bytes.
        QVERIFY(open(QByteArray("unrelated")));

        // The spy is set before the reopen, whose single notice must be the one about unreadable
        // bytes.
        QSignalSpy notices(document.get(), &Document::notice);
        QVERIFY(writeFile(path, bytes));
        QVERIFY(document->reopenWithEncoding(encoding));
        QCOMPARE(document->textFormat.keptBytes, keptBytes);
        QCOMPARE(notices.count(), 1);
        // The first emission's first argument, carried as a QVariant, holds the Notice.
        const Notice notice = notices.first().at(0).value<Notice>();
        QVERIFY2(notice.text.contains(QStringLiteral("not entirely valid %1").arg(encodingName(encoding))),
                 qPrintable(notice.text));
        QVERIFY(document->save());
        // The kept bytes are written back as they came, so the file is unchanged.
        QCOMPARE(readFile(path), bytes);
    }

    // A UTF-16 file's own U+DC00 without its pair is what stands for U+2029 in the program: read as
    // UTF-16, it would be saved as that separator. Its bytes are kept as Latin-1 instead.
    void loneStandInValueKeepsEveryByte()
    {
        // Six bytes with zeros inside, so the length is passed explicitly.
        const QByteArray bytes("a\0\x00\xDC"
                               "b\0",
                               6);
        QVERIFY(open(QByteArray("unrelated")));
        QVERIFY(writeFile(path, bytes));
        QVERIFY(document->reopenWithEncoding(Encoding::Utf16LENoBom));
        // The document reports Latin-1, not the encoding asked for.
        QCOMPARE(document->textFormat.encoding, Encoding::Latin1);
        type(*document, QStringLiteral("!"));
        QVERIFY(document->save());
        // On failure, the file's bytes are printed in hex.
        QVERIFY2(readFile(path).startsWith(bytes), readFile(path).toHex().constData());
    }

    void charactersTheEncodingCannotHoldAreRefused_data()
    {
        QTest::addColumn<Encoding>("encoding");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("told");

        QTest::newRow("Windows-1251, three of five shown")
            << Encoding::Windows1251 << u"\nsecond é line\n😀 日本 ü"_qs
            << u"Windows-1251 cannot hold 5 of the characters of this document. Choose another encoding, or "
               "change these characters: “é” (U+00E9) at line 3, column 8; “😀” (U+1F600) at line 4, column 1; "
               "“日” (U+65E5) at line 4, column 3; …"_qs;
        QTest::newRow("Latin-1, one") << Encoding::Latin1 << u"\n€"_qs
                                      << u"Latin-1 cannot hold 1 of the characters of this document. Choose "
                                         "another encoding, or change these characters: “€” (U+20AC) at line 3, "
                                         "column 1"_qs;
        QTest::newRow("Shift_JIS") << Encoding::ShiftJis << u"ok é"_qs
                                   << u"Shift_JIS cannot hold 1 of the characters of this document. Choose another "
                                      "encoding, or change these characters: “é” (U+00E9) at line 2, column 4"_qs;
    }

    // Refused with what, where and how many, before anything is written; the document keeps its
    // text, its unsaved state and its encoding.
    void charactersTheEncodingCannotHoldAreRefused()
    {
        QFETCH(Encoding, encoding);
        QFETCH(QString, typed);
        QFETCH(QString, told);
        // Both the save's message and the autosave's notice begin with this phrase.
        told.prepend(QStringLiteral("Nothing was written: "));
        // These bytes are ASCII only, so every encoding in the rows reads them and the reopen
        // succeeds before the typing.
        const QByteArray bytes("first\r\n");
        QVERIFY(open(bytes));
        QVERIFY(document->reopenWithEncoding(encoding));
        type(*document, typed);

        QSignalSpy saved(document.get(), &Document::saved);
        QVERIFY(!document->save());
        // Exactly one message, the refusal, and no other question.
        QCOMPARE(answers.asked, QStringList{QStringLiteral("unencodable ") + path});
        QCOMPARE(answers.unencodableMessage, told);
        // The file keeps its bytes, because the refusal comes before any write.
        QCOMPARE(readFile(path), bytes);
        QCOMPARE(saved.count(), 0);
        QVERIFY(document->modified);
        QCOMPARE(document->textFormat.encoding, encoding);

        // Autosave is told in the document's message bar, not a box that would come from a timer.
        QSignalSpy notices(document.get(), &Document::notice);
        document->autosave();
        // Still one entry: the autosave asked nothing, and its refusal went to the notice instead.
        QCOMPARE(answers.asked.size(), 1);
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.first().at(0).value<Notice>().text, told);
        QCOMPARE(readFile(path), bytes);
    }

    // A choice that cannot hold the text changes nothing: neither the file nor the format.
    void saveWithAnEncodingThatCannotHoldTheText()
    {
        QVERIFY(open(QByteArray("caf\xC3\xA9\n")));
        // The refused save leaves the loaded format in place: UTF-8, LF and no chosen encoding.
        QVERIFY(!document->saveWithFormat(Encoding::Koi8R, LineEnd::CRLF));
        QCOMPARE(readFile(path), QByteArray("caf\xC3\xA9\n"));
        QCOMPARE(document->textFormat.encoding, Encoding::Utf8);
        QCOMPARE(document->textFormat.lineEnd, LineEnd::LF);
        QVERIFY(!document->chosenEncoding());

        // Two bytes of mark plus six characters (c, a, f, é, CR, LF) at two bytes each give the 14
        // bytes checked; the new line end applies too.
        QVERIFY(document->saveWithFormat(Encoding::Utf16BE, LineEnd::CRLF));
        QCOMPARE(readFile(path), QByteArray("\xFE\xFF\x00\x63\x00\x61\x00\x66\x00\xE9\x00\r\x00\n", 14));
        // A successful save with a format records its encoding as the user's choice.
        QCOMPARE(document->chosenEncoding(), std::optional(Encoding::Utf16BE));
    }

    // Picking an encoding keeps each line's own end; picking a line end gives it to every line.
    void saveWithLineEnds()
    {
        QVERIFY(open(QByteArray("a\r\nb\nc\r\n")));
        // nullopt as the line end keeps each line's own end, so the mixed CRLF and LF lines come
        // back as they were.
        QVERIFY(document->saveWithFormat(Encoding::Windows1252, std::nullopt));
        QCOMPARE(readFile(path), QByteArray("a\r\nb\nc\r\n"));
        QVERIFY(document->saveWithFormat(Encoding::Windows1252, LineEnd::CR));
        QCOMPARE(readFile(path), QByteArray("a\rb\rc\r"));
        QCOMPARE(document->textFormat.lineEnd, LineEnd::CR);
        // Once every line has been given the same end, lineEnds is no longer set.
        QVERIFY(!document->textFormat.lineEnds);
    }

    // Reopening a document with unsaved changes asks first: refusing keeps everything, and
    // agreeing drops the typing.
    void reopenOfModifiedDocumentAsks()
    {
        QVERIFY(open(QByteArray("\xCF\xF0\xE8\n")));
        type(*document, QStringLiteral("typed"));

        answers.dropChanges = false;
        // The question names the file, not its full path, and the encoding. The text stays as the
        // plain load read the bytes, plus the typing.
        QVERIFY(!document->reopenWithEncoding(Encoding::Windows1251));
        QCOMPARE(answers.asked, QStringList{QStringLiteral("reopen text.txt as Windows-1251")});
        QCOMPARE(text(*document), u"Ïðè\ntyped"_qs);
        QVERIFY(document->modified);
        QVERIFY(!document->chosenEncoding());

        answers.dropChanges = true;
        // With dropChanges true, the reopen goes ahead and the typed text is gone.
        QVERIFY(document->reopenWithEncoding(Encoding::Windows1251));
        QCOMPARE(text(*document), u"При\n"_qs);
        QVERIFY(!document->modified);
    }

    // Reloads (asked for, or after a change on disk), saves and autosaves keep the user's choice; a
    // large file is reopened in the background, and a cancel leaves the document as it was.
    void theChoiceStaysWithTheDocument()
    {
        // Any file above 4 bytes now loads in the background, and this one has 7.
        DocumentLoader::backgroundAbove = 4;
        QVERIFY(writeFile(path, QByteArray("\xF0\xD2\xC9\xD7\xC5\xD4\n")));
        QCOMPARE(document->load(path, false), NVKGlobal::FileOpening::Opened);
        // The spy is set after load returns, since the background load only ends later.
        QSignalSpy ended(document.get(), &Document::loadEnded);
        QVERIFY(ended.wait());

        QVERIFY(document->reopenWithEncoding(Encoding::Koi8R));
        QVERIFY(document->loading());
        // Cancelling the background reopen leaves the format of the first load.
        document->cancelLoading();
        QCOMPARE(document->textFormat.encoding, Encoding::Latin1);

        QVERIFY(document->reopenWithEncoding(Encoding::Koi8R));
        QVERIFY(ended.wait());
        QCOMPARE(text(*document), u"Привет\n"_qs);

        type(*document, u"мир"_qs);
        // The autosave writes the appended text in KOI8-R: three bytes for three letters, after
        // the file's own bytes.
        document->autosave();
        QCOMPARE(readFile(path), QByteArray("\xF0\xD2\xC9\xD7\xC5\xD4\n\xCD\xC9\xD2"));
        // A reload asked for keeps the chosen encoding and also runs in the background.
        QVERIFY(document->reload());
        QVERIFY(ended.wait());
        QCOMPARE(text(*document), u"Привет\nмир"_qs);
        QCOMPARE(document->chosenEncoding(), std::optional(Encoding::Koi8R));
    }

    void unreadableSizeIsToldAndChangesNothing()
    {
        QVERIFY(open(QByteArray("abc")));
        // Three bytes, an odd count, cannot be split into UTF-16's two-byte units. The reopen
        // fails with a decoding failure that names the encoding, and the text and the choice stay
        // as they were.
        QVERIFY(!document->reopenWithEncoding(Encoding::Utf16LE));
        QCOMPARE(answers.asked,
                 QStringList{QStringLiteral("failure %1 UTF-16 LE").arg(int(DocumentQuestions::Failure::Decoding))});
        QCOMPARE(text(*document), QStringLiteral("abc"));
        QVERIFY(!document->chosenEncoding());
    }

    void richTextIsNotReopened()
    {
        // An HTML file is loaded as rich text, so its shown text has no tags.
        path = dir->filePath(QStringLiteral("page.html"));
        QVERIFY(open(QByteArray("<p>caf\xC3\xA9</p>")));
        // Reopening rich text is refused without any question.
        QVERIFY(!document->reopenWithEncoding(Encoding::Latin1));
        QCOMPARE(text(*document), u"café"_qs);
        QVERIFY(answers.asked.isEmpty());
    }
};

QTEST_MAIN(TestChosenEncodings)
#include "tst_chosenencodings.moc"
