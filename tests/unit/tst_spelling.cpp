// Spelling without a view: which words are looked at, which dictionaries are offered, what a
// dictionary says, the personal word list whatever its file holds, and the marks of a document
// found on the spelling thread without touching the document.
#include "spelling/dictionaries.h"
#include "spelling/personalwordlist.h"
#include "spelling/spellchecker.h"
#include "spelling/spellingmarks.h"
#include "spelling/spellingservice.h"
#include "spelling/wordfinder.h"

#include "testenv.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <sys/stat.h>

using namespace NVKGlobal;

namespace {

// Turns the spans that wordsToCheck reports into the text they cover, so the data rows can list
// the expected words as strings. For example, "Hello, world." gives spans starting at 0 and 7,
// each of length 5, hence "Hello" and "world".
QStringList wordsOf(const QString& text)
{
    QStringList words;
    for (const WordSpan& word : wordsToCheck(text))
        words.append(text.mid(word.start, word.length));
    return words;
}

// A small dictionary of our own, so that the checks do not depend on what the system has.
Dictionary makeDictionary(const QString& folder, const QString& code, const QByteArray& aff, const QByteArray& dic)
{
    // Both files are named after the code and placed in folder. The Dictionary is built in the
    // order code, .aff path, .dic path, and preferredLanguage relies on that same order when it
    // builds dictionaries by hand.
    const Dictionary dictionary{code, folder + QLatin1Char('/') + code + QStringLiteral(".aff"),
                                folder + QLatin1Char('/') + code + QStringLiteral(".dic")};
    // Both files are written before the Dictionary is returned, so a caller can load it at once.
    // The result of each write is not checked here.
    TestEnv::writeFile(dictionary.affPath, aff);
    TestEnv::writeFile(dictionary.dicPath, dic);
    return dictionary;
}

Dictionary smallEnglish(const QString& folder)
{
    // The .dic file starts with its entry count, 5, which matches the five words that follow. TRY
    // lists the characters Hunspell tries when it builds suggestions, and dictionarySays relies on
    // suggestions.
    return makeDictionary(folder, QStringLiteral("en_US"), "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz'\n",
                          "5\nhello\nworld\nwrite\ntext\ndon't\n");
}

} // namespace

// Each slot tests one part of the spelling code directly. Dictionaries and word lists live in
// QTemporaryDir folders that are removed when the slot ends.
class TestSpelling : public QObject {
    Q_OBJECT

private slots:
    // Runs TestEnv's shared set-up once, before the first slot.
    void initTestCase() { TestEnv::initTestCase(); }

