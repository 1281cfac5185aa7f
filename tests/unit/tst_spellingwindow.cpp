// Spelling as a user meets it, with the system's English and French dictionaries: the marks of an
// editor, its right-click entries, the Tools menu's settings, the dialog that walks the mistakes,
// and saved files that never hold anything of it.
#include "dialogs/spellcheckdialog.h"
#include "editor/editor.h"
#include "editor/spellingunderlines.h"
#include "mainwindow/mainwindow.h"
#include "mainwindowfixture.h"
#include "settings/extrasettings.h"
#include "spelling/personalwordlist.h"
#include "spelling/spellchecker.h"
#include "spelling/spellingservice.h"
#include "testenv.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace WindowParts;
using NVKGlobal::SpellingService;

namespace {

// Looks for an exact code match among the dictionaries of the program's shared service.
bool hasDictionary(const QString& code)
{
    const auto& installed = SpellingService::instance()->dictionaries();
    return std::any_of(installed.cbegin(), installed.cend(), [&](const auto& d) { return d.code == code; });
}

// Returns the first dictionary, in the service's order, whose code begins with "fr". It returns an
// empty string when there is none, and settingsKept turns that into a skip.
QString frenchCode()
{
    for (const auto& dictionary : SpellingService::instance()->dictionaries()) {
        if (dictionary.code.startsWith(QLatin1String("fr")))
            return dictionary.code;
    }
    return QString();
}

// The position of word's first letter in editor's text.
int positionOf(Editor& editor, const QString& word)
{
    // indexOf finds only the first occurrence and gives -1 when the word is absent, so callers
    // pass words that appear once.
    return int(editor.toPlainText().indexOf(word));
}

// Moves one past the first letter so that the point falls inside the word rather than on its left
// edge. The centre of that cursor rectangle is the point given to addEntries.
QPoint pointOf(Editor& editor, const QString& word)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(positionOf(editor, word) + 1);
    return editor.cursorRect(cursor).center();
}

} // namespace

class TestSpellingWindow : public QObject, public MainWindowFixture {
    Q_OBJECT

    Editor* editor() { return window->currentTabEditor(); }

