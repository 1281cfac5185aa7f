#include "document/documentformat.h"
#include "search/occurrences.h"
#include "search/searchmodel.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <memory>

namespace {

const QString tableDocument = QStringLiteral("<p>one</p><p>two</p><table><tr><td>a1</td><td>b1</td></tr>"
                                             "<tr><td>a2</td><td>b2</td></tr></table><p>end</p>");

// "ROWSxCOLUMNS" of the document's first table, or "none".
QString tableShape(const QTextDocument& document)
{
    const auto frames = document.rootFrame()->childFrames();
    auto* table = frames.isEmpty() ? nullptr : qobject_cast<QTextTable*>(frames.first());
    return table ? QStringLiteral("%1x%2").arg(table->rows()).arg(table->columns()) : QStringLiteral("none");
}

// Options written as letters: "c" match case, "w" whole words, "r" regular expression.
SearchOptions optionsFrom(const QString& letters)
{
    SearchOptions options;
    options.matchCase = letters.contains(u'c');
    options.wholeWords = letters.contains(u'w');
    options.regularExpression = letters.contains(u'r');
    return options;
}

// A document holding a text, and the model that searches it.
struct Searched {
    QTextDocument document;
    std::unique_ptr<SearchModel> model;

    explicit Searched(const QString& text, bool rich = false)
    {
        if (rich)
            document.setHtml(text);
        else
            document.setPlainText(text);
        model = std::make_unique<SearchModel>(&document);
    }
    // Every occurrence as "start:length".
    QStringList spans() const
    {
        QStringList all;
        for (std::uint32_t i = 0; i < model->count(); ++i)
            all << QStringLiteral("%1:%2").arg(model->occurrence(i).start).arg(model->occurrence(i).length);
        return all;
    }
    // "current/count", as the window's counter reads.
    QString counter() const { return QStringLiteral("%1/%2").arg(model->current()).arg(model->count()); }
};

} // namespace

class TestSearchModel : public QObject {
    Q_OBJECT

private slots:
    // Every option, alone and together, over texts that tell them apart; "^", "a*" and "\b" match
    // the empty string and end all the same. The occurrence at or after a position becomes
    // current, the last one when none is.
    void finds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("options");
        QTest::addColumn<int>("from");
        QTest::addColumn<QStringList>("spans"); // "start:length" of each occurrence
        QTest::addColumn<int>("current");
        auto row = [](const char* name, const QString& text, const QString& term, const QString& options, int from,
                      const QStringList& spans,
                      int current) { QTest::newRow(name) << text << term << options << from << spans << current; };
        const QString three = QStringLiteral("ab x ab x ab");

        row("overlapping", "aaa", "aa", "", 0, {"0:2", "1:2"}, 1);
        row("any case", "word Word", "Word", "", 0, {"0:4", "5:4"}, 1);
        row("exact case", "word Word", "Word", "c", 0, {"5:4"}, 1);
        row("accented any case", "\u00E9t\u00E9 \u00C9T\u00C9", "\u00E9t\u00E9", "", 0, {"0:3", "4:3"}, 1);
        row("across a line end", "cat\ndog cat", "t\nd", "", 0, {"2:3"}, 1);
        row("absent", "word Word", "xyz", "", 0, {}, 0);
        row("longer than the text", "ab", "abc", "", 0, {}, 0);
        row("at the position", three, "ab", "", 5, {"0:2", "5:2", "10:2"}, 2);
        row("after the position", three, "ab", "", 3, {"0:2", "5:2", "10:2"}, 2);
        row("after the last one", three, "ab", "", 11, {"0:2", "5:2", "10:2"}, 3);
        // The document holds a non-breaking space and a paragraph break where its plain text, and
        // so a term taken from a selection, reads a space and a line end.
        row("non-breaking space", "a\u00A0b a b", "a\u00A0b", "", 0, {"0:3", "4:3"}, 1);
        row("paragraph break", "one\ntwo one\ntwo", "one\u2029two", "", 0, {"0:7", "8:7"}, 1);