    void wordsLookedAt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("plain") << "Hello, world." << QStringList{"Hello", "world"};
        QTest::newRow("apostrophe inside") << "don't l’homme" << QStringList{"don't", "l’homme"};
        QTest::newRow("hyphen separates") << "well-known" << QStringList{"well", "known"};
        // Any token that holds a digit is left out, whether letters come first ("abc123", "x2") or
        // it is all digits. Only "fine" survives.
        QTest::newRow("digits") << "abc123 x2 2024 fine" << QStringList{"fine"};
        // The whole address, from scheme to path, yields no words, but the words around it are
        // still found.
        QTest::newRow("web address") << "see https://exmple.com/pgae now" << QStringList{"see", "now"};
        QTest::newRow("www") << "at www.exmple.org" << QStringList{"at"};
        QTest::newRow("e-mail") << "mail jdoe@exmple.org soon" << QStringList{"mail", "soon"};
        // A run of 100000 letters is dropped entirely rather than checked, and the "ok" after it
        // is still found.
        QTest::newRow("huge word") << QString(100000, QLatin1Char('a')) + " ok" << QStringList{"ok"};
        QTest::newRow("no letters") << "-- ... !!" << QStringList{};
        // Letters of other scripts count as letters, so Cyrillic words are returned as well.
        QTest::newRow("other script") << "привет мир" << QStringList{"привет", "мир"};
    }
    void wordsLookedAt()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        // QStringList comparison depends on order, so the spans must come back in the order they
        // appear in the text.
        QCOMPARE(wordsOf(text), words);
    }

    // Debian links every French variant to one word list: it is offered once.
    void dictionariesFound()
    {
        // The folder ends up holding en_US, fr with three linked variants, and a de_DE that has
        // lost its .aff file.
        QTemporaryDir folder;
        smallEnglish(folder.path());
        makeDictionary(folder.path(), QStringLiteral("fr"), "SET UTF-8\n", "1\nbonjour\n");
        // Symbolic links make fr_BE, fr_FR and fr_CA name the same two files as fr, so four codes
        // point at one word list.
        for (const char* variant : {"fr_BE", "fr_FR", "fr_CA"}) {
            for (const char* ending : {".aff", ".dic"})
                QFile::link(folder.path() + "/fr" + ending, folder.path() + '/' + variant + ending);
        }
        makeDictionary(folder.path(), QStringLiteral("de_DE"), "SET UTF-8\n", "1\nhallo\n");
        QFile::remove(folder.path() + "/de_DE.aff"); // half a dictionary is none
        // The second folder does not exist, and listing it must not fail the search of the first.
        const QList<Dictionary> found = installedDictionaries({folder.path(), folder.path() + "/missing"});
        QStringList codes;
        for (const Dictionary& dictionary : found)
            codes.append(dictionary.code);
        // Two entries means en_US plus exactly one of the four French codes. The test does not fix
        // which French code is kept, and de_DE is absent because its .aff is gone.
        QCOMPARE(codes.size(), 2);
        QVERIFY(codes.contains("en_US"));
        QVERIFY(codes.filter("fr").size() == 1);
        // displayName must give the first entry more than a bare two-letter text.
        QVERIFY(found.first().displayName().size() > 2);
    }

    // The rows set out the order of choice: the exact locale name, then the same language, then
    // en_US, then the first installed, and an empty string when nothing is installed.
    void preferredLanguage_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("preferred");
        // fr_CA is installed, so it wins even though fr_FR comes before it in the list.
        QTest::newRow("same country") << QStringList{"en_US", "fr_FR", "fr_CA"} << "fr_CA"
                                      << "fr_CA";
        QTest::newRow("same language") << QStringList{"en_US", "fr_FR"} << "fr_BE"
                                       << "fr_FR";
        // With no ja dictionary, en_US is chosen ahead of de_DE, which is listed before it.
        QTest::newRow("English otherwise") << QStringList{"de_DE", "en_US", "fr_FR"} << "ja_JP"
                                           << "en_US";
        QTest::newRow("first otherwise") << QStringList{"de_DE", "fr_FR"} << "ja_JP"
                                         << "de_DE";
        QTest::newRow("none") << QStringList{} << "fr_FR"
                              << "";
    }
    void preferredLanguage()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, locale);
        QFETCH(QString, preferred);
        QList<Dictionary> dictionaries;
        // Only the code matters for the choice, so both paths are left empty.
        for (const QString& code : installed)
            dictionaries.append({code, {}, {}});
        QCOMPARE(preferredDictionary(dictionaries, QLocale(locale)), preferred);
    }

    void dictionarySays()
    {
        QTemporaryDir folder;
        QString error;
        // load returns a null result on failure and fills error, which QVERIFY2 then prints.
        const auto checker = SpellChecker::load(smallEnglish(folder.path()), &error);
        QVERIFY2(checker, qPrintable(error));
        QVERIFY(checker->isCorrect("hello"));
        // The capitalised form is accepted even though only "hello" is in the word list.
        QVERIFY(checker->isCorrect("Hello"));
        QVERIFY(checker->isCorrect("don't"));
        QVERIFY(!checker->isCorrect("helo"));
        QVERIFY(checker->suggestions("helo").contains("hello"));
        // However many near words exist, at most eight suggestions come back.
        QVERIFY(checker->suggestions("wrold").size() <= 8);
        // Nothing to say about a script the dictionary does not cover, nor about a huge word.
        QVERIFY(checker->isCorrect("привет"));
        // The timer covers both calls on a 100000-letter word, which must finish within one second
        // in total. Such a word is reported correct and gets no suggestions.
        QElapsedTimer timer;
        timer.start();
        QVERIFY(checker->isCorrect(QString(100000, QLatin1Char('x'))));
        QVERIFY(checker->suggestions(QString(100000, QLatin1Char('x'))).isEmpty());
        QVERIFY(timer.elapsed() < 1000);
        // addWord affects this checker, and this test reads no file afterwards.
        checker->addWord("Norvek");
        QVERIFY(checker->isCorrect("Norvek"));
    }

    void dictionariesInOtherEncodings()
    {
        QTemporaryDir folder;
        // The .aff declares ISO8859-1 and the .dic entry is stored as Latin-1 bytes. Words given
        // as QString must therefore be converted before the lookup, and suggestions converted
        // back.
        const auto latin = SpellChecker::load(
            makeDictionary(folder.path(), "fr_XX", "SET ISO8859-1\nTRY esianrtolcdugmphbyfvkwzé\n", "1\ncaf\xe9\n"));
        QVERIFY(latin);
        QVERIFY(latin->isCorrect(QString::fromUtf8("café")));
        QVERIFY(!latin->isCorrect(QString::fromUtf8("cafè")));
        QVERIFY(latin->suggestions(QString::fromUtf8("cafè")).contains(QString::fromUtf8("café")));
        // A letter Latin-1 cannot hold is not this dictionary's to judge.
        QVERIFY(latin->isCorrect(QString::fromUtf8("cafœ")));

        QString error;
        // An encoding name the SET line cannot be matched to makes load fail and fills error.
        QVERIFY(!SpellChecker::load(makeDictionary(folder.path(), "xx", "SET NO-SUCH-CODEC\n", "1\nx\n"), &error));
        QVERIFY(!error.isEmpty());
        // Paths that do not exist also make load fail. error is not checked again here.
        QVERIFY(!SpellChecker::load({"gone", folder.path() + "/gone.aff", folder.path() + "/gone.dic"}, &error));
    }

    // Whatever the file holds, the list reads what can be words, quickly, and never blocks.
    void personalWordList_data()
    {
        // kind decides what sits at the path before the list reads it.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("words") << "words" << QStringList{"Norvek", "Qt"};
        QTest::newRow("damaged") << "damaged" << QStringList{"good"};
        QTest::newRow("huge") << "huge" << QStringList{"first"};
        // Opening a FIFO for reading with no writer waits under POSIX. This row expects an empty
        // list within the time limit instead.
        QTest::newRow("fifo") << "fifo" << QStringList{};
        QTest::newRow("folder") << "folder" << QStringList{};
        QTest::newRow("missing") << "missing" << QStringList{};
    }
    void personalWordList()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, words);
        QTemporaryDir folder;
        const QString path = folder.path() + "/words.txt";
        // The file has a CRLF ending, a blank line and a repeated word. The expected list is
        // "Norvek" once and then "Qt", so line endings are trimmed, blank lines dropped and
        // duplicates kept once.
        if (kind == "words")
            TestEnv::writeFile(path, "Norvek\r\n\nQt\nNorvek\n");
        else if (kind == "damaged")
            TestEnv::writeFile(path, QByteArray::fromHex("0102") + QByteArray("bin\0ary\n", 8) + "two words\n" +
                                         QByteArray(500, 'a') + "\ngood\n\xff\xfe\n");
        else if (kind == "huge") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("first\n");
            // The file grows to 8 GiB (8 << 30 bytes) after "first\n". The list must stop reading
            // early and still keep "first".
            file.resize(qint64(8) << 30); // sparse: takes no room
        } else if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "folder")
            QVERIFY(QDir(folder.path()).mkdir("words.txt"));
        QElapsedTimer timer;
        timer.start();
        // Construction alone reads the file, and the timer bounds it at 2 seconds for every kind.
        PersonalWordList list(path);
        QVERIFY(timer.elapsed() < 2000);
        QCOMPARE(list.words(), words);
    }

    void personalWordKeptPrivately()
    {
        QTemporaryDir folder;
        const QString path = folder.path() + "/words.txt";
        {
            // The list lives in its own scope, so it is destroyed before the file is read back.
            // Either way, the file must then hold exactly the accepted word.
            PersonalWordList list(path);
            QVERIFY(list.add("Norvek"));
            // add returns false for a word with a space and for an empty string, and neither
            // reaches the file.
            QVERIFY(!list.add("two words"));
            QVERIFY(!list.add(QString()));
        }
        QCOMPARE(TestEnv::readFile(path), QByteArray("Norvek\n"));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        // Only the permission bits are compared: the file must be readable and writable by its
        // owner alone.
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
        // A new list reading the same file finds the word again.
        QCOMPARE(PersonalWordList(path).words(), QStringList{"Norvek"});
    }

    // The marks come from the spelling thread and never change the document.
    void documentMarks()
    {
        QTemporaryDir folder;
        // The service gets one dictionary and a personal word list path inside the temporary
        // folder.
        SpellingService service({smallEnglish(folder.path())}, folder.path() + "/words.txt");
        QTextDocument document;
        document.setPlainText("hello wrold\nwrite text");
        // The document is marked unmodified and its HTML is kept, so the end of the test can show
        // that marking left no trace.
        document.setModified(false);
        const QString html = document.toHtml();
        SpellingMarks marks(&document, &service);
        QSignalSpy changed(&marks, &SpellingMarks::changed);
        marks.setLanguage("en_US");
        // Maps a block's misspelt spans back to their text, the same way wordsOf does.
        const auto marksOf = [&](int number) {
            const QTextBlock block = document.findBlockByNumber(number);
            QStringList words;
            for (const WordSpan& word : marks.misspelt(block))
                words.append(block.text().mid(word.start, word.length));
            return words;
        };
        // QTRY_COMPARE is used because checking runs on another thread, and the marks only appear
        // after it reports.
        QTRY_COMPARE(marksOf(0), QStringList{"wrold"});
        QTRY_COMPARE(marksOf(1), QStringList{});

        // An edited paragraph is checked again; its old marks are not shown meanwhile.
        QTextCursor cursor(document.findBlockByNumber(1));
        cursor.insertText("mispeled ");
        // Right after the edit the block shows no marks, so stale spans are never drawn against
        // text that has shifted.
        QCOMPARE(marksOf(1), QStringList{});
        QTRY_COMPARE(marksOf(1), QStringList{"mispeled"});
        // Block 0 was not edited, and it keeps or regains its mark.
        QTRY_COMPARE(marksOf(0), QStringList{"wrold"});

        // ignore hides the word at once; the plain QCOMPARE does not wait for the thread.
        marks.ignore("wrold");
        QCOMPARE(marksOf(0), QStringList{});
        // addToPersonalList writes the word to words.txt, and the marked block is then rechecked
        // without it.
        QVERIFY(service.addToPersonalList("mispeled"));
        QTRY_COMPARE(marksOf(1), QStringList{});
        QCOMPARE(PersonalWordList(folder.path() + "/words.txt").words(), QStringList{"mispeled"});

        // An empty language turns marking off at once.
        marks.setLanguage(QString());
        QCOMPARE(marksOf(0), QStringList{});
        // A single undo must remove only "mispeled ". It also leaves the text and HTML exactly as
        // they were at the start, which holds only if marking added no undo steps or format
        // changes.
        cursor.insertText(""); // nothing else happened to the document
        document.undo();
        QCOMPARE(document.toPlainText(), QString("hello wrold\nwrite text"));
        QCOMPARE(document.toHtml(), html);
    }

    void unknownLanguageMarksNothing()
    {
        QTemporaryDir folder;
        // The service has no dictionaries at all.
        SpellingService service({}, folder.path() + "/words.txt");
        QTextDocument document;
        document.setPlainText("wrold");
        SpellingMarks marks(&document, &service);
        marks.setLanguage("xx_XX");
        // A fixed 50 ms wait gives any background work a chance to run before the test checks that
        // nothing was marked.
        QTest::qWait(50);
        QVERIFY(marks.misspelt(document.firstBlock()).isEmpty());
        // checker returns null for a code that no dictionary provides.
        QVERIFY(service.checker("xx_XX") == nullptr);
    }
};

QTEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