    // Replaces the editor's whole content rather than sending keys. When rich is false, the string
    // is taken as plain text, tags and all.
    void type(const QString& html, bool rich)
    {
        if (rich)
            editor()->setHtml(html);
        else
            editor()->setPlainText(html);
        editor()->setFocus();
    }

private slots:
    void initTestCase()
    {
        TestEnv::initTestCase();
        // A QSKIP in initTestCase skips every slot of the class.
        TestEnv::cleanProgramDir(); // before the dictionaries take the personal word list
        if (!hasDictionary("en_US"))
            QSKIP("the English dictionary (hunspell-en-us) is not installed");
    }
    void init()
    {
        // Each slot gets a new window from the fixture, and cleanup stops it again.
        start();
        window->resize(800, 500);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { stop(); }

    // Marked in plain and rich text alike; a suggestion replaces the word in one undo step.
    void markedAndReplaced_data()
    {
        QTest::addColumn<bool>("rich");
        QTest::newRow("plain") << false;
        QTest::newRow("rich") << true;
    }
    void markedAndReplaced()
    {
        QFETCH(bool, rich);
        // The action named after the code makes English the editor's spelling language.
        actionOf(*window, "spellingLanguage_en_US")->trigger();
        type(rich ? "<p>A <b>wrold</b> of words</p>" : "A wrold of words", rich);
        QTRY_COMPARE(editor()->spelling()->markedWordsInView(), QStringList{"wrold"});

        QMenu menu;
        // addEntries returns true and fills the menu only when the point lies on a marked word.
        QVERIFY(editor()->spelling()->addEntries(&menu, pointOf(*editor(), "wrold")));
        QAction* world = nullptr;
        for (QAction* action : menu.actions()) {
            // Suggestion entries carry the suggested word as their text.
            if (action->text() == "world")
                world = action;
        }
        QVERIFY(world);
        const QString before = editor()->toHtml();
        world->trigger();
        QCOMPARE(editor()->toPlainText(), QString("A world of words"));
        QVERIFY(editor()->modified);
        if (rich) // the word's own format is kept
            QVERIFY(editor()->toHtml().contains(QLatin1String("font-weight:700;\">world")));
        QTRY_VERIFY(editor()->spelling()->markedWordsInView().isEmpty());
        editor()->undo();
        // One undo brings back the exact HTML from before, so the replacement took a single undo
        // step.
        QCOMPARE(editor()->toHtml(), before);

        // No entries where nothing is misspelt.
        QMenu plain;
        QVERIFY(!editor()->spelling()->addEntries(&plain, pointOf(*editor(), "words")));
    }

    // The marks are drawn, never written: a file saved with checking on is the one saved without.
    void savedFilesHoldNothingOfIt_data()
    {
        QTest::addColumn<bool>("rich");
        QTest::newRow("plain") << false;
        QTest::newRow("rich") << true;
    }
    void savedFilesHoldNothingOfIt()
    {
        QFETCH(bool, rich);
        type(rich ? "<p>Some <i>mispeled</i> wrods here</p>" : "Some mispeled wrods here", rich);
        // Both "mispeled" and "wrods" must be marked before the bytes are taken.
        QTRY_COMPARE(editor()->spelling()->markedWordsInView().size(), 2);
        TextFormat format;
        const QByteArray checked = editor()->bytesForSaving(&format);
        actionOf(*window, "optCheckSpellingAsYouType")->setChecked(false);
        // Unchecking the option clears the marks at once, without waiting for the thread.
        QVERIFY(editor()->spelling()->markedWordsInView().isEmpty());
        QCOMPARE(editor()->bytesForSaving(&format), checked);
        // setHtml and setPlainText leave the undo history empty, so any step here would have come
        // from marking or unmarking.
        QCOMPARE(editor()->document()->availableUndoSteps(), 0);
    }

    // The Tools menu's settings are kept in extra.set and apply to every document.
    void settingsKept()
    {
        const QString french = frenchCode();
        if (french.isEmpty())
            QSKIP("no French dictionary (hunspell-fr) is installed");
        actionOf(*window, "spellingLanguage_en_US")->trigger();
        type("the weather, quel bonheur", false);
        // With English chosen, the French word is marked and the English word is not.
        QTRY_VERIFY(editor()->spelling()->markedWordsInView().contains("bonheur"));
        QVERIFY(!editor()->spelling()->markedWordsInView().contains("weather"));
        // Choosing French reverses which word is marked.
        actionOf(*window, qPrintable("spellingLanguage_" + french))->trigger();
        QTRY_VERIFY(editor()->spelling()->markedWordsInView().contains("weather"));
        QVERIFY(!editor()->spelling()->markedWordsInView().contains("bonheur"));

        actionOf(*window, "optCheckSpellingAsYouType")->setChecked(false);
        QVERIFY(editor()->spelling()->language().isEmpty());
        // The restart reads the saved settings back. The option stays off, French stays selected,
        // and turning checking on applies French.
        restart();
        QVERIFY(!actionOf(*window, "optCheckSpellingAsYouType")->isChecked());
        QVERIFY(actionOf(*window, qPrintable("spellingLanguage_" + french))->isChecked());
        QVERIFY(editor()->spelling()->language().isEmpty());
        actionOf(*window, "optCheckSpellingAsYouType")->setChecked(true);
        QCOMPARE(editor()->spelling()->language(), french);
    }

    // "Add to dictionary" lasts: a new start knows the word.
    void addedWordKept()
    {
        actionOf(*window, "spellingLanguage_en_US")->trigger();
        type("Norvekish words", false);
        QTRY_COMPARE(editor()->spelling()->markedWordsInView(), QStringList{"Norvekish"});
        QMenu menu;
        QVERIFY(editor()->spelling()->addEntries(&menu, pointOf(*editor(), "Norvekish")));
        const QList<QAction*> entries = menu.actions();
        const auto add = std::find_if(entries.cbegin(), entries.cend(),
                                      [](QAction* a) { return a->objectName() == "spellingAddWord"; });
        QVERIFY(add != entries.cend());
        (*add)->trigger();
        QTRY_VERIFY(editor()->spelling()->markedWordsInView().isEmpty());
        // Adding a word leaves the document's undo history untouched.
        QVERIFY(editor()->document()->availableUndoSteps() == 0);

        // This separate service reads the default personal word list path. Its dictionaries load
        // asynchronously, so checker returns null until dictionaryReady fires.
        SpellingService fresh(NVKGlobal::installedDictionaries(), NVKGlobal::PersonalWordList::defaultPath());
        QSignalSpy ready(&fresh, &SpellingService::dictionaryReady);
        QVERIFY(!fresh.checker("en_US"));
        // Waits up to 10 seconds for the first dictionary to finish loading.
        QVERIFY(ready.wait(10000));
        // The word added through the menu was saved, and a near spelling is still rejected, so the
        // service is not simply accepting everything.
        QVERIFY(fresh.checker("en_US")->isCorrect("Norvekish"));
        QVERIFY(!fresh.checker("en_US")->isCorrect("Norvekisj"));
    }

    // The dialog walks from the cursor to the end and round; "Replace all" is one undo step.
    void dialogWalksTheMistakes()
    {
        // The text holds four misspelt words: "wrold", "teh" twice and "zzxq". The cursor is
        // placed on "one", so the walk first reaches "teh".
        type("wrold one. teh cat and teh mat. zzxq", false);
        QTextCursor cursor = editor()->textCursor();
        cursor.setPosition(positionOf(*editor(), "one"));
        editor()->setTextCursor(cursor);
        SpellCheckDialog dialog(editor(), SpellingService::instance(), "en_US", window.get());
        dialog.show();
        // The dialog shows each mistake by selecting it in the editor.
        QTRY_COMPARE(editor()->textCursor().selectedText(), QString("teh"));
        // The context label shows the mistake in bold.
        QVERIFY(dialog.context->text().contains("<b>"));
        dialog.replacement->setText("the");
        // Replace all changes both "teh" at once.
        dialog.replaceAllButton->click();
        QCOMPARE(editor()->toPlainText(), QString("wrold one. the cat and the mat. zzxq"));
        QTRY_COMPARE(editor()->textCursor().selectedText(), QString("zzxq"));
        dialog.ignoreButton->click();
        // After "zzxq", Ignore wraps round to the start of the text, which reaches "wrold".
        QTRY_COMPARE(editor()->textCursor().selectedText(), QString("wrold")); // round from the start
        dialog.ignoreButton->click();
        // Once the walk is over, the status must contain "3" and Replace must be disabled.
        QTRY_VERIFY(dialog.status->text().contains("3"));
        QVERIFY(!dialog.replaceButton->isEnabled());
        // A single undo reverts both replacements.
        editor()->undo();
        QCOMPARE(editor()->toPlainText(), QString("wrold one. teh cat and teh mat. zzxq"));
    }

    void noDocumentNoCheck()
    {
        QVERIFY(actionOf(*window, "actionCheckSpelling")->isEnabled());
        actionOf(*window, "actionCloseTab")->trigger();
        // After the current tab is closed, Check Spelling must be disabled.
        QVERIFY(!actionOf(*window, "actionCheckSpelling")->isEnabled());
    }
};

QTEST_MAIN(TestSpellingWindow)
#include "tst_spellingwindow.moc"