        row("whole words", "cat cats cat_ scat cat.", "cat", "w", 0, {"0:3", "19:3"}, 1);
        row("whole words, any case", "Cat cAT cats", "cat", "w", 0, {"0:3", "4:3"}, 1);
        row("whole words, exact case", "Cat cat cats", "cat", "cw", 0, {"4:3"}, 1);
        row("whole words, accented", "\u00E9t\u00E9 \u00E9t\u00E9s \u00C9T\u00C9", "\u00E9t\u00E9", "w", 0,
            {"0:3", "9:3"}, 1);
        // A term that begins with a sign cuts no word where it begins.
        row("whole words, term begins with a sign", "a-b x-bc", "-b", "w", 0, {"1:2"}, 1);
        row("whole words, combining mark", "cafe\u0301 cafe", "cafe", "w", 0, {"6:4"}, 1);
        row("expression", "a1 b22 c333", "\\d+", "r", 0, {"1:1", "4:2", "8:3"}, 1);
        row("expression, any case", "Word word", "w\\w+", "r", 0, {"0:4", "5:4"}, 1);
        row("expression, exact case", "Word word", "w\\w+", "rc", 0, {"5:4"}, 1);
        row("expression, whole words", "cat cats", "cat", "rw", 0, {"0:3"}, 1);
        // The first alternative is not a whole word here; the second is.
        row("expression, whole words, alternatives", "abc ab", "ab|abc", "rw", 0, {"0:3", "4:2"}, 1);
        row("expression, an open \\Q, whole words", "a+b a+bc", "\\Qa+b", "rw", 0, {"0:3"}, 1);
        row("expression across lines", "ab\ncd", "b\\nc", "r", 0, {"1:3"}, 1);
        // As in Perl, the empty line after a last line break is no line of its own.
        row("line starts", "one\ntwo\n", "^", "r", 0, {"0:0", "4:0"}, 1);
        row("line ends", "one\ntwo", "$", "r", 0, {"3:0", "7:0"}, 1);
        row("star", "baab", "a*", "r", 0, {"0:0", "1:2", "3:0", "4:0"}, 1);
        row("word edges", "ab cd", "\\b", "r", 0, {"0:0", "2:0", "3:0", "5:0"}, 1);
        // An empty match never stops between the two halves of a surrogate pair.
        row("empty matches around a surrogate pair", "\U00010400x", "x*", "r", 0, {"0:0", "2:1", "3:0"}, 1);
        row("empty document", "", "^", "r", 0, {"0:0"}, 1);
    }
    void finds()
    {
        QFETCH(QString, text);
        QFETCH(QString, term);
        QFETCH(QString, options);
        QFETCH(int, from);
        Searched s(text);
        QVERIFY(s.model->find(term, optionsFrom(options), from));
        QTEST(s.spans(), "spans");
        QTEST(int(s.model->current()), "current");
    }

    // An expression that does not compile says why and matches nothing; taken as plain text, the
    // same term is found.
    void invalidExpression_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("error");
        QTest::newRow("open group") << "(ab"
                                    << "Invalid expression: missing closing parenthesis (at character 4)";
        QTest::newRow("bad class") << "a[z-a]"
                                   << "Invalid expression: range out of order in character class (at character 5)";
        QTest::newRow("nothing to repeat") << "*ab"
                                           << "Invalid expression: quantifier does not follow a repeatable item (at "
                                              "character 1)";
    }
    void invalidExpression()
    {
        QFETCH(QString, term);
        Searched s(QStringLiteral("ab (ab) a[z-a] *ab"));
        QVERIFY(!s.model->find(term, optionsFrom(QStringLiteral("r")), 0));
        QCOMPARE(s.counter(), QStringLiteral("0/0"));
        QTEST(s.model->pattern().errorString(), "error");

        QVERIFY(s.model->find(term, SearchOptions(), 0));
        QCOMPARE(s.counter(), QStringLiteral("1/1"));
        QCOMPARE(s.model->pattern().errorString(), QString());
    }

    // Steps forwards ("+") and backwards ("-"), wrapping around at either end: each step's
    // current number, "w" where it wrapped.
    void steps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("visits");
        QTest::newRow("both ways") << "ab x ab x ab"
                                   << "ab"
                                   << "--++++"
                                   << "3w 2 3 1w 2 3";
        QTest::newRow("single occurrence") << "one two three"
                                           << "two"
                                           << "+-+"
                                           << "1w 1w 1w";
    }
    void steps()
    {
        QFETCH(QString, text);
        QFETCH(QString, term);
        QFETCH(QString, moves);
        Searched s(text);
        QVERIFY(s.model->find(term, SearchOptions(), 0));
        QCOMPARE(s.model->current(), 1u);
        QStringList visits;
        for (const QChar move : moves) {
            const bool wrapped = s.model->step(move == u'+');
            visits << QString::number(s.model->current()) + (wrapped ? QStringLiteral("w") : QString());
        }
        QTEST(visits.join(u' '), "visits");
    }

    // Replace all in every mode, with the replacement's escapes, as one undo step; the term is
    // found again in the new text, from where the current occurrence's replacement begins.
    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("options");
        QTest::addColumn<int>("current"); // before
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("replaced");
        QTest::addColumn<QString>("counter"); // after
        auto row = [](const char* name, const QString& text, const QString& term, const QString& options, int current,
                      const QString& replacement, const QString& result, int replaced, const QString& counter) {
            QTest::newRow(name) << text << term << options << current << replacement << result << replaced << counter;
        };
        row("two words", "cat cat", "cat", "", 1, "dog", "dog dog", 2, "0/0");
        // Overlapping occurrences: the first one wins, the inserted text is never replaced.
        row("overlapping", "aaa", "aa", "", 2, "b", "ba", 1, "0/0");
        row("overlapping, longer", "aaaaa", "aa", "", 1, "x", "xxa", 2, "0/0");
        row("any case", "Cat cAT cat", "cat", "", 1, "x", "x x x", 3, "0/0");
        row("exact case", "Cat cAT cat", "cat", "c", 1, "x", "Cat cAT x", 1, "0/0");
        row("delete", "ab-ab-", "ab", "", 2, "", "--", 2, "0/0");
        // The replacement holds the term: no endless loop, and the current occurrence stays.
        row("replacement holds the term", "cat cat cat", "cat", "", 2, "cats", "cats cats cats", 3, "2/3");
        row("replacement holds the term twice", "aaaa", "aa", "", 1, "aaa", "aaaaaa", 2, "1/5");
        row("last current, longer", "cat cat cat", "cat", "", 3, "catxxxxx", "catxxxxx catxxxxx catxxxxx", 3, "3/3");
        row("whole words", "cat cats cat", "cat", "w", 1, "dog", "dog cats dog", 2, "0/0");
        row("whole words, exact case", "Cat cat cats", "cat", "cw", 1, "dog", "Cat dog cats", 1, "0/0");
        // A plain replacement is taken as it is, backslashes included.
        row("plain replacement keeps backslashes", "a1 a2", "a", "", 1, "\\1\\\\", "\\1\\\\1 \\1\\\\2", 2, "0/0");
        row("groups swapped", "John Smith, Ada Lovelace", "(\\w+) (\\w+)", "r", 1, "\\2 \\1",
            "Smith John, Lovelace Ada", 2, "1/2");
        row("whole match and a backslash", "a1 b2", "\\d", "r", 1, "[\\0]\\\\", "a[1]\\ b[2]\\", 2, "1/2");
        row("a backslash before a digit", "a1", "\\d", "r", 1, "\\\\1", "a\\1", 1, "1/1");
        row("line break and tab", "a,b;c", "[,;]", "r", 1, "\\n\\t", "a\n\tb\n\tc", 2, "0/0");
        row("other escapes stay", "x y", "x", "r", 1, "\\q\\", "\\q\\ y", 1, "0/0");
        row("group that took no part", "ab", "(x)?a", "r", 1, "[\\1]", "[]b", 1, "0/0");
        row("any case keeps the text's case", "Cat cAt", "c(a)t", "r", 1, "<\\1>", "<a> <A>", 2, "0/0");
        row("line starts", "one\ntwo", "^", "r", 1, "> ", "> one\n> two", 2, "1/2");
        row("star", "baab", "a*", "r", 1, "-", "-b--b-", 4, "1/7");
        row("delete by expression", "a  b   c", " +", "r", 1, "", "abc", 2, "0/0");
    }
    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, term);
        QFETCH(QString, options);
        QFETCH(int, current);
        QFETCH(QString, replacement);
        Searched s(text);
        QVERIFY(s.model->find(term, optionsFrom(options), 0));
        s.model->setCurrent(std::uint32_t(current));
        QTEST(s.model->replaceAll(replacement).count, "replaced");
        QTEST(s.document.toPlainText(), "result");
        QTEST(s.counter(), "counter");

        // One undo step brings the text back whole.
        s.document.undo();
        QCOMPARE(s.document.toPlainText(), text);
        QVERIFY(!s.document.isUndoAvailable());
    }

    // Where the editor's cursor goes after replace all: where the current occurrence's replacement
    // begins, or the last replacement before it when it was left alone.
    void cursorAfterReplaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<int>("position");
        QTest::newRow("first") << "cat cat cat"
                               << "cat" << 1 << "x" << 0;
        QTest::newRow("last, shorter") << "cat cat cat"
                                       << "cat" << 3 << "x" << 4;
        QTest::newRow("last, longer") << "cat cat cat"
                                      << "cat" << 3 << "catxx" << 12;
        // The second "aa" overlaps the first, which took its place.
        QTest::newRow("overlapped") << "aaa"
                                    << "aa" << 2 << "b" << 0;
    }
    void cursorAfterReplaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, term);
        QFETCH(int, current);
        QFETCH(QString, replacement);
        Searched s(text);
        QVERIFY(s.model->find(term, SearchOptions(), 0));
        s.model->setCurrent(std::uint32_t(current));
        QTEST(s.model->replaceAll(replacement).cursorPosition, "position");
    }

    // A replacement that names a group the expression lacks is refused before anything is replaced.
    void replacementError_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("error");
        const QString lacks = QStringLiteral("The replacement refers to group 2, which the expression does not have");
        QTest::newRow("group the expression lacks") << "(a)b"
                                                    << "r"
                                                    << "\\2" << lacks;
        QTest::newRow("group it has") << "(a)b"
                                      << "r"
                                      << "\\1" << QString();
        QTest::newRow("escaped backslash") << "(a)b"
                                           << "r"
                                           << "\\\\2" << QString();
        QTest::newRow("plain term") << "(a)b"
                                    << ""
                                    << "\\2" << QString();
    }
    void replacementError()
    {
        QFETCH(QString, term);
        QFETCH(QString, options);
        QFETCH(QString, replacement);
        QTEST(SearchPattern(term, optionsFrom(options)).replacementError(replacement), "error");
    }

    // Occurrences whose replacement would remove table cells or a frame's edge are left alone, by
    // replace all and by replace one.
    void tablesStayWhole_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("plainRun");
        QTest::newRow("across two cells") << "1\nb" << false;
        QTest::newRow("into the table") << "two\na1" << false;
        QTest::newRow("within a cell") << "a1" << true;
        QTest::newRow("across paragraphs") << "one\ntwo" << true;
    }
    void tablesStayWhole()
    {
        QFETCH(QString, term);
        QFETCH(bool, plainRun);
        Searched s(tableDocument, true);
        const QString before = s.document.toPlainText();
        QVERIFY(s.model->find(term, SearchOptions(), 0));
        QCOMPARE(s.counter(), QStringLiteral("1/1"));
        const Occurrence occurrence = s.model->occurrence(0);
        QTextCursor selection(&s.document);
        selection.setPosition(int(occurrence.start));
        selection.setPosition(int(occurrence.start + occurrence.length), QTextCursor::KeepAnchor);
        QCOMPARE(s.model->isPlainRun(selection, occurrence), plainRun);

        const SearchModel::Replaced replaced = s.model->replaceAll(QStringLiteral("X"));
        QCOMPARE(replaced.count, plainRun ? 1 : 0);
        QCOMPARE(replaced.skipped, plainRun ? 0 : 1);
        QCOMPARE(s.document.toPlainText(), plainRun ? QString(before).replace(term, QStringLiteral("X")) : before);
        QCOMPARE(s.counter(), plainRun ? QStringLiteral("0/0") : QStringLiteral("1/1"));
        QCOMPARE(tableShape(s.document), QStringLiteral("2x2"));
        QCOMPARE(s.document.isUndoAvailable(), plainRun);
    }

    // Replacements in a rich document keep the formatting around them and never merge table cells.
    void richDocument()
    {
        Searched s(tableDocument, true);
        QVERIFY(s.model->find(QStringLiteral("[a-z]\\d"), optionsFrom(QStringLiteral("r")), 0));
        QCOMPARE(s.counter(), QStringLiteral("1/4"));
        QCOMPARE(s.model->replaceAll(QStringLiteral("<\\0>")).count, 4);
        QCOMPARE(tableShape(s.document), QStringLiteral("2x2"));
        QVERIFY(s.document.toPlainText().contains(QStringLiteral("<a1>\n<b1>\n<a2>\n<b2>")));

        QVERIFY(s.model->find(QStringLiteral(">\\n<"), optionsFrom(QStringLiteral("r")), 0));
        QCOMPARE(s.counter(), QStringLiteral("1/3"));
        const SearchModel::Replaced none = s.model->replaceAll(QString());
        QCOMPARE(none.count, 0);
        QCOMPARE(none.skipped, 3);
        QCOMPARE(tableShape(s.document), QStringLiteral("2x2"));

        for (const QString& options : {QString(), QStringLiteral("r")}) {
            Searched bold(QStringLiteral("<p><b>cat</b> cat</p>"), true);
            const bool expression = !options.isEmpty();
            QVERIFY(bold.model->find(expression ? QStringLiteral("c(a)t") : QStringLiteral("cat"), optionsFrom(options),
                                     0));
            QCOMPARE(bold.model->replaceAll(expression ? QStringLiteral("\\1\\1") : QStringLiteral("dog")).count, 2);
            QCOMPARE(bold.document.toPlainText(), expression ? QStringLiteral("aa aa") : QStringLiteral("dog dog"));
            QTextCursor cursor(&bold.document);
            cursor.setPosition(1);
            QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
            cursor.setPosition(expression ? 4 : 6);
            QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Normal));
        }
    }

    // After replace all the model looks for the term only around the replacements: it must know
    // the occurrences a search of the whole new text finds, those the replacements made, joined or
    // turned into whole words included.
    void occurrencesAfterReplaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("rich");
        auto row = [](const char* name, const QString& text, const QString& term, const QString& options,
                      const QString& replacement,
                      bool rich) { QTest::newRow(name) << text << term << options << replacement << rich; };
        row("replacement and the next character", "abb xab", "ab", "", "a", false);
        row("starting well before the replacement", "abcabcd", "abcd", "", "d", false);
        row("deleting joins the neighbours", "aabb ab", "ab", "", "", false);
        row("any case, term inside the replacement", "Cat cat\ncAT", "cat", "", "CATcat", false);
        row("exact case", "Cat cat cAT cat", "cat", "c", "xcatCat", false);
        row("whole words made by the replacement", "a ab a", "a", "w", "b a", false);
        row("whole words unmade by the replacement", "x y x", "x", "w", "xz", false);
        row("whole words next to a pair", "\U0001D400x x", "x", "w", "-x", false);
        row("overlapping", "aaaaa", "aa", "", "a", false);
        row("line breaks", "one two\ntwo one", "two", "", "t\nwo", false);
        row("occurrences in a table stay", "<p>ab ab</p><table><tr><td>ab</td></tr></table><p>ab</p>", "ab", "", "b",
            true);
    }
    void occurrencesAfterReplaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, term);
        QFETCH(QString, options);
        QFETCH(QString, replacement);
        QFETCH(bool, rich);
        Searched s(text, rich);
        QVERIFY(s.model->find(term, optionsFrom(options), 0));
        QVERIFY(s.model->replaceAll(replacement).count > 0);

        SearchModel fresh(&s.document);
        QVERIFY(fresh.find(term, optionsFrom(options), 0));
        QStringList expected;
        for (std::uint32_t i = 0; i < fresh.count(); ++i)
            expected << QStringLiteral("%1:%2").arg(fresh.occurrence(i).start).arg(fresh.occurrence(i).length);
        QCOMPARE(s.spans(), expected);
    }

    // Typed a letter at a time and taken back a letter at a time, a term finds at each step what a
    // fresh search for it finds, whatever the options.
    void typingATermFurtherAndBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("options");
        const QString mixed = QStringLiteral("Water waTER wa water\nwaterwater WAT \u00C9t\u00E9 \u00E9T\u00C9");
        QTest::newRow("any case") << mixed << QStringLiteral("water") << QString();
        QTest::newRow("exact case") << mixed << QStringLiteral("water") << QStringLiteral("c");
        QTest::newRow("whole words") << mixed << QStringLiteral("water") << QStringLiteral("w");
        QTest::newRow("expression") << mixed << QStringLiteral("wat.r") << QStringLiteral("r");
        QTest::newRow("accents") << mixed << QStringLiteral("\u00C9t\u00E9") << QString();
        QTest::newRow("overlapping") << QStringLiteral("aaaaAAaa") << QStringLiteral("aaaa") << QString();
        // Deseret capital and small long I fold as characters, outside the basic plane.
        QTest::newRow("surrogate pairs") << QStringLiteral("x\U00010400y \U00010428Y \U00010400z")
                                         << QStringLiteral("\U00010428y") << QString();
    }
    void typingATermFurtherAndBack()
    {
        QFETCH(QString, text);
        QFETCH(QString, term);
        QFETCH(QString, options);
        Searched s(text);
        QStringList typed;
        for (qsizetype length = 1; length <= term.size(); ++length)
            if (!term.at(length - 1).isHighSurrogate())
                typed << term.left(length);
        for (qsizetype i = typed.size() - 2; i >= 0; --i)
            typed << typed.at(i);
        for (const QString& step : std::as_const(typed)) {
            s.model->find(step, optionsFrom(options), 0);
            Searched fresh(text);
            fresh.model->find(step, optionsFrom(options), 0);
            QVERIFY2(s.spans() == fresh.spans(), qPrintable(step));
        }
    }

    // Replace all in steps, as the window makes it: each step makes one replacement at least, and
    // all of them are one undo step; cancelled after some steps, the text is as it was, with
    // nothing to undo or redo.
    void replaceAllInSteps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("options");
        QTest::addColumn<int>("cancelAfter"); // steps made before cancelling; -1: never
        QTest::addColumn<QString>("result");
        const QString cats = QStringLiteral("cat cat\ncat\n\ncat");
        QTest::newRow("all steps") << cats << QString() << -1 << QStringLiteral("dog dog\ndog\n\ndog");
        QTest::newRow("expression") << cats << QStringLiteral("r") << -1 << QStringLiteral("dog dog\ndog\n\ndog");
        QTest::newRow("cancelled after one") << cats << QString() << 1 << cats;
        QTest::newRow("cancelled after three") << cats << QString() << 3 << cats;
    }
    void replaceAllInSteps()
    {
        QFETCH(QString, text);
        QFETCH(QString, options);
        QFETCH(int, cancelAfter);
        Searched s(text);
        QVERIFY(s.model->find(QStringLiteral("cat"), optionsFrom(options), 0));
        QCOMPARE(s.model->startReplaceAll(QStringLiteral("dog")), 4);
        int steps = 0;
        bool done = false;
        while (!done && steps != cancelAfter) {
            done = s.model->replaceSome(QDeadlineTimer(0));
            QCOMPARE(s.model->replacementsMade(), ++steps);
        }
        if (done) {
            QCOMPARE(s.model->finishReplaceAll().count, 4);
            QCOMPARE(s.counter(), QStringLiteral("0/0"));
        } else {
            s.model->cancelReplaceAll();
            QCOMPARE(s.counter(), QStringLiteral("1/4"));
        }
        QTEST(s.document.toPlainText(), "result");
        QCOMPARE(s.document.isUndoAvailable(), done);
        QVERIFY(!s.document.isRedoAvailable());
        if (done) { // one undo takes back every step
            s.document.undo();
            QCOMPARE(s.document.toPlainText(), text);
            QVERIFY(!s.document.isUndoAvailable());
        }
    }

    // An expression that makes PCRE2 give up (its match limit) on a line: the search goes on after
    // it and finds the matches beyond, and says on which line it gave up.
    void expressionTooComplex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QStringList>("spans");
        QTest::addColumn<int>("gaveUpAtLine");
        QString as;
        for (int i = 0; i < 1000; ++i)
            as += QString(28, u'a') + u'\n';
        const int last = int(as.size());
        QTest::newRow("match after") << as + QStringLiteral("ab") << QStringLiteral("(a+)+b")
                                     << QStringList{QStringLiteral("%1:2").arg(last)} << 1;
        QTest::newRow("matches before and after")
            << QStringLiteral("ab\n") + as + QStringLiteral("ab") << QStringLiteral("(a+)+b")
            << QStringList{QStringLiteral("0:2"), QStringLiteral("%1:2").arg(last + 3)} << 2;
        QTest::newRow("no match left") << as + QStringLiteral("b") << QStringLiteral("(a+)+c") << QStringList() << 0;
        QTest::newRow("empty matches kept once")
            << QStringLiteral("x\n") + as + QStringLiteral("ab") << QStringLiteral("^(?=x)|(a+)+b")
            << QStringList{QStringLiteral("0:0"), QStringLiteral("%1:2").arg(last + 2)} << 1;
    }
    void expressionTooComplex()
    {
        QFETCH(QString, text);
        QFETCH(QString, term);
        Searched s(text);
        QVERIFY(s.model->find(term, optionsFrom(QStringLiteral("r")), 0));
        QTEST(s.spans(), "spans");
        QTEST(s.model->gaveUpAtLine(), "gaveUpAtLine");
        QFETCH(QStringList, spans);
        const SearchModel::Replaced replaced = s.model->replaceAll(QStringLiteral("<\\0>"));
        QCOMPARE(replaced.count, int(spans.size()));
        if (!spans.isEmpty())
            QVERIFY(s.document.toPlainText().endsWith(QStringLiteral("<ab>")));
    }

    // Searching a document of a few megabytes stays quick: the first term long enough scans the
    // text once, linearly; each further letter is looked for only where the term so far was found,
    // a letter taken back finds again what was, and stepping scans nothing.
    void largeDocumentIsScannedOnce()
    {
        QString text;
        const QString line = QStringLiteral("The quick brown fox jumps over the lazy dog, 0123456789.\n");
        while (text.size() < 4 * 1024 * 1024)
            text += line;
        Searched s(text);

        QElapsedTimer timer;
        timer.start();
        const std::uint64_t workBefore = occurrenceSearchWork();
        for (const char* term : {"LA", "LAZ", "LAZY", "LAZ", "LAZY"})
            QVERIFY(s.model->find(QLatin1String(term), SearchOptions(), 0));
        const std::uint64_t typingWork = occurrenceSearchWork() - workBefore;
        for (int i = 0; i < 20; ++i)
            s.model->step(true);
        s.model->step(false);
        const qint64 elapsed = timer.elapsed();
        const int lines = int(text.size() / line.size());
        QCOMPARE(s.counter(), QStringLiteral("%1/%2").arg(20).arg(lines));
        qInfo("Typing a 4-letter term in %lld characters and 21 steps: %lld ms", qint64(text.size()), elapsed);
        // Linear: at most twice the text and the term for the scan; a search that compared the term
        // again at each position, or scanned again at each key or step, would go far beyond.
        const auto scanBound = std::uint64_t(2 * (text.size() + 4));
        QVERIFY2(typingWork >= std::uint64_t(text.size()) && typingWork <= scanBound,
                 qPrintable(QString::number(typingWork)));
        QCOMPARE(occurrenceSearchWork() - workBefore, typingWork);
    }
};

QTEST_MAIN(TestSearchModel)
#include "tst_searchmodel.moc"
