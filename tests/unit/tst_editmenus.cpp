#include "editor/editor.h"
#include "mainwindow/mainwindow.h"
#include "mainwindowfixture.h"
#include "testenv.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace WindowParts;

// The Edit and Format menus: where they stand, the keys they show, and what their entries do to
// the current document when chosen with the mouse.
class TestEditMenus : public QObject, private MainWindowFixture {
    Q_OBJECT

private:
    static QStringList entries(QMenu* menu)
    {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-")
                                            : action->text() + QLatin1Char('\t') + action->shortcut().toString());
        return texts;
    }

private slots:
    void initTestCase() { TestEnv::initTestCase(); }
    void init() { start(); }
    void cleanup() { stop(); }

    void menusShowTheirKeys()
    {
        QCOMPARE(entries(menuOf(*window, "editMenu")),
                 (QStringList{"Undo\tCtrl+Z", "Redo\tCtrl+Y", "-", "Cut\tCtrl+X", "Copy\tCtrl+C", "Paste\tCtrl+V",
                              "Paste without formatting\tCtrl+Shift+V", "-", "Select all\tCtrl+A", "-",
                              "Search && replace\tCtrl+F", "Go to line\tCtrl+G", "-", "Sort lines\t"}));
        QCOMPARE(entries(menuOf(*window, "formatMenu")),
                 (QStringList{"Bold\tCtrl+B", "Italic\tCtrl+I", "Underline\tCtrl+U", "Strike\t"}));
        // The Tools menu keeps its search entry.
        QVERIFY(menuOf(*window, "toolsMenu")->actions().contains(actionOf(*window, "actionSearch")));
    }

    // Every key the help promises is shown in a menu, beside its entry.
    void everyHelpKeyIsInAMenu()
    {
        QList<QKeySequence> shown;
        for (QMenu* menu : window->menuBar()->findChildren<QMenu*>())
            for (QAction* action : menu->actions())
                shown << action->shortcuts();
        for (const char* key : {"Ctrl+C", "Ctrl+X", "Ctrl+V", "Ctrl+Shift+V", "Ctrl+Z", "Ctrl+Y", "Ctrl+B", "Ctrl+I",
                                "Ctrl+U", "Ctrl+F", "Ctrl+G", "Ctrl+P", "Ctrl+H"})
            QVERIFY2(shown.contains(QKeySequence(QLatin1String(key))), key);
    }

    void entriesActOnTheCurrentDocument()
    {
        Editor* editor = window->currentTabEditor();
        QTest::keyClicks(editor, QStringLiteral("one two"));
        QVERIFY(editor->modified);
        actionOf(*window, "actionUndo")->trigger();
        QCOMPARE(editor->toPlainText(), QString());
        // Undone to the saved state, the document is no longer unsaved, as with the key.
        QVERIFY(!editor->modified);
        actionOf(*window, "actionRedo")->trigger();
        QCOMPARE(editor->toPlainText(), QStringLiteral("one two"));
        QVERIFY(editor->modified);

        actionOf(*window, "actionSelectAll")->trigger();
        QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("one two"));
        actionOf(*window, "actionCopy")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("one two"));
        actionOf(*window, "actionCut")->trigger();
        QCOMPARE(editor->toPlainText(), QString());
        actionOf(*window, "actionPaste")->trigger();
        actionOf(*window, "actionPaste")->trigger();
        QCOMPARE(editor->toPlainText(), QStringLiteral("one twoone two"));
        editor->document()->setModified(false);
    }

    // The editor keeps its own keys: the menu's entries do not compete with it for them.
    void keysStillReachTheText()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        Editor* editor = window->currentTabEditor();
        QTest::keyClicks(editor, QStringLiteral("abc"));
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor->toPlainText(), QString());
        QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor->toPlainText(), QStringLiteral("abc"));
        QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
        QVERIFY(actionOf(*window, "actionBold")->isChecked());
        editor->document()->setModified(false);
    }

    // With no document there is nothing to edit, print or export.
    void documentCommandsNeedADocument()
    {
        window->closeTab();
        QCOMPARE(tabsOf(*window).count(), 0);
        for (const char* name :
             {"actionUndo", "actionRedo", "actionCut", "actionCopy", "actionPaste", "actionPastePlain",
              "actionSelectAll", "actionPrint", "actionPrintPreview", "actionExportPdf"})
            QVERIFY2(!actionOf(*window, name)->isEnabled(), name);
        window->newTab();
        for (const char* name : {"actionUndo", "actionPaste", "actionPrint", "actionExportPdf"})
            QVERIFY2(actionOf(*window, name)->isEnabled(), name);
    }
};

QTEST_MAIN(TestEditMenus)
#include "tst_editmenus.moc"
