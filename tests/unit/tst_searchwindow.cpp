#include "dialoganswerer.h"
#include "dialogs/occurrences.h"
#include "dialogs/searchwindow.h"
#include "editor/editor.h"
#include "mainwindow/mainwindow.h"
#include "settings/extrasettings.h"
#include "testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextCursor>
#include <QTextTable>
#include <QToolButton>

#include <memory>

const QString tableDocument = QStringLiteral("<p>one</p><p>two</p><table><tr><td>a1</td><td>b1</td></tr>"
                                             "<tr><td>a2</td><td>b2</td></tr></table><p>end</p>");

// "ROWSxCOLUMNS" of the document's first table, or "none".
QString tableShape(const QTextEdit& editor)
{
    const auto frames = editor.document()->rootFrame()->childFrames();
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

// An editor holding a text with a selection, and a search window opened on it.
struct Session {
    Editor editor{nullptr, QFont(), 40};
    std::unique_ptr<SearchWindow> window;

    explicit Session(const QString& text, int anchor = 0, int position = -1, bool rich = false)
    {
        if (rich)
            editor.setHtml(text);
        else
            editor.setPlainText(text);
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position < 0 ? anchor : position, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
        window = std::make_unique<SearchWindow>(&editor, nullptr);
        window->show();
    }

    template <class T> T* child(const char* name) const
    {
        T* widget = window->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    QLineEdit* searchEdit() const { return child<QLineEdit>("searchEdit"); }
    QLineEdit* replaceEdit() const { return child<QLineEdit>("replaceEdit"); }
    QString counter() const { return child<QLabel>("counterLabel")->text(); }
    QString info() const { return child<QLabel>("infoLabel")->text(); }
    int selectionStart() const { return editor.textCursor().selectionStart(); }
    // The selection as "start:length".
    QString span() const
    {
        const QTextCursor cursor = editor.textCursor();
        return QStringLiteral("%1:%2")
            .arg(cursor.selectionStart())
            .arg(cursor.selectionEnd() - cursor.selectionStart());
    }
    // Every occurrence from the current one on, stepping forwards, as "start:length".
    QStringList spans() const
    {
        QStringList all{span()};
        for (int i = 1; i < counter().section(u'/', 1).toInt(); ++i) {
            window->search();
            all << span();
        }
        return all;
    }
    // Every occurrence as "start:length", sorted; none when nothing is found.
    QStringList sortedSpans() const
    {
        QStringList all = counter().section(u'/', 1).toInt() > 0 ? spans() : QStringList();
        all.sort();
        return all;
    }
    QString selected() const { return editor.textCursor().selectedText(); }
    // Enabled state of Previous, Next, Replace, Replace all, as "1101".
    QString buttons() const
    {
        QString states;
        for (const char* name : {"previousButton", "nextButton"})
            states += child<QToolButton>(name)->isEnabled() ? '1' : '0';
        for (const char* name : {"replaceButton", "replaceAllButton"})
            states += child<QPushButton>(name)->isEnabled() ? '1' : '0';
        return states;
    }
    // Types the term as the user would, over whatever the field held.
    void type(const QString& term) const
    {
        searchEdit()->selectAll();
        if (term.isEmpty())
            QTest::keyClick(searchEdit(), Qt::Key_Backspace);
        else
            QTest::keyClicks(searchEdit(), term);
    }
    void click(const char* name) const
    {
        auto* button = child<QAbstractButton>(name);
        // A check box answers on its box and label only, which begin at its left edge.
        const QPoint at = qobject_cast<QCheckBox*>(button) ? QPoint(8, button->height() / 2) : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }
    bool activate() const
    {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
};

class TestSearchWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::initTestCase(); }
    void init()
    {
        TestEnv::cleanProgramDir();
        SearchWindow::minimumLength = 2;
        SearchWindow::options = SearchOptions();
    }
    void cleanup() { TestEnv::verifyNoStrayWindows(); }

    void opensWithNothingSelected()
    {
        Session s(QStringLiteral("some text"), 3);
        QCOMPARE(s.window->windowTitle(), QStringLiteral("Search & replace"));
        QVERIFY(!(s.window->windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(s.searchEdit()->text(), QString());
        QCOMPARE(s.counter(), QStringLiteral("0/0"));
        QCOMPARE(s.info(), QStringLiteral("Search term too short"));
        QCOMPARE(s.buttons(), QStringLiteral("0000"));
        QCOMPARE(s.window->focusWidget(), s.searchEdit());
        QCOMPARE(s.selectionStart(), 3);

        QCOMPARE(s.searchEdit()->placeholderText(), QStringLiteral("Search..."));
        QCOMPARE(s.replaceEdit()->placeholderText(), QStringLiteral("Replace by..."));
        QCOMPARE(s.child<QCheckBox>("caseCheck")->text(), QStringLiteral("Case-sensitive"));
        QVERIFY(!s.child<QCheckBox>("caseCheck")->isChecked());
        QCOMPARE(s.child<QLabel>("minLengthLabel")->text(), QStringLiteral("Minimum length of the search term:"));
        auto* box = s.child<QSpinBox>("minLengthBox");
        QCOMPARE(box->minimum(), 1);
        QCOMPARE(box->maximum(), 9);
        QCOMPARE(box->value(), 2);
        for (const char* name : {"previousButton", "nextButton"}) {
            auto* button = s.child<QToolButton>(name);
            QVERIFY(button->autoRaise());
            QVERIFY2(!button->icon().isNull(), name);
        }
        QCOMPARE(s.child<QToolButton>("previousButton")->toolTip(), QStringLiteral("Search the previous one"));
        QCOMPARE(s.child<QToolButton>("nextButton")->toolTip(), QStringLiteral("Search the next one"));
        const QList<std::pair<const char*, QString>> pushButtons{
            {"replaceButton", "Replace"}, {"replaceAllButton", "Replace all"}, {"closeButton", "Close"}};
        for (const auto& [name, text] : pushButtons) {
            QCOMPARE(s.child<QPushButton>(name)->text(), text);
            QVERIFY2(!s.child<QPushButton>(name)->autoDefault(), name);
        }
        QCOMPARE(s.child<QPushButton>("closeButton")->toolTip(), QStringLiteral("Close the search window"));

        s.click("closeButton");
        QVERIFY(!s.window->isVisible());
    }

    void opensOnTheSelection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<int>("selectionStart");

        const QString three = QStringLiteral("ab x ab x ab");
        QTest::newRow("second of three") << three << 5 << 7 << "ab"
                                         << "2/3"
                                         << ""
                                         << "1111" << 5;
        QTest::newRow("selected backwards") << three << 7 << 5 << "ab"
                                            << "2/3"
                                            << ""
                                            << "1111" << 5;
        QTest::newRow("last of three") << three << 10 << 12 << "ab"
                                       << "3/3"
                                       << ""
                                       << "1111" << 10;
        QTest::newRow("single occurrence") << QStringLiteral("one two") << 4 << 7 << "two"
                                           << "1/1"
                                           << ""
                                           << "0011" << 4;
        QTest::newRow("too short") << three << 3 << 4 << "x"
                                   << "0/0"
                                   << "Search term too short"
                                   << "0000" << 3;
        // The selection holds a non-breaking space where the plain-text copy holds a space.
        QTest::newRow("non-breaking space") << QStringLiteral("a\u00A0b a b") << 0 << 3 << "a\u00A0b"
                                            << "1/2"
                                            << ""
                                            << "1111" << 0;
    }
    void opensOnTheSelection()
    {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, position);
        Session s(text, anchor, position);
        QTEST(s.searchEdit()->text(), "term");
        QTEST(s.counter(), "counter");
        QTEST(s.info(), "info");
        QTEST(s.buttons(), "buttons");
        QTEST(s.selectionStart(), "selectionStart");
    }

    // A selection over two paragraphs still finds itself: the copy reads "\n" between them.
    void opensOnAMultiLineSelection()
    {
        Session s(QStringLiteral("one\ntwo one\ntwo"), 0, 7);
        QCOMPARE(s.counter(), QStringLiteral("1/2"));
        QVERIFY(s.window->search() == 1);
        QCOMPARE(s.selectionStart(), 8);
        QCOMPARE(s.selected(), QStringLiteral("one\u2029two"));
    }

    void occurrences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QList<int>>("positions");

        QTest::newRow("overlapping") << "aaa"
                                     << "aa" << false << QList<int>{0, 1};
        QTest::newRow("any case") << "word Word"
                                  << "Word" << false << QList<int>{0, 5};
        QTest::newRow("exact case") << "word Word"
                                    << "Word" << true << QList<int>{5};
        QTest::newRow("accented any case") << "\u00E9t\u00E9 \u00C9T\u00C9"
                                           << "\u00E9t\u00E9" << false << QList<int>{0, 4};
        QTest::newRow("across a line end") << "cat\ndog cat"
                                           << "t\nd" << false << QList<int>{2};
        QTest::newRow("absent") << "word Word"
                                << "xyz" << false << QList<int>{};
        QTest::newRow("longer than the text") << "ab"
                                              << "abc" << false << QList<int>{};
    }
    void occurrences()
    {
        QFETCH(QString, text);
        QFETCH(QString, term);
        QFETCH(bool, caseSensitive);
        QFETCH(QList<int>, positions);

        Session s(text);
        s.child<QCheckBox>("caseCheck")->setChecked(caseSensitive);
        s.window->setSearchText(term); // a typed term cannot hold a line end
        if (positions.isEmpty()) {
            QCOMPARE(s.counter(), QStringLiteral("0/0"));
            QCOMPARE(s.info(), QStringLiteral("Search term not found"));
            QCOMPARE(s.buttons(), QStringLiteral("0000"));
            QCOMPARE(s.window->search(), -1);
            QCOMPARE(s.window->searchBackwards(), -1);
            return;
        }
        QList<int> found{s.selectionStart()};
        QCOMPARE(s.selected().size(), term.size());
        for (int i = 1; i < positions.size(); ++i) {
            QCOMPARE(s.window->search(), i);
            found << s.selectionStart();
        }
        QCOMPARE(found, positions);
        QCOMPARE(s.counter(), QStringLiteral("%1/%1").arg(positions.size()));
    }

    void caseCheckRecomputes()
    {
        Session s(QStringLiteral("word Word"));
        s.type(QStringLiteral("Word"));
        QCOMPARE(s.counter(), QStringLiteral("1/2"));
        s.click("caseCheck");
        QCOMPARE(s.counter(), QStringLiteral("1/1"));
        QCOMPARE(s.selectionStart(), 5);
        s.click("caseCheck");
        QCOMPARE(s.counter(), QStringLiteral("2/2")); // the first at or after the selection
    }

    // Every option, alone and together, over texts that tell them apart; "^", "a*" and "\b" match
    // the empty string and end all the same.
    void optionsFindOccurrences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QStringList>("spans"); // "start:length" of each occurrence

        QTest::newRow("whole words") << "cat cats cat_ scat cat."
                                     << "cat"
                                     << "w" << QStringList{"0:3", "19:3"};
        QTest::newRow("whole words, any case") << "Cat cAT cats"
                                               << "cat"
                                               << "w" << QStringList{"0:3", "4:3"};
        QTest::newRow("whole words, exact case") << "Cat cat cats"
                                                 << "cat"
                                                 << "cw" << QStringList{"4:3"};
        QTest::newRow("whole words, accented") << "\u00E9t\u00E9 \u00E9t\u00E9s \u00C9T\u00C9"
                                               << "\u00E9t\u00E9"
                                               << "w" << QStringList{"0:3", "9:3"};
        // A term that begins with a sign cuts no word where it begins.
        QTest::newRow("whole words, term begins with a sign") << "a-b x-bc"
                                                              << "-b"
                                                              << "w" << QStringList{"1:2"};
        QTest::newRow("whole words, combining mark") << "cafe\u0301 cafe"
                                                     << "cafe"
                                                     << "w" << QStringList{"6:4"};
        QTest::newRow("expression") << "a1 b22 c333"
                                    << "\\d+"
                                    << "r" << QStringList{"1:1", "4:2", "8:3"};
        QTest::newRow("expression, any case") << "Word word"
                                              << "w\\w+"
                                              << "r" << QStringList{"0:4", "5:4"};
        QTest::newRow("expression, exact case") << "Word word"
                                                << "w\\w+"
                                                << "rc" << QStringList{"5:4"};
        QTest::newRow("expression, whole words") << "cat cats"
                                                 << "cat"
                                                 << "rw" << QStringList{"0:3"};
        // The first alternative is not a whole word here; the second is.
        QTest::newRow("expression, whole words, alternatives") << "abc ab"
                                                               << "ab|abc"
                                                               << "rw" << QStringList{"0:3", "4:2"};
        QTest::newRow("expression, an open \\Q, whole words") << "a+b a+bc"
                                                              << "\\Qa+b"
                                                              << "rw" << QStringList{"0:3"};
        QTest::newRow("expression across lines") << "ab\ncd"
                                                 << "b\\nc"
                                                 << "r" << QStringList{"1:3"};
        // As in Perl, the empty line after a last line break is no line of its own.
        QTest::newRow("line starts") << "one\ntwo\n"
                                     << "^"
                                     << "r" << QStringList{"0:0", "4:0"};
        QTest::newRow("line ends") << "one\ntwo"
                                   << "$"
                                   << "r" << QStringList{"3:0", "7:0"};
        QTest::newRow("star") << "baab"
                              << "a*"
                              << "r" << QStringList{"0:0", "1:2", "3:0", "4:0"};
        QTest::newRow("word edges") << "ab cd"
                                    << "\\b"
                                    << "r" << QStringList{"0:0", "2:0", "3:0", "5:0"};
        // An empty match never stops between the two halves of a surrogate pair.
        QTest::newRow("empty matches around a surrogate pair") << "\U00010400x"
                                                               << "x*"
                                                               << "r" << QStringList{"0:0", "2:1", "3:0"};
        QTest::newRow("empty document") << ""
                                        << "^"
                                        << "r" << QStringList{"0:0"};
    }
    void optionsFindOccurrences()
    {
        QFETCH(QString, text);
        QFETCH(QString, term);
        QFETCH(QString, options);
        SearchWindow::minimumLength = 1;
        SearchWindow::options = optionsFrom(options);
        Session s(text);
        s.window->setSearchText(term);
        QTEST(s.spans(), "spans");
        QVERIFY(s.info().isEmpty() || s.info() == QStringLiteral("Back to the beginning of the document"));
    }

    // The check boxes show the options the window starts with, each click searches again and
    // becomes the options of the next window.
    void optionBoxes()
    {
        Session s(QStringLiteral("cat Cat cats c.t"));
        const QList<std::pair<const char*, QString>> boxes{
            {"caseCheck", "Case-sensitive"}, {"wholeWordsCheck", "Whole words"}, {"regexCheck", "Regular expression"}};
        for (const auto& [name, text] : boxes) {
            QCOMPARE(s.child<QCheckBox>(name)->text(), text);
            QVERIFY2(!s.child<QCheckBox>(name)->isChecked(), name);
        }
        s.type(QStringLiteral("c.t"));
        QCOMPARE(s.counter(), QStringLiteral("1/1"));
        QCOMPARE(s.span(), QStringLiteral("13:3"));
        s.click("regexCheck");
        QCOMPARE(s.counter(), QStringLiteral("4/4"));
        s.click("wholeWordsCheck");
        QCOMPARE(s.counter(), QStringLiteral("3/3"));
        s.click("caseCheck");
        QCOMPARE(s.counter(), QStringLiteral("2/2"));
        QCOMPARE(s.span(), QStringLiteral("13:3"));
        QCOMPARE(SearchWindow::options, optionsFrom(QStringLiteral("cwr")));

        Session next(QStringLiteral("x"));
        for (const auto& [name, text] : boxes)
            QVERIFY2(next.child<QCheckBox>(name)->isChecked(), name);
    }

    // With "Regular expression" ticked, a selection is taken as the expression that finds it.
    void selectionBecomesAnExpression()
    {
        SearchWindow::options.regularExpression = true;
        Session s(QStringLiteral("f(a.b) f(axb) f(a.b)"), 14, 20);
        QCOMPARE(s.searchEdit()->text(), QStringLiteral("f\\(a\\.b\\)"));
        QCOMPARE(s.counter(), QStringLiteral("2/2"));
        QCOMPARE(s.span(), QStringLiteral("14:6"));
    }

    // An expression that does not compile says why under the field and matches nothing; once
    // mended it searches again.
    void invalidExpression_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("info");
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
        SearchWindow::options.regularExpression = true;
        const QString text = QStringLiteral("ab (ab) a[z-a] *ab");
        Session s(text);
        s.type(term);
        QCOMPARE(s.counter(), QStringLiteral("0/0"));
        QTEST(s.info(), "info");
        QCOMPARE(s.buttons(), QStringLiteral("0000"));
        QCOMPARE(s.window->search(), -1);
        QCOMPARE(s.window->searchBackwards(), -1);
        QVERIFY(!s.window->replace());
        QCOMPARE(s.window->replaceAll(), 0);
        QCOMPARE(s.editor.toPlainText(), text);

        // Taken as plain text, the same term is found.
        s.click("regexCheck");
        QCOMPARE(s.counter(), QStringLiteral("1/1"));
        QCOMPARE(s.info(), QString());
    }

    // Replace all in every mode, with the replacement's escapes, as one undo step.
    void replaceAllOptions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("info");

        const QString notFound = QStringLiteral("Search term not found");
        QTest::newRow("whole words") << "cat cats cat"
                                     << "cat"
                                     << "w"
                                     << "dog"
                                     << "dog cats dog" << notFound;
        QTest::newRow("whole words, exact case") << "Cat cat cats"
                                                 << "cat"
                                                 << "cw"
                                                 << "dog"
                                                 << "Cat dog cats" << notFound;
        // A plain replacement is taken as it is, backslashes included.
        QTest::newRow("plain replacement keeps backslashes") << "a1 a2"
                                                             << "a"
                                                             << ""
                                                             << "\\1\\\\"
                                                             << "\\1\\\\1 \\1\\\\2" << notFound;
        QTest::newRow("groups swapped") << "John Smith, Ada Lovelace"
                                        << "(\\w+) (\\w+)"
                                        << "r"
                                        << "\\2 \\1"
                                        << "Smith John, Lovelace Ada"
                                        << "";
        QTest::newRow("whole match and a backslash") << "a1 b2"
                                                     << "\\d"
                                                     << "r"
                                                     << "[\\0]\\\\"
                                                     << "a[1]\\ b[2]\\"
                                                     << "";
        QTest::newRow("a backslash before a digit") << "a1"
                                                    << "\\d"
                                                    << "r"
                                                    << "\\\\1"
                                                    << "a\\1"
                                                    << "";
        QTest::newRow("line break and tab") << "a,b;c"
                                            << "[,;]"
                                            << "r"
                                            << "\\n\\t"
                                            << "a\n\tb\n\tc" << notFound;
        QTest::newRow("other escapes stay") << "x y"
                                            << "x"
                                            << "r"
                                            << "\\q\\"
                                            << "\\q\\ y" << notFound;
        QTest::newRow("group that took no part") << "ab"
                                                 << "(x)?a"
                                                 << "r"
                                                 << "[\\1]"
                                                 << "[]b" << notFound;
        QTest::newRow("any case keeps the text's case") << "Cat cAt"
                                                        << "c(a)t"
                                                        << "r"
                                                        << "<\\1>"
                                                        << "<a> <A>" << notFound;
        QTest::newRow("line starts") << "one\ntwo"
                                     << "^"
                                     << "r"
                                     << "> "
                                     << "> one\n> two"
                                     << "";
        QTest::newRow("star") << "baab"
                              << "a*"
                              << "r"
                              << "-"
                              << "-b--b-"
                              << "";
        QTest::newRow("delete by expression") << "a  b   c"
                                              << " +"
                                              << "r"
                                              << ""
                                              << "abc" << notFound;
        QTest::newRow("group the expression lacks") << "ab ab"
                                                    << "(a)b"
                                                    << "r"
                                                    << "\\2"
                                                    << "ab ab"
                                                    << "The replacement refers to group 2, which the expression does "
                                                       "not have";
    }
    void replaceAllOptions()
    {
        QFETCH(QString, text);
        QFETCH(QString, term);
        QFETCH(QString, options);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        SearchWindow::minimumLength = 1;
        SearchWindow::options = optionsFrom(options);
        Session s(text);
        s.window->setSearchText(term);
        s.replaceEdit()->setText(replacement);
        s.click("replaceAllButton");
        QCOMPARE(s.editor.toPlainText(), result);
        QTEST(s.info(), "info");
        if (result == text) {
            QVERIFY(!s.editor.document()->isUndoAvailable());
            return;
        }
        s.editor.undo();
        QCOMPARE(s.editor.toPlainText(), text);
        QVERIFY(!s.editor.document()->isUndoAvailable());
    }

    // Replace one in the modes where an occurrence has its own length or none: the next one
    // becomes current, after the inserted text.
    void replaceOneOptions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("options");
        QTest::addColumn<int>("steps"); // from the first occurrence
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("span");

        QTest::newRow("whole words") << "cats cat cat"
                                     << "cat"
                                     << "w" << 0 << "dog"
                                     << "cats dog cat"
                                     << "1/1"
                                     << "9:3";
        QTest::newRow("groups") << "ab cd"
                                << "(\\w)(\\w)"
                                << "r" << 0 << "\\2\\1"
                                << "ba cd"
                                << "2/2"
                                << "3:2";
        QTest::newRow("empty match") << "one\ntwo"
                                     << "^"
                                     << "r" << 0 << "> "
                                     << "> one\ntwo"
                                     << "2/2"
                                     << "6:0";
        // A lazy group matches nothing first, then "a" at the same place, which is the third
        // occurrence: its replacement uses its own group.
        QTest::newRow("after an empty match at the same place") << "ba"
                                                                << "(a)??"
                                                                << "r" << 2 << "[\\1]"
                                                                << "b[a]"
                                                                << "6/6"
                                                                << "4:0";
    }
    void replaceOneOptions()
    {
        QFETCH(QString, text);
        QFETCH(QString, term);
        QFETCH(QString, options);
        QFETCH(int, steps);
        QFETCH(QString, replacement);
        SearchWindow::minimumLength = 1;
        SearchWindow::options = optionsFrom(options);
        Session s(text);
        s.window->setSearchText(term);
        for (int i = 0; i < steps; ++i)
            s.window->search();
        s.replaceEdit()->setText(replacement);
        s.click("replaceButton");
        QTEST(s.editor.toPlainText(), "result");
        QTEST(s.counter(), "counter");
        QTEST(s.span(), "span");
    }

    // An empty match that the editor's cursor has left is not replaced: only a selection, or the
    // cursor standing on the empty match, is.
    void replaceOneEmptyMatchNeedsTheCursor()
    {
        SearchWindow::minimumLength = 1;
        SearchWindow::options.regularExpression = true;
        Session s(QStringLiteral("one\ntwo"));
        s.window->setSearchText(QStringLiteral("^"));
        s.replaceEdit()->setText(QStringLiteral("> "));
        QTextCursor moved = s.editor.textCursor();
        moved.setPosition(2);
        s.editor.setTextCursor(moved);
        QVERIFY(!s.window->replace());
        QCOMPARE(s.editor.toPlainText(), QStringLiteral("one\ntwo"));
    }

    // Expressions in a rich document: formatting kept, table cells never merged.
    void expressionInARichDocument()
    {
        SearchWindow::minimumLength = 1;
        SearchWindow::options.regularExpression = true;
        Session s(tableDocument, 0, 0, true);
        s.window->setSearchText(QStringLiteral("[a-z]\\d"));
        QCOMPARE(s.counter(), QStringLiteral("1/4"));
        s.replaceEdit()->setText(QStringLiteral("<\\0>"));
        QCOMPARE(s.window->replaceAll(), 4);
        QCOMPARE(tableShape(s.editor), QStringLiteral("2x2"));
        QVERIFY(s.editor.toPlainText().contains(QStringLiteral("<a1>\n<b1>\n<a2>\n<b2>")));

        s.window->setSearchText(QStringLiteral(">\\n<"));
        QCOMPARE(s.counter(), QStringLiteral("1/3"));
        QCOMPARE(s.window->replaceAll(), 0);
        QCOMPARE(s.info(), QStringLiteral("Not replaced (across table cells or a frame's edge): 3"));
        QCOMPARE(tableShape(s.editor), QStringLiteral("2x2"));

        Session bold(QStringLiteral("<p><b>cat</b> cat</p>"), 0, 0, true);
        bold.window->setSearchText(QStringLiteral("c(a)t"));
        bold.replaceEdit()->setText(QStringLiteral("\\1\\1"));
        QCOMPARE(bold.window->replaceAll(), 2);
        QCOMPARE(bold.editor.toPlainText(), QStringLiteral("aa aa"));
        QTextCursor cursor(bold.editor.document());
        cursor.setPosition(1);
        QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
        cursor.setPosition(4);
        QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Normal));
    }

    // Each keystroke rebuilds the table from the current selection, so a longer term that still
    // matches there keeps it; a cursor after the last occurrence gets the last one.
    void typingFollowsTheSelection()
    {
        Session s(QStringLiteral("cat cab cat cab"), 15);
        s.type(QStringLiteral("ca"));
        QCOMPARE(s.counter(), QStringLiteral("4/4"));
        s.window->searchBackwards();
        QCOMPARE(s.selectionStart(), 8);
        QTest::keyClick(s.searchEdit(), Qt::Key_T);
        QCOMPARE(s.counter(), QStringLiteral("2/2"));
        QCOMPARE(s.selectionStart(), 8);
        QTest::keyClick(s.searchEdit(), Qt::Key_Backspace);
        QTest::keyClick(s.searchEdit(), Qt::Key_Backspace);
        QCOMPARE(s.counter(), QStringLiteral("0/0"));
        QCOMPARE(s.info(), QStringLiteral("Search term too short"));
        QCOMPARE(s.selectionStart(), 8); // the last selection stays
    }

    void stepsWithWrapAround_data()
    {
        QTest::addColumn<QString>("means");
        QTest::newRow("buttons") << "buttons";
        QTest::newRow("keys") << "keys";
    }
    void stepsWithWrapAround()
    {
        QFETCH(QString, means);
        Session s(QStringLiteral("ab x ab x ab"), 0, 2);
        QVERIFY(s.activate());
        const bool keys = means == QLatin1String("keys");
        auto next = [&] { keys ? QTest::keyClick(s.searchEdit(), Qt::Key_Down) : s.click("nextButton"); };
        auto previous = [&] { keys ? QTest::keyClick(s.searchEdit(), Qt::Key_Up) : s.click("previousButton"); };
        const QString wrappedForwards = QStringLiteral("Back to the beginning of the document");
        const QString wrappedBackwards = QStringLiteral("Back to the end of the document");

        QCOMPARE(s.counter(), QStringLiteral("1/3"));
        previous();
        QCOMPARE(s.counter(), QStringLiteral("3/3"));
        QCOMPARE(s.info(), wrappedBackwards);
        QCOMPARE(s.selectionStart(), 10);
        previous();
        QCOMPARE(s.counter(), QStringLiteral("2/3"));
        QCOMPARE(s.info(), QString());
        QCOMPARE(s.selectionStart(), 5);
        next();
        next();
        QCOMPARE(s.counter(), QStringLiteral("1/3"));
        QCOMPARE(s.info(), wrappedForwards);
        QCOMPARE(s.selectionStart(), 0);
        QCOMPARE(s.selected(), QStringLiteral("ab"));
        next();
        QCOMPARE(s.counter(), QStringLiteral("2/3"));
        QCOMPARE(s.info(), QString());
        // Return in the search field goes on, too.
        QTest::keyClick(s.searchEdit(), Qt::Key_Return);
        QCOMPARE(s.counter(), QStringLiteral("3/3"));
        QVERIFY(s.window->isVisible());
    }

    void singleOccurrenceSelectsItselfAgain()
    {
        Session s(QStringLiteral("one two three"), 4, 7);
        QVERIFY(s.activate());
        QCOMPARE(s.buttons(), QStringLiteral("0011"));
        QTest::keyClick(s.searchEdit(), Qt::Key_Down);
        QCOMPARE(s.counter(), QStringLiteral("1/1"));
        QCOMPARE(s.info(), QStringLiteral("Back to the beginning of the document"));
        QCOMPARE(s.selected(), QStringLiteral("two"));
        QTest::keyClick(s.searchEdit(), Qt::Key_Up);
        QCOMPARE(s.info(), QStringLiteral("Back to the end of the document"));
        QTest::keyClick(s.searchEdit(), Qt::Key_Return);
        QCOMPARE(s.info(), QStringLiteral("Back to the beginning of the document"));
        QCOMPARE(s.selectionStart(), 4);
    }

    void keysDoNothingWithoutOccurrences()
    {
        Session s(QStringLiteral("one two"), 1, 2);
        QVERIFY(s.activate());
        DialogAnswerer answerer; // no box expected
        QTest::keyClick(s.searchEdit(), Qt::Key_Down);
        QTest::keyClick(s.searchEdit(), Qt::Key_Up);
        QTest::keyClick(s.searchEdit(), Qt::Key_Return);
        QCOMPARE(s.counter(), QStringLiteral("0/0"));
        QCOMPARE(s.info(), QStringLiteral("Search term too short"));
        QCOMPARE(s.selectionStart(), 1);
        QCOMPARE(s.selected(), QStringLiteral("n"));
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
    }

    void minimumLength_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("info"); // after a wrap-around, then the change

        const QString wrapped = QStringLiteral("Back to the beginning of the document");
        QTest::newRow("too short, then found") << "a" << 2 << 1 << "";
        QTest::newRow("found, then too short") << "abcde" << 5 << 6 << "Search term too short";
        QTest::newRow("still long enough") << "abcde" << 2 << 3 << wrapped;
        QTest::newRow("still too short") << "ab" << 3 << 4 << "Search term too short";
        QTest::newRow("exactly the minimum") << "abcde" << 6 << 5 << "";
    }
    void minimumLength()
    {
        QFETCH(QString, term);
        QFETCH(int, from);
        QFETCH(int, to);

        SearchWindow::minimumLength = from;
        Session s(QStringLiteral("abcde a abcde"));
        QCOMPARE(s.child<QSpinBox>("minLengthBox")->value(), from);
        s.type(term);
        if (s.window->search() >= 0) // lands on the first occurrence with the wrap-around message
            while (s.counter() != QStringLiteral("1/2"))
                s.window->search();
        s.child<QSpinBox>("minLengthBox")->setValue(to);
        QTEST(s.info(), "info");
        QCOMPARE(SearchWindow::minimumLength, to);

        // The next window starts from it.
        Session next(QStringLiteral("x"));
        QCOMPARE(next.child<QSpinBox>("minLengthBox")->value(), to);
    }

    // A value from a damaged settings file is brought into range: never an empty term.
    void minimumLengthOutOfRange_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("used");
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("negative") << -4 << 1;
        QTest::newRow("too large") << 42 << 9;
    }
    void minimumLengthOutOfRange()
    {
        QFETCH(int, stored);
        QFETCH(int, used);
        SearchWindow::minimumLength = stored;
        Session s(QStringLiteral("abc"));
        QCOMPARE(SearchWindow::minimumLength, used);
        QCOMPARE(s.child<QSpinBox>("minLengthBox")->value(), used);
        QCOMPARE(s.counter(), QStringLiteral("0/0"));
        QCOMPARE(s.info(), QStringLiteral("Search term too short"));
        s.window->setSearchText(QString());
        QCOMPARE(s.info(), QStringLiteral("Search term too short"));
        QCOMPARE(s.window->replaceAll(), 0);
        QCOMPARE(s.editor.toPlainText(), QStringLiteral("abc"));
    }

    void replaceOne_data()
    {
        QTest::addColumn<int>("steps"); // Next clicks from the first occurrence
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("byReturn");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("info");
        QTest::addColumn<int>("selectionStart");

        const QString wrapped = QStringLiteral("Back to the beginning of the document");
        QTest::newRow("first") << 0 << "dog" << false << "dog cat cat"
                               << "1/2"
                               << "" << 4;
        QTest::newRow("first by Return") << 0 << "dog" << true << "dog cat cat"
                                         << "1/2"
                                         << "" << 4;
        QTest::newRow("last wraps") << 2 << "dog" << false << "cat cat dog"
                                    << "1/2" << wrapped << 0;
        QTest::newRow("delete the middle one") << 1 << "" << false << "cat  cat"
                                               << "2/2"
                                               << "" << 5;
        QTest::newRow("replacement holds the term") << 1 << "cats" << false << "cat cats cat"
                                                    << "3/3"
                                                    << "" << 9;
        QTest::newRow("last, replacement holds the term") << 2 << "bobcat" << false << "cat cat bobcat"
                                                          << "1/3" << wrapped << 0;
    }
    void replaceOne()
    {
        QFETCH(int, steps);
        QFETCH(QString, replacement);
        QFETCH(bool, byReturn);

        Session s(QStringLiteral("cat cat cat"), 0, 3);
        for (int i = 0; i < steps; ++i)
            s.click("nextButton");
        s.replaceEdit()->setText(replacement);
        if (byReturn)
            QTest::keyClick(s.replaceEdit(), Qt::Key_Return);
        else
            s.click("replaceButton");
        QTEST(s.editor.toPlainText(), "text");
        QTEST(s.counter(), "counter");
        QTEST(s.info(), "info");
        QTEST(s.selectionStart(), "selectionStart");
        QVERIFY(s.window->isVisible());
    }

    void replaceNeedsASelection()
    {
        Session s(QStringLiteral("cat cat"), 2);
        s.replaceEdit()->setText(QStringLiteral("dog"));
        QVERIFY(!s.window->replace());
        QTest::keyClick(s.replaceEdit(), Qt::Key_Return);
        QCOMPARE(s.editor.toPlainText(), QStringLiteral("cat cat"));
        QVERIFY(!s.editor.document()->isUndoAvailable());
    }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("replaced");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("info");

        const QString notFound = QStringLiteral("Search term not found");
        QTest::newRow("two words") << "cat cat"
                                   << "cat" << false << 0 << "dog"
                                   << "dog dog" << 2 << "0/0" << notFound;
        // Overlapping occurrences: the first one wins, the inserted text is never replaced.
        QTest::newRow("overlapping") << "aaa"
                                     << "aa" << false << 1 << "b"
                                     << "ba" << 1 << "0/0" << notFound;
        QTest::newRow("overlapping, longer") << "aaaaa"
                                             << "aa" << false << 0 << "x"
                                             << "xxa" << 2 << "0/0" << notFound;
        QTest::newRow("any case") << "Cat cAT cat"
                                  << "cat" << false << 0 << "x"
                                  << "x x x" << 3 << "0/0" << notFound;
        QTest::newRow("exact case") << "Cat cAT cat"
                                    << "cat" << true << 0 << "x"
                                    << "Cat cAT x" << 1 << "0/0" << notFound;
        QTest::newRow("delete") << "ab-ab-"
                                << "ab" << false << 1 << ""
                                << "--" << 2 << "0/0" << notFound;
        // The replacement holds the term: no endless loop, and the current occurrence stays.
        QTest::newRow("replacement holds the term") << "cat cat cat"
                                                    << "cat" << false << 1 << "cats"
                                                    << "cats cats cats" << 3 << "2/3"
                                                    << "";
        QTest::newRow("replacement holds the term twice") << "aaaa"
                                                          << "aa" << false << 0 << "aaa"
                                                          << "aaaaaa" << 2 << "1/5"
                                                          << "";
        QTest::newRow("last current, longer") << "cat cat cat"
                                              << "cat" << false << 2 << "catxxxxx"
                                              << "catxxxxx catxxxxx catxxxxx" << 3 << "3/3"
                                              << "";
    }
    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, term);
        QFETCH(bool, caseSensitive);
        QFETCH(int, steps);
        QFETCH(QString, replacement);

        Session s(text);
        s.child<QCheckBox>("caseCheck")->setChecked(caseSensitive);
        s.type(term);
        for (int i = 0; i < steps; ++i)
            s.window->search();
        s.replaceEdit()->setText(replacement);
        QTEST(s.window->replaceAll(), "replaced");
        QTEST(s.editor.toPlainText(), "result");
        QTEST(s.counter(), "counter");
        QTEST(s.info(), "info");

        // One undo step brings the text back whole.
        s.editor.undo();
        QCOMPARE(s.editor.toPlainText(), text);
        QVERIFY(!s.editor.document()->isUndoAvailable());
    }

    // After replace all the window looks for the term only around the replacements: it must know
    // the occurrences a search of the whole new text finds, those the replacements made, joined or
    // turned into whole words included.
    void occurrencesAfterReplaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("rich");

        QTest::newRow("replacement and the next character") << "abb xab"
                                                            << "ab"
                                                            << ""
                                                            << "a" << false;
        QTest::newRow("starting well before the replacement") << "abcabcd"
                                                              << "abcd"
                                                              << ""
                                                              << "d" << false;
        QTest::newRow("deleting joins the neighbours") << "aabb ab"
                                                       << "ab"
                                                       << ""
                                                       << "" << false;
        QTest::newRow("any case, term inside the replacement") << "Cat cat\ncAT"
                                                               << "cat"
                                                               << ""
                                                               << "CATcat" << false;
        QTest::newRow("exact case") << "Cat cat cAT cat"
                                    << "cat"
                                    << "c"
                                    << "xcatCat" << false;
        QTest::newRow("whole words made by the replacement") << "a ab a"
                                                             << "a"
                                                             << "w"
                                                             << "b a" << false;
        QTest::newRow("whole words unmade by the replacement") << "x y x"
                                                               << "x"
                                                               << "w"
                                                               << "xz" << false;
        QTest::newRow("whole words next to a pair") << "\U0001D400x x"
                                                    << "x"
                                                    << "w"
                                                    << "-x" << false;
        QTest::newRow("overlapping") << "aaaaa"
                                     << "aa"
                                     << ""
                                     << "a" << false;
        QTest::newRow("line breaks") << "one two\ntwo one"
                                     << "two"
                                     << ""
                                     << "t\nwo" << false;
        QTest::newRow("occurrences in a table stay") << "<p>ab ab</p><table><tr><td>ab</td></tr></table><p>ab</p>"
                                                     << "ab"
                                                     << ""
                                                     << "b" << true;
    }
    void occurrencesAfterReplaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, term);
        QFETCH(QString, options);
        QFETCH(QString, replacement);
        QFETCH(bool, rich);
        SearchWindow::minimumLength = 1;
        SearchWindow::options = optionsFrom(options);
        Session s(text, 0, 0, rich);
        s.window->setSearchText(term);
        s.replaceEdit()->setText(replacement);
        QVERIFY(s.window->replaceAll() > 0);
        const QString counter = s.counter();
        const int count = counter.section(u'/', 1).toInt();
        const QStringList after = s.sortedSpans();

        QTextCursor start = s.editor.textCursor();
        start.setPosition(0);
        s.editor.setTextCursor(start);
        SearchWindow fresh(&s.editor, nullptr);
        fresh.setSearchText(term);
        const QString freshCounter = fresh.findChild<QLabel*>(QStringLiteral("counterLabel"))->text();
        QCOMPARE(counter.section(u'/', 1), freshCounter.section(u'/', 1));
        QStringList expected;
        for (int i = 0; i < count; ++i) {
            fresh.selectOccurence(i);
            expected << s.span();
        }
        expected.sort();
        QCOMPARE(after, expected);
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
        SearchWindow::minimumLength = 1;
        SearchWindow::options = optionsFrom(options);
        Session s(text);
        QStringList typed;
        for (qsizetype length = 1; length <= term.size(); ++length)
            if (!term.at(length - 1).isHighSurrogate())
                typed << term.left(length);
        for (qsizetype i = typed.size() - 2; i >= 0; --i)
            typed << typed.at(i);
        for (const QString& step : std::as_const(typed)) {
            s.window->setSearchText(step);
            Session fresh(text);
            fresh.window->setSearchText(step);
            QVERIFY2(s.sortedSpans() == fresh.sortedSpans(), qPrintable(step));
        }
    }

    void replaceAllByButtonMarksTheDocument()
    {
        Session s(QStringLiteral("cat cat"), 0, 3);
        s.replaceEdit()->setText(QStringLiteral("dog"));
        s.click("replaceAllButton");
        QCOMPARE(s.editor.toPlainText(), QStringLiteral("dog dog"));
        QVERIFY(s.editor.modified);
        QCOMPARE(s.buttons(), QStringLiteral("0000"));
    }

    void replaceKeepsTheFormatting()
    {
        Session s(QStringLiteral("<p><b>cat</b> cat</p>"), 0, 0, true);
        s.type(QStringLiteral("cat"));
        s.replaceEdit()->setText(QStringLiteral("dog"));
        QCOMPARE(s.window->replaceAll(), 2);
        QCOMPARE(s.editor.toPlainText(), QStringLiteral("dog dog"));
        QTextCursor cursor(s.editor.document());
        cursor.setPosition(2);
        QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
        cursor.setPosition(6);
        QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Normal));
    }

    void errorReport()
    {
        Session s(QStringLiteral("ab ab ab"), 0, 2);
        DialogAnswerer answerer;
        answerer.messageBox(QMessageBox::Critical, QStringLiteral("Search error"),
                            QStringLiteral("An error has occured while trying to search :\ncurrent is null, 3 found.\n"
                                           "Please report this error to the developper.\nGiving them the text you "
                                           "were searching and the one in which you were searching it would help.\n"
                                           "If you could even tell the position of you cursor, it would be awesome "
                                           "! (even if approximate)"),
                            QMessageBox::Ok, QMessageBox::Ok);
        s.window->error();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(s.counter(), QStringLiteral("1/3"));
    }

    // Searching a document of a few megabytes keeps the window responsive: each keystroke scans
    // the text once, linearly, and stepping scans nothing.
    void largeDocument()
    {
        QString text;
        const QString line = QStringLiteral("The quick brown fox jumps over the lazy dog, 0123456789.\n");
        while (text.size() < 4 * 1024 * 1024)
            text += line;
        Editor editor(nullptr, QFont(), 40);
        editor.setPlainText(text);
        editor.resize(600, 400);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));

        QElapsedTimer timer;
        timer.start();
        const std::uint64_t workBefore = occurrenceSearchWork();
        SearchWindow window(&editor, nullptr);
        window.show();
        auto* searchEdit = window.findChild<QLineEdit*>("searchEdit");
        const QString term = QStringLiteral("LAZY");
        // One scan, case-insensitive, once the term is long enough: each further letter is looked
        // for only where the term so far was found, and a letter taken back finds again what was.
        QTest::keyClicks(searchEdit, term);
        QTest::keyClick(searchEdit, Qt::Key_Backspace);
        QTest::keyClick(searchEdit, Qt::Key_Y);
        const std::uint64_t typingWork = occurrenceSearchWork() - workBefore;
        for (int i = 0; i < 20; ++i)
            window.search();
        window.searchBackwards();
        const qint64 elapsed = timer.elapsed();
        const int lines = int(text.size() / line.size());
        QCOMPARE(window.findChild<QLabel*>("counterLabel")->text(), QStringLiteral("%1/%2").arg(20).arg(lines));
        qInfo("Opening the window on %lld characters, typing a 4-letter term and 21 steps: %lld ms",
              qint64(text.size()), elapsed);
        // Linear: at most twice the text and the term for the scan; a search that compared the term
        // again at each position, or scanned again at each key or step, would go far beyond.
        const auto scanBound = std::uint64_t(2 * (text.size() + term.size()));
        QVERIFY2(typingWork >= std::uint64_t(text.size()) && typingWork <= scanBound,
                 qPrintable(QString::number(typingWork)));
        QCOMPARE(occurrenceSearchWork() - workBefore, typingWork);
    }

    // Select all of 100,000 identical lines, then Ctrl+F: the term is as long as the field allows,
    // said so, and matches at almost every line, yet the window opens and answers at once.
    void opensOnAHugeRepetitiveSelection()
    {
        QString text;
        for (int i = 0; i < 100000; ++i)
            text += QStringLiteral("line\n");
        Editor editor(nullptr, QFont(), 40);
        editor.setPlainText(text);
        editor.selectAll();
        QElapsedTimer timer;
        timer.start();
        std::uint64_t workBefore = occurrenceSearchWork();
        SearchWindow window(&editor, nullptr);
        window.show();
        const qint64 opening = timer.elapsed();
        const std::uint64_t openingWork = occurrenceSearchWork() - workBefore;
        auto* searchEdit = window.findChild<QLineEdit*>("searchEdit");
        auto* counter = window.findChild<QLabel*>("counterLabel");
        QCOMPARE(searchEdit->text().size(), 32767);
        QCOMPARE(window.findChild<QLabel*>("infoLabel")->text(),
                 QStringLiteral("The selection is too long: only its first 32767 characters are searched"));
        const int count = int((text.size() - 32767) / 5 + 1);
        QCOMPARE(counter->text(), QStringLiteral("1/%1").arg(count));
        timer.restart();
        workBefore = occurrenceSearchWork();
        searchEdit->end(false);
        QTest::keyClick(searchEdit, Qt::Key_Backspace);
        const qint64 keystroke = timer.elapsed();
        const std::uint64_t keystrokeWork = occurrenceSearchWork() - workBefore;
        QCOMPARE(searchEdit->text().size(), 32766);
        QCOMPARE(counter->text(), QStringLiteral("1/%1").arg(count));
        qInfo("Opening on 100,000 identical lines: %lld ms; one keystroke in the field: %lld ms", opening, keystroke);
        // One linear scan each, where comparing the term from its start at each of the 93,447
        // positions would look at three billion characters.
        const auto scanBound = std::uint64_t(2 * (text.size() + 32767));
        QVERIFY2(openingWork > 0 && openingWork <= scanBound, qPrintable(QString::number(openingWork)));
        QVERIFY2(keystrokeWork > 0 && keystrokeWork <= scanBound, qPrintable(QString::number(keystrokeWork)));
    }

    // Occurrences whose replacement would remove table cells or a frame's edge are left alone.
    void replaceAllSkipsWhatIsNotPlainText_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<int>("replaced");
        QTest::addColumn<QString>("info");
        const QString skippedOne = QStringLiteral("Not replaced (across table cells or a frame's edge): 1");
        QTest::newRow("across two cells") << "1\nb" << 0 << skippedOne;
        QTest::newRow("into the table") << "two\na1" << 0 << skippedOne;
        QTest::newRow("within a cell") << "a1" << 1 << "Search term not found";
        QTest::newRow("across paragraphs") << "one\ntwo" << 1 << "Search term not found";
    }
    void replaceAllSkipsWhatIsNotPlainText()
    {
        QFETCH(QString, term);
        Session s(tableDocument, 0, 0, true);
        const QString before = s.editor.toPlainText();
        s.window->setSearchText(term);
        QCOMPARE(s.counter(), QStringLiteral("1/1"));
        s.replaceEdit()->setText(QStringLiteral("X"));
        QTEST(s.window->replaceAll(), "replaced");
        QTEST(s.info(), "info");
        QFETCH(int, replaced);
        QString expected = before;
        if (replaced)
            expected.replace(term, QStringLiteral("X"));
        QCOMPARE(s.editor.toPlainText(), expected);
        QCOMPARE(tableShape(s.editor), QStringLiteral("2x2"));
    }

    void replaceOneSkipsWhatIsNotPlainText()
    {
        Session s(tableDocument, 0, 0, true);
        const QString before = s.editor.toPlainText();
        s.window->setSearchText(QStringLiteral("1\nb"));
        s.replaceEdit()->setText(QStringLiteral("X"));
        QVERIFY(!s.window->replace());
        s.click("replaceButton");
        QCOMPARE(s.info(), QStringLiteral("Not replaced: this occurrence crosses table cells or a frame's edge"));
        QCOMPARE(s.editor.toPlainText(), before);
        QCOMPARE(tableShape(s.editor), QStringLiteral("2x2"));
        QVERIFY(!s.editor.document()->isUndoAvailable());
    }

    void mainWindowOpensIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+F") << int(Qt::Key_F) << int(Qt::ControlModifier);
        QTest::newRow("F3") << int(Qt::Key_F3) << int(Qt::NoModifier);
    }
    void mainWindowOpensIt()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        NVKMainWin win;
        win.show();
        win.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&win));
        Editor* editor = win.currentTabEditor();
        QVERIFY(editor);
        editor->setPlainText(QStringLiteral("find me, find me"));
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(9);
        cursor.setPosition(13, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);

        DialogAnswerer answerer;
        answerer.custom(QStringLiteral("search window"), [&](QWidget* dialog) -> QString {
            auto* window = qobject_cast<SearchWindow*>(dialog);
            if (!window)
                return QStringLiteral("not the search window: %1").arg(dialog->windowTitle());
            if (window->parent() != &win)
                return QStringLiteral("not parented to the main window");
            const QString counter = window->findChild<QLabel*>("counterLabel")->text();
            window->reject();
            return counter == QStringLiteral("2/2") ? QString() : QStringLiteral("counter %1").arg(counter);
        });
        QTest::keyClick(&win, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QVERIFY(win.findChildren<SearchWindow*>().isEmpty());
    }

    // The options come from extra.set at start and go back to it when a window changed them; a
    // file that cannot be read leaves the defaults.
    void optionsKeptInExtraSettings_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("options");
        QTest::newRow("absent") << QByteArray() << "";
        QTest::newRow("stored") << QByteArray("other=kept\nsearchMatchCase=true\nsearchWholeWords=1\n") << "cw";
        QTest::newRow("unreadable values") << QByteArray("searchMatchCase=maybe\nsearchRegularExpression\n") << "";
        QTest::newRow("not text") << QByteArray("searchMatchCase=true\0\xff\xfe", 24) << "";
    }
    void optionsKeptInExtraSettings()
    {
        QFETCH(QByteArray, file);
        const QString path = TestEnv::programDir() + QStringLiteral("/extra.set");
        if (!file.isEmpty())
            QVERIFY(TestEnv::writeFile(path, file));
        SearchWindow::options = optionsFrom(QStringLiteral("cwr")); // whatever a previous window left
        NVKMainWin win;
        win.show();
        win.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&win));
        QFETCH(QString, options);
        QCOMPARE(SearchWindow::options, optionsFrom(options));

        DialogAnswerer answerer;
        answerer.custom(QStringLiteral("search window"), [&](QWidget* dialog) -> QString {
            auto* regex = dialog->findChild<QCheckBox*>("regexCheck");
            if (!regex || regex->isChecked())
                return QStringLiteral("no unchecked regexCheck");
            regex->setChecked(true);
            qobject_cast<QDialog*>(dialog)->reject();
            return QString();
        });
        QTest::keyClick(&win, Qt::Key_F, Qt::ControlModifier);
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(SearchWindow::options, optionsFrom(options + u'r'));

        const QByteArray written = TestEnv::readFile(path);
        QVERIFY(written.contains("searchRegularExpression=true\n"));
        QCOMPARE(written.contains("other=kept\n"), file.contains("other=kept"));
        SearchWindow::options = SearchOptions();
        ExtraSettings reread;
        QVERIFY(reread.load());
        SearchWindow::readOptions(reread);
        QCOMPARE(SearchWindow::options, optionsFrom(options + u'r'));
    }

    void mainWindowWithoutTabsDoesNothing()
    {
        NVKMainWin win;
        win.show();
        win.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&win));
        win.closeTab();
        QCOMPARE(win.findChild<Tabs*>()->count(), 0);
        DialogAnswerer none; // any dialog that comes is a failure
        QTest::keyClick(&win, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClick(&win, Qt::Key_F3);
        QVERIFY2(none.allAnswered(), qPrintable(none.report()));
        QCOMPARE(none.answeredCount(), 0);
    }
};

QTEST_MAIN(TestSearchWindow)
#include "tst_searchwindow.moc"
