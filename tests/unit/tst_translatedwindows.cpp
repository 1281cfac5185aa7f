#include "dialogs/about.h"
#include "dialogs/gotolinedialog.h"
#include "dialogs/help.h"
#include "dialogs/searchwindow.h"
#include "dialogs/toolbarcustomizer.h"
#include "editor/editor.h"
#include "editor/renamewindow.h"
#include "mainwindow/mainwindow.h"
#include "mainwindowfixture.h"
#include "testenv.h"
#include "translationfile.h"

#include <QAction>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QTranslator>

#include <tuple>

using namespace WindowParts;

// Passes every look-up to the shipped French translation and notes the program's texts that it
// did not find. lupdate files a text under the class it reads in the source; tr() looks it up
// under the class it runs in, and the two differ when a class lacks its meta-object, for example.
// Qt's own texts ("Cancel" of a button box) come from Qt's translation, as in the program.
class MissRecorder : public QTranslator {
public:
    QTranslator french;
    QTranslator qt;
    QSet<QString> programTexts;
    mutable QStringList misses;

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        QString text = french.translate(context, source, disambiguation, n);
        if (text.isEmpty())
            text = qt.translate(context, source, disambiguation, n);
        if (text.isEmpty() && programTexts.contains(QString::fromUtf8(source)) && !isQtsOwn(context))
            misses << QString::fromUtf8(context) + QStringLiteral(": ") + QString::fromUtf8(source);
        return text;
    }

private:
    // Without Qt's translation installed, Qt's own classes cannot be told apart from a class of
    // the program that lost its context: only the program's contexts are checked then.
    bool isQtsOwn(const char* context) const
    {
        return qt.isEmpty() && context[0] == 'Q' && qstrcmp(context, "QObject") != 0;
    }
};

// The windows in French, as the program shows them with the translation beside it.
class TestTranslatedWindows : public QObject {
    Q_OBJECT

    MissRecorder recorder;

    // The mnemonics of one menu's entries (or of the menu bar's titles) that more than one
    // entry claims.
    static QStringList clashes(const QList<QAction*>& actions)
    {
        QHash<QChar, QStringList> byKey;
        for (QAction* action : actions) {
            const QString text = action->text();
            for (qsizetype i = text.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < text.size();
                 i = text.indexOf(QLatin1Char('&'), i + 2)) {
                if (text.at(i + 1) != QLatin1Char('&')) {
                    byKey[text.at(i + 1).toLower()] << text;
                    break;
                }
            }
        }
        QStringList found;
        for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
            if (it.value().size() > 1)
                found << it.value().join(QStringLiteral(" / "));
        return found;
    }

    static void collectMenus(QMenu* menu, QList<QMenu*>& menus)
    {
        menus << menu;
        for (QAction* action : menu->actions())
            if (action->menu())
                collectMenus(action->menu(), menus);
    }

private slots:
    void initTestCase()
    {
        TestEnv::initTestCase();
        QVERIFY2(recorder.french.load(QStringLiteral(NVK_QM_FILE)), NVK_QM_FILE);
        std::ignore = recorder.qt.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        for (const TranslationMessage& m : readTranslationFile(QStringLiteral(NVK_TRANSLATIONS_DIR "/nvk_fr.ts")))
            recorder.programTexts.insert(m.source);
        QVERIFY(!recorder.programTexts.isEmpty());
        QCoreApplication::installTranslator(&recorder);
    }
    void cleanupTestCase() { QCoreApplication::removeTranslator(&recorder); }
    void init()
    {
        TestEnv::cleanProgramDir();
        recorder.misses.clear();
    }
    void cleanup() { TestEnv::verifyNoStrayWindows(); }

    void everyWindowFindsItsTexts()
    {
        NVKMainWin win;
        Editor* editor = win.currentTabEditor();
        QVERIFY(editor);
        {
            Help help(&win);
            help.displayFormats();
            help.displayAutosave();
            help.displaySearch();
            help.displayFileLists();
        }
        {
            About about(&win);
        }
        {
            SearchWindow search(editor, &win);
        }
        {
            Params shown;
            ToolbarCustomizer customizer(&win, shown.toolbarActions);
        }
        {
            RenameWindow rename(&win, QStringLiteral("letter.txt"));
        }
        {
            GoToLineDialog goToLine(editor, &win);
        }
        recorder.misses.removeDuplicates();
        QVERIFY2(recorder.misses.isEmpty(), qPrintable(recorder.misses.join(QLatin1Char('\n'))));

        QCOMPARE(actionOf(win, "actionOpen")->text(), QStringLiteral("Ouvrir"));
        QCOMPARE(win.windowTitle(), QStringLiteral("Nouveau document \u2013 Norvek Editor 9.8"));
    }

    // Alt and a letter must reach one entry only, in the menu bar and in every menu.
    void acceleratorsAreUniqueInEachMenu()
    {
        NVKMainWin win;
        QStringList found = clashes(win.menuBar()->actions());
        QList<QMenu*> menus;
        for (QAction* title : win.menuBar()->actions())
            if (title->menu())
                collectMenus(title->menu(), menus);
        QVERIFY(!menus.isEmpty());
        for (QMenu* menu : menus)
            found << clashes(menu->actions());
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestTranslatedWindows)
#include "tst_translatedwindows.moc"
