/*
 * Drives the main window through its actions, tab widget, menus and settings files, one fresh
 * window per test. Before each test, init empties the program folder, so no settings or
 * recent-file list is left from an earlier test; cleanup checks that no window is left open. Test
 * files live in one temporary folder kept for the whole run. A DialogAnswerer is given, in order,
 * the message boxes and file dialogs a step should raise and the answers to give; allAnswered then
 * reports whether each was met. Fixture helpers such as tabsOf, actionOf and menuOf take the
 * window and reach its parts.
 */
#include "base/constants.h"
#include "dialogs/searchwindow.h"
#include "dialoganswerer.h"
#include "editor/editor.h"
#include "mainwindow/mainwindow.h"
#include "mainwindowfixture.h"
#include "messages.h"
#include "settings/recentfileslist.h"
#include "testenv.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace WindowParts;

using TestEnv::readFile;
using TestEnv::writeFile;

// The window's main paths: start-up, per-document wiring, titles, opening, closing with its
// questions, tab navigation and the tab menus.
class TestMainWindow : public QObject {
    Q_OBJECT

private:
    // Shared by every test, so each test gives its files names of its own ("wire-a.txt",
    // "title-a.txt", ...) to keep them from overwriting each other.
    QTemporaryDir dir;
    // Writes content under dir and returns its full path. The default ends in a newline, which is
    // why a file saved after typing "A" reads "text\nA".
    QString file(const QString& name, const QByteArray& content = "text\n")
    {
        const QString path = dir.filePath(name);
        writeFile(path, content);
        return path;
    }
    // Moves to the end first, so typed text is appended after the file's own text rather than put
    // before it.
    static void type(Editor* editor, const QString& text)
    {
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, text);
    }
    // Answers the popup menu that the action opens: checks its entries, then closes it.
    static QStringList popupEntries(const std::function<void()>& action)
    {
        // The action may open the menu in its own blocking loop. The 5 ms timer fires inside that
        // loop, so the menu is read and closed from within it. If no popup ever appears, as for
        // tab 7 below, the timer dies with this function and the list stays empty.
        QStringList entries;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                // Separators are recorded as "-" and disabled entries get " (disabled)", so one
                // list comparison checks order and state together.
                for (QAction* a : menu->actions())
                    entries << (a->isSeparator() ? QStringLiteral("-")
                                                 : a->text() + (a->isEnabled() ? "" : " (disabled)"));
                menu->close();
                timer.stop();
            }
        });
        timer.start();
        action();
        return entries;
    }

private slots:
    void initTestCase()
    {
        TestEnv::initTestCase();
        // Every file() call depends on this folder, so a failure stops the class before any test
        // runs.
        QVERIFY(dir.isValid());
    }
    void init() { TestEnv::cleanProgramDir(); }
    void cleanup() { TestEnv::verifyNoStrayWindows(); }

    void startsWithOneNewDocument()
    {
        DialogAnswerer answerer;
        NVKMainWin win;
        QCOMPARE(tabsOf(win).count(), 1);
        QCOMPARE(tabsOf(win).tabText(0), QStringLiteral("New document"));
        QCOMPARE(win.windowTitle(), QStringLiteral("New document \u2013 Norvek Editor 9.8"));
        QCOMPARE(NVK_VER, QStringLiteral("Norvek Editor 9.8"));
        QVERIFY(win.currentTabEditor());
        QCOMPARE(win.currentTabEditor()->index, 0);
        QVERIFY(!actionOf(win, "actionShowInExplorer")->isEnabled());
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
    }

    // A folder (or a FIFO, a device) in params.set's place is no settings file: the window starts
    // with the defaults and no box; the error log says why (tst_hostilereaders). A file that cannot
    // be opened still gets the box, which root cannot be made to meet here (tst_params).
    void settingsThatAreNoFileAreSkipped()
    {
        // Creates a directory under the settings file's name.
        QVERIFY(QDir().mkpath(TestEnv::programDir() + "/params.set"));
        DialogAnswerer answerer;
        {
            // The inner scope destroys the window before the folder is removed below.
            NVKMainWin win;
            // 40.0 and the checked switch-to-new-tab option are what the window uses when it reads
            // no settings.
            QCOMPARE(win.editorAt(0)->tabStopDistance(), 40.0);
            QVERIFY(actionOf(win, "optSwitchToNewTab")->isChecked());
        }
        QDir(TestEnv::programDir() + "/params.set").removeRecursively();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
    }

    void storedSettingsApplyAtStart()
    {
        // Close buttons and full recent paths shown, toolbar not in the window, a recent entry.
        QByteArray settings = readFile(QStringLiteral(NVK_FIXTURES_DIR "/settings/params-default.set"));
        QVERIFY(!settings.isEmpty());
        // In the options block the fifth and eighth values go from 0 to 1. The fifth is the tab
        // close buttons, as optionToggleWritesTheSettingsAtOnce shows, and the eighth is the full
        // recent paths named above.
        settings.replace("#options 11\n1\n1\n1\n1\n0\n1\n0\n0\n", "#options 11\n1\n1\n1\n1\n1\n1\n0\n1\n");
        settings.replace("#toolbar 20\n4\n", "#toolbar 20\n0\n");
        settings.replace("#search 1\n2\n", "#search 1\n5\n");
        writeFile(TestEnv::programDir() + "/params.set", settings);
        const QString a = file("stored-a.txt");
        // recent.set holds the entry's path on its first line and one more field on the next.
        writeFile(TestEnv::programDir() + "/recent.set", a.toUtf8() + "\n01/02/2026");

        NVKMainWin win;
        QVERIFY(tabsOf(win).tabsClosable());
        QVERIFY(actionOf(win, "optFullRecentPaths")->isChecked());
        // The first recent entry is the menu's fourth action, value(3), the same one the Ctrl+0
        // test below triggers.
        QCOMPARE(menuOf(win, "recentMenu")->actions().value(3)->text(), a);
        QVERIFY(!actionOf(win, "actionShowToolbar")->isChecked());
        QVERIFY(!win.findChild<QToolBar*>(QStringLiteral("toolbar"))); // not in the window
        QCOMPARE(win.size(), QSize(800, 600));
        QCOMPARE(SearchWindow::minimumLength, 5);
        // Set so that saveParams writes 3 (checked below). It is reset at the end because the
        // static member outlives this window.
        SearchWindow::minimumLength = 3;

        // Showing the toolbar docks it at the top; hidden again, it stays hidden at the next start.
        actionOf(win, "actionShowToolbar")->setChecked(true);
        QCOMPARE(win.toolBarArea(toolbarOf(win)), Qt::TopToolBarArea);
        QVERIFY(!toolbarOf(win)->isHidden());
        actionOf(win, "actionShowToolbar")->setChecked(false);
        // Writes the current state at once, so the file can be checked without closing the window.
        win.saveParams();
        QVERIFY(readFile(settingsPath()).contains("#toolbar 20\n0\n"));
        QVERIFY(readFile(settingsPath()).contains("#search 1\n3\n"));
        SearchWindow::minimumLength = 2;

        // Entries added later show their full path too.
        const QString b = file("stored-b.txt");
        win.open(QStringList{b});
        // The entry for b appears after the window has started, so this checks that the option
        // applies to later entries too.
        QCOMPARE(menuOf(win, "recentMenu")->actions().value(3)->text(), b);
    }

    // Tests and other code that holds only the window find its commands by name.
    void everyCommandHasAName()
    {
        NVKMainWin win;
        QStringList unnamed;
        const auto check = [&](QAction* action) {
            if (!action->isSeparator() && action->objectName().isEmpty())
                unnamed << action->text();
        };
        // Only direct children, because the menus' actions are walked separately below.
        for (QAction* action : win.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
            check(action);
        for (QMenu* menu : win.menuBar()->findChildren<QMenu*>()) {
            if (menu->objectName().isEmpty())
                unnamed << menu->title();
            for (QAction* action : menu->actions())
                if (!action->menu()) // a submenu is named as a menu
                    check(action);
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String(", "))));
        // In a menu text "&&" shows as one literal ampersand, not as a shortcut marker.
        QCOMPARE(actionOf(win, "actionSearch")->text(), QStringLiteral("Search && replace"));
    }

    void fileMenuHasItsEntriesInOrder()
    {
        NVKMainWin win;
        // The File menu is reached through its menu-bar action's menu().
        QMenu* menu = qobject_cast<QMenu*>(actionOf(win, "fileMenuAction")->menu());
        QStringList entries;
        for (QAction* a : menu->actions())
            entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(entries,
                 (QStringList{"New", "Open", "Open &recent", "Reload file", "Save", "Save as...", "Rename file",
                              "Save all", "Save as a list", "-", "Show file in explorer", "-", "Close the tab", "Quit",
                              // Added after the described entries.
                              "-", "Reopen with &encoding", "Save &with encoding", "-", "Export as PDF...",
                              "Print preview...", "Print..."}));
        QStringList titles;
        for (QAction* a : win.menuBar()->actions())
            titles << a->text();
        // The Edit, Format, Paragraph, Insert and Table menus stand between the described ones.
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "Fo&rmat", "T&ools", "Para&graph", "&Insert", "&Table",
                                      "O&ptions", "Displ&ay", "&?"}));
    }

    // Each row names an action and the shortcuts it must have, in order, as QKeySequence::toString
    // writes them.
    void shortcutsHaveTheirAlternatives_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("open") << "actionOpen" << QStringList{"Ctrl+O", "F6"};
        QTest::newRow("reload") << "actionReload" << QStringList{"F5", "F9"};
        QTest::newRow("save as") << "actionSaveAs" << QStringList{"Ctrl+Shift+S", "F12"};
        QTest::newRow("rename") << "actionRename" << QStringList{"Ctrl+R", "F2"};
        QTest::newRow("save") << "actionSave" << QStringList{"Ctrl+S"};
        QTest::newRow("close") << "actionCloseTab" << QStringList{"Ctrl+W"};
        QTest::newRow("bar") << "actionHorizontalBar" << QStringList{"Ctrl+H"};
        QTest::newRow("help") << "actionHelp" << QStringList{"F1"};
    }
    void shortcutsHaveTheirAlternatives()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, keys);
        NVKMainWin win;
        // The map is built in each run, but only the row's own action is looked up.
        const QMap<QString, QAction*> actions = {{"actionOpen", actionOf(win, "actionOpen")},
                                                 {"actionReload", actionOf(win, "actionReload")},
                                                 {"actionSaveAs", actionOf(win, "actionSaveAs")},
                                                 {"actionRename", actionOf(win, "actionRename")},
                                                 {"actionSave", actionOf(win, "actionSave")},
                                                 {"actionCloseTab", actionOf(win, "actionCloseTab")},
                                                 {"actionHorizontalBar", actionOf(win, "actionHorizontalBar")},
                                                 {"actionHelp", actionOf(win, "actionHelp")}};
        QStringList actual;
        for (const QKeySequence& key : actions[action]->shortcuts())
            actual << key.toString();
        // Comparing whole lists also catches an extra shortcut or a changed order.
        QCOMPARE(actual, keys);
    }

    void toolbarShowsTheCatalogueInOrder()
    {
        NVKMainWin win;
        // The toolbar must list exactly the catalogue's names, in the catalogue's order.
        QCOMPARE(toolbarNamesOf(win), toolbarCatalogueNames());
        QCOMPARE(toolbarOf(win)->actions().value(10), actionOf(win, "actionBold"));
        // Toggles catalogue entry 10 (Bold). The first call removes it and the second puts it back
        // at index 10, not at the end.
        win.toolbarChanged(10);
        QVERIFY(!toolbarOf(win)->actions().contains(actionOf(win, "actionBold")));
        win.toolbarChanged(10);
        QCOMPARE(toolbarOf(win)->actions().indexOf(actionOf(win, "actionBold")), 10);
        // Of the menus, only Format shows the formatting switches.
        for (QAction* menuAction : win.menuBar()->actions())
            if (menuAction->menu() != menuOf(win, "formatMenu"))
                for (QAction* entry : menuAction->menu()->actions())
                    QVERIFY(entry != actionOf(win, "actionBold") && entry != actionOf(win, "actionStrikeOut"));
    }

    // init has removed the settings file, so its presence afterwards shows the toggle itself wrote
    // it.
    void optionToggleWritesTheSettingsAtOnce()
    {
        NVKMainWin win;
        QVERIFY(!QFile::exists(settingsPath()));
        actionOf(win, "optTabCloseButtons")->toggle();
        QVERIFY(tabsOf(win).tabsClosable());
        QVERIFY(savedParams().tabCloseButtons);
        const QByteArray written = readFile(settingsPath());
        // The fifth options value is the close-buttons flag that was just switched on.
        QVERIFY2(written.contains("#options 11\n1\n1\n1\n1\n1\n"), written.constData());
    }

    void themeToggleWritesTheSettingsBeforeTheThemeChanges()
    {
        NVKMainWin win;
        QByteArray writtenWhenRestyled;
        // The new style sheet restyles the window: by then the setting must be on disk.
        struct Watcher : QObject {
            QByteArray* seen;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::StyleChange && seen->isEmpty())
                    *seen = readFile(settingsPath());
                // Returning false lets every event go on to the window.
                return false;
            }
        } watcher;
        watcher.seen = &writtenWhenRestyled;
        win.installEventFilter(&watcher);
        actionOf(win, "optDarkTheme")->toggle();
        // Removed before the second toggle, so only the change to the dark theme is checked.
        win.removeEventFilter(&watcher);
        QVERIFY(!qApp->styleSheet().isEmpty());
        // The file's last lines must be the theme block with its flag at 1, already there when the
        // window was restyled.
        QVERIFY2(writtenWhenRestyled.endsWith("#theme 1\n1"), writtenWhenRestyled.right(20).constData());
        actionOf(win, "optDarkTheme")->toggle();
        QVERIFY(qApp->styleSheet().isEmpty());
    }

    // Closing a shown window writes the settings. They must match the stored defaults byte for
    // byte, and the recent list must be written empty.
    void firstStartWritesTheDefaultSettings()
    {
        const QByteArray golden = readFile(QStringLiteral(NVK_FIXTURES_DIR "/settings/params-default.set"));
        QVERIFY(!golden.isEmpty());
        NVKMainWin win;
        win.resize(800, 600);
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        QVERIFY(win.close());
        QCOMPARE(readFile(settingsPath()), golden);
        QCOMPARE(readFile(recentPath()), QByteArray());
    }

    void saveGoesToTheCurrentDocumentOnly()
    {
        const QString a = file("wire-a.txt"), b = file("wire-b.txt");
        NVKMainWin win;
        win.open(QStringList{a, b});
        QCOMPARE(tabsOf(win).count(), 2);
        Editor* ea = win.editorAt(0);
        Editor* eb = win.editorAt(1);
        type(ea, "A");
        type(eb, "B");
        tabsOf(win).setCurrentIndex(0);
        // The spy is set up only after typing, so it sees nothing but what the save sends.
        QSignalSpy savedA(ea, &Editor::newName);
        actionOf(win, "actionSave")->trigger();
        QCOMPARE(readFile(a), QByteArray("text\nA"));
        QCOMPARE(readFile(b), QByteArray("text\n"));
        // The other editor is still modified, which shows the save did not reach it.
        QVERIFY(eb->modified);

        // After closing one of the two, one trigger saves the other exactly once.
        win.closeTab(0);
        QCOMPARE(tabsOf(win).count(), 1);
        QSignalSpy savedB(eb, &Editor::newName);
        actionOf(win, "actionSave")->trigger();
        // Each newName emission whose third argument is "*" is counted as one save of eb. One
        // trigger must give exactly one.
        int saves = 0;
        for (const QList<QVariant>& args : savedB)
            saves += args.at(2).toString() == QLatin1String("*");
        QCOMPARE(saves, 1);
        QCOMPARE(readFile(b), QByteArray("text\nB"));
    }

    void titlesFollowTheirOwnTabs()
    {
        const QString a = file("title-a.txt"), b = file("title-b.txt");
        NVKMainWin win;
        win.open(QStringList{a, b});
        tabsOf(win).setCurrentIndex(0);
        Editor* eb = win.editorAt(1);
        // Sent for tab 1 while tab 0 is current. Only tab 1's text may change: the window title
        // keeps tab 0's name and the tooltip keeps b's full path.
        emit eb->newName("renamed.txt", 1, QString());
        QCOMPARE(tabsOf(win).tabText(1), QStringLiteral("renamed.txt"));
        QCOMPARE(win.windowTitle(), QStringLiteral("title-a.txt \u2013 Norvek Editor 9.8"));
        QCOMPARE(tabsOf(win).tabToolTip(1), b);
    }

    void movedTabsKeepTheirOwnNames()
    {
        const QString a = file("move-a.txt"), b = file("move-b.txt"), c = file("move-c.txt");
        NVKMainWin win;
        win.open(QStringList{a, b, c});
        for (int i = 0; i < 3; ++i)
            type(win.editorAt(i), "x");
        tabsOf(win).setCurrentIndex(0);
        // Moving tab 2 to position 1 gives the order a, c, b. Every editor is modified, so saveAll
        // touches all three, and no save may rename a tab after its old position.
        tabsOf(win).tabBar()->moveTab(2, 1);
        win.saveAll();
        QCOMPARE(tabsOf(win).tabText(0), QStringLiteral("move-a.txt"));
        QCOMPARE(tabsOf(win).tabText(1), QStringLiteral("move-c.txt"));
        QCOMPARE(tabsOf(win).tabText(2), QStringLiteral("move-b.txt"));
        // Each editor's index is renumbered to its new position.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(win.editorAt(i)->index, i);
    }

    void openingReusesOrSwitches()
    {
        const QString a = file("reuse-a.txt");
        NVKMainWin win;
        // An untouched "New document" takes the file.
        win.open(QStringList{a});
        QCOMPARE(tabsOf(win).count(), 1);
        QCOMPARE(tabsOf(win).tabText(0), QStringLiteral("reuse-a.txt"));
        // Now that the tab has a file, showing it in the file explorer becomes possible.
        QVERIFY(actionOf(win, "actionShowInExplorer")->isEnabled());
        // Already open and unmodified: switch to it, no new tab.
        win.newTab();
        QCOMPARE(tabsOf(win).currentIndex(), 1);
        type(win.editorAt(1), "keep me");
        win.open(QStringList{a});
        QCOMPARE(tabsOf(win).count(), 2);
        QCOMPARE(tabsOf(win).currentIndex(), 0);
        // Modified: opened a second time.
        type(win.editorAt(0), "changed");
        win.open(QStringList{a});
        // Opening a modified file again adds a third tab, and the file goes to the top of the
        // recent list.
        QCOMPARE(tabsOf(win).count(), 3);
        QCOMPARE(recentPathsOf(win).value(0), a);
    }

    // Opened by a relative name, a file stays in the recent list by its absolute path: started again
    // from another folder, Ctrl+0 opens that file, without offering to create one there.
    void recentEntryOpensFromAnotherFolder()
    {
        const QString a = file("start/a.txt", "from the start folder\n");
        {
            // Changes the current folder for this scope only, so "a.txt" is resolved inside start.
            const TestEnv::CurrentFolder start(dir.filePath("start"));
            NVKMainWin win;
            win.open(QStringList{"a.txt"});
            // The editor keeps the absolute path, not the relative name it was opened by.
            QCOMPARE(win.editorAt(0)->file->fileName(), a);
            QCOMPARE(tabsOf(win).tabToolTip(0), a);
        }
        QVERIFY(readFile(TestEnv::programDir() + "/recent.set").startsWith(a.toUtf8() + '\n'));

        // Now the current folder is the parent, where no a.txt exists.
        const TestEnv::CurrentFolder elsewhere(dir.path());
        NVKMainWin win;
        DialogAnswerer answerer;                                  // no question
        menuOf(win, "recentMenu")->actions().value(3)->trigger(); // Ctrl+0
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(win.editorAt(0)->file->fileName(), a);
        QCOMPARE(win.editorAt(0)->toPlainText(), QStringLiteral("from the start folder\n"));
        // No file was created in the new current folder.
        QVERIFY(!QFile::exists(dir.filePath("a.txt")));
    }

    void missingFileQuestion_data()
    {
        QTest::addColumn<bool>("create");
        QTest::newRow("yes creates and opens") << true;
        QTest::newRow("no opens nothing") << false;
    }
    void missingFileQuestion()
    {
        QFETCH(bool, create);
        // Each row uses its own name, so a file created by one row never exists for the other.
        const QString path = dir.filePath(create ? "created.txt" : "declined.txt");
        NVKMainWin win;
        // Untouched, that tab would have taken the file; a tab that is kept apart leaves it to a
        // new third tab.
        win.newTab(); // the current tab is no longer an untouched new document
        type(win.editorAt(1), "x");
        DialogAnswerer answerer;
        // Title, text (including " ?"), default answer and button set must all match for the
        // answer to count.
        answerer.messageBox(QMessageBox::Warning, "Nonexistent file",
                            QString("The file\n%1\ndoes not exist anymore. Do you want to create it ?").arg(path),
                            create ? QMessageBox::Yes : QMessageBox::No, QMessageBox::Yes | QMessageBox::No);
        win.open(QStringList{path});
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(QFile::exists(path), create);
        // Yes adds a tab for the created file. No leaves the two tabs alone and keeps the path out
        // of the recent list.
        QCOMPARE(tabsOf(win).count(), create ? 3 : 2);
        QCOMPARE(recentPathsOf(win).contains(path), create);
    }

    void unopenablePathIsReported()
    {
        NVKMainWin win;
        // Keeps the single tab from being reused, so a count of 1 at the end shows no tab was
        // added.
        type(win.editorAt(0), "x");
        DialogAnswerer answerer;
        answerer.messageBox(QMessageBox::Critical, "Openning error", Messages::couldNotOpen(dir.path()),
                            QMessageBox::Ok);
        win.open(QStringList{dir.path()}); // a directory exists but cannot be read as a document
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(tabsOf(win).count(), 1);
    }

    void closingATab_data()
    {
        QTest::addColumn<bool>("warn");
        QTest::addColumn<int>("answer"); // 0: no question expected
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QByteArray>("onDisk");
        QTest::newRow("yes saves and closes") << true << int(QMessageBox::Yes) << true << QByteArray("text\nedit");
        QTest::newRow("no closes unsaved") << true << int(QMessageBox::No) << true << QByteArray("text\n");
        QTest::newRow("cancel keeps") << true << int(QMessageBox::Cancel) << false << QByteArray("text\n");
        QTest::newRow("no warning closes") << false << 0 << true << QByteArray("text\n");
    }
    void closingATab()
    {
        QFETCH(bool, warn);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(QByteArray, onDisk);
        // Built from the row's tag with spaces replaced by dashes, e.g. "close-cancel-keeps.txt",
        // so every row has its own file.
        const QString path = file(QString("close-%1.txt").arg(QTest::currentDataTag()).replace(' ', '-'));
        NVKMainWin win;
        // Without this, the untouched first tab would take the file and no second tab would exist.
        type(win.editorAt(0), "x"); // keeps the first tab from taking the file
        win.open(QStringList{path});
        actionOf(win, "optWarnOnTabClose")->setChecked(warn);
        Editor* editor = win.editorAt(1);
        type(editor, "edit");
        // Tab 1 is not current when closed, so the question is about the tab named, not the one
        // shown.
        tabsOf(win).setCurrentIndex(0);
        DialogAnswerer answerer;
        // A row with answer 0 expects no message box at all.
        if (answer)
            answerer.messageBox(QMessageBox::Warning, Messages::unsavedModificationsTitle,
                                Messages::unsavedModifications, QMessageBox::StandardButton(answer),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // QPointer becomes null when the editor is deleted, which is how a closed tab is
        // recognized.
        QPointer<Editor> watched(editor);
        win.closeTab(1);
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(watched.isNull(), closed);
        QCOMPARE(tabsOf(win).count(), closed ? 1 : 2);
        QCOMPARE(readFile(path), onDisk);
    }

    void closingATabWhoseSaveFailsKeepsIt()
    {
        NVKMainWin win;
        type(win.editorAt(0), "never lose me");
        DialogAnswerer answerer;
        // The document has no file, so Yes leads to a save dialog. An empty answer cancels that
        // dialog, and the tab must survive the failed save.
        answerer
            .messageBox(QMessageBox::Warning, Messages::unsavedModificationsTitle, Messages::unsavedModifications,
                        QMessageBox::Yes)
            .fileDialog(Messages::saveFileTitle, QString()); // the user cancels the save dialog
        win.closeTab(0);
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(tabsOf(win).count(), 1);
        QVERIFY(win.editorAt(0)->toPlainText().contains("never lose me"));
    }

    void closingTheLastTabLeavesNoDocument()
    {
        NVKMainWin win;
        // With no argument the current (and only) tab is closed.
        win.closeTab();
        QCOMPARE(tabsOf(win).count(), 0);
        QCOMPARE(win.windowTitle(), NVK_VER);
        // Toolbar entries 2 to 17 act on a document, so each must be disabled while none is open.
        for (int i = 2; i <= 17; ++i)
            QVERIFY2(!toolbarOf(win)->actions().at(i)->isEnabled(), qPrintable(QString::number(i)));
        QVERIFY(!fontBoxOf(win)->isEnabled());
        QVERIFY(!actionOf(win, "actionSelectedFont")->isEnabled());
        QVERIFY(actionOf(win, "actionNew")->isEnabled() && actionOf(win, "actionOpen")->isEnabled() &&
                actionOf(win, "actionHelp")->isEnabled());
        // With zero tabs, closing and moving to the next tab have nothing to act on and must leave
        // the window usable.
        win.closeTab(); // nothing to close
        win.nextTab();
        actionOf(win, "actionNew")->trigger();
        QCOMPARE(tabsOf(win).count(), 1);
        // New brings back a document, and with it the commands that act on one.
        QVERIFY(actionOf(win, "actionSave")->isEnabled());
        QCOMPARE(win.windowTitle(), QStringLiteral("New document \u2013 Norvek Editor 9.8"));
    }

    void closingTheWindowAsks_data()
    {
        QTest::addColumn<int>("unsaved");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QByteArray>("firstOnDisk");
        using B = QMessageBox;
        // Each editor gets its own index typed in, so the first file reads "text\n0" only when it
        // was saved.
        QTest::newRow("one, no") << 1 << QList<int>{B::No} << true << QByteArray("text\n");
        QTest::newRow("one, yes") << 1 << QList<int>{B::Yes} << true << QByteArray("text\n0");
        QTest::newRow("one, cancel") << 1 << QList<int>{B::Cancel} << false << QByteArray("text\n");
        QTest::newRow("two, no to all") << 2 << QList<int>{B::NoToAll} << true << QByteArray("text\n");
        // The first document is saved before the second is cancelled. Its file stays written even
        // though the window stays open.
        QTest::newRow("two, yes then cancel") << 2 << QList<int>{B::Yes, B::Cancel} << false << QByteArray("text\n0");
        QTest::newRow("two, yes to all") << 2 << QList<int>{B::YesToAll} << true << QByteArray("text\n0");
    }
    void closingTheWindowAsks()
    {
        QFETCH(int, unsaved);
        QFETCH(QList<int>, answers);
        QFETCH(bool, closes);
        QFETCH(QByteArray, firstOnDisk);
        QStringList paths;
        for (int i = 0; i < unsaved; ++i)
            paths << file(QString("window-%1-%2.txt").arg(QTest::currentDataTag()).arg(i).replace(' ', '-'));
        NVKMainWin win;
        win.open(paths);
        for (int i = 0; i < unsaved; ++i)
            type(win.editorAt(i), QString::number(i));
        // One unsaved document gets Yes/No/Cancel; two or more also get the to-all answers.
        const auto buttons = unsaved == 1 ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                          : QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No |
                                                QMessageBox::NoToAll | QMessageBox::Cancel;
        DialogAnswerer answerer;
        for (int i = 0; i < answers.size(); ++i)
            answerer.messageBox(QMessageBox::Warning, "Unsaved document",
                                QString("The document \"%1\" have not been saved.\nDo you want to save it?")
                                    .arg(QFileInfo(paths[i]).fileName()),
                                QMessageBox::StandardButton(answers[i]), buttons);
        // Shown so that close() goes through the same question path as a user closing the window.
        win.show();
        QCOMPARE(win.close(), closes);
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(readFile(paths[0]), firstOnDisk);
        // Settings are written only when the window really closes. The recent list already exists
        // because opening the files wrote it.
        QCOMPARE(QFile::exists(settingsPath()), closes);
        QCOMPARE(QFile::exists(recentPath()), true);
    }

    void closingTheWindowWithoutWarningDoesNotAsk()
    {
        NVKMainWin win;
        // With the warning off, an unsaved document goes without a question. The empty answerer
        // shows none appeared.
        actionOf(win, "optWarnOnWindowClose")->setChecked(false);
        type(win.editorAt(0), "lost on purpose");
        DialogAnswerer answerer;
        win.show();
        QVERIFY(win.close());
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
    }

    void closeOthersKeepsOneTab()
    {
        NVKMainWin win;
        actionOf(win, "optWarnOnWindowClose")->setChecked(false);
        for (int i = 0; i < 3; ++i)
            win.newTab();
        tabsOf(win).setTabText(2, "kept");
        QList<QPointer<Editor>> editors;
        for (int i = 0; i < 4; ++i)
            editors << QPointer<Editor>(win.editorAt(i));
        // Sent the way a tab's Close others entry sends it, for the third tab.
        emit tabsOf(win).closeAllExcept(2);
        QCOMPARE(tabsOf(win).count(), 1);
        QCOMPARE(tabsOf(win).tabText(0), QStringLiteral("kept"));
        // The kept tab is the same editor object, now first and renumbered 0. The other three are
        // deleted.
        QCOMPARE(win.editorAt(0), editors[2].data());
        QCOMPARE(editors[2]->index, 0);
        QVERIFY(editors[0].isNull() && editors[1].isNull() && editors[3].isNull());
        // The document commands act on the kept one.
        type(editors[2], "kept");
        // The Upper command must act on the kept editor and not on one of the deleted ones.
        editors[2]->selectAll();
        actionOf(win, "actionUpper")->trigger();
        QCOMPARE(editors[2]->toPlainText(), QStringLiteral("KEPT"));
    }

    void switchingToNewTabsFollowsTheirOptions_data()
    {
        QTest::addColumn<bool>("switchNew");
        QTest::addColumn<bool>("switchOpened");
        QTest::newRow("both") << true << true;
        QTest::newRow("new only") << true << false;
        QTest::newRow("opened only") << false << true;
        QTest::newRow("neither") << false << false;
    }
    void switchingToNewTabsFollowsTheirOptions()
    {
        QFETCH(bool, switchNew);
        QFETCH(bool, switchOpened);
        const QString a = file("switch-a.txt");
        NVKMainWin win;
        actionOf(win, "optSwitchToNewTab")->setChecked(switchNew);
        actionOf(win, "optSwitchToOpenedTab")->setChecked(switchOpened);
        // Keeps the first tab from taking the file, so opening it adds tab 1.
        type(win.editorAt(0), "x");
        win.open(QStringList{a});
        QCOMPARE(tabsOf(win).currentIndex(), switchOpened ? 1 : 0);
        // Back to tab 0 first, so the following new tab (index 2) shows a switch only if the
        // option asks for one.
        tabsOf(win).setCurrentIndex(0);
        win.newTab();
        QCOMPARE(tabsOf(win).currentIndex(), switchNew ? 2 : 0);
    }

    void tabNavigationWrapsAround()
    {
        NVKMainWin win;
        win.newTab();
        win.newTab();
        QCOMPARE(tabsOf(win).currentIndex(), 2);
        // From the last of three tabs, next goes to 0 and previous from 0 goes back to 2.
        win.nextTab();
        QCOMPARE(tabsOf(win).currentIndex(), 0);
        win.previousTab();
        QCOMPARE(tabsOf(win).currentIndex(), 2);
        win.previousTab();
        QCOMPARE(tabsOf(win).currentIndex(), 1);
    }

    void middleClickClosesTheTabUnderThePointer()
    {
        NVKMainWin win;
        win.newTab();
        // Shown and exposed so the tab bar has real tab rectangles to click.
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        QPointer<Editor> first(win.editorAt(0));
        QTabBar* bar = tabsOf(win).tabBar();
        QTest::mouseClick(bar, Qt::MiddleButton, {}, bar->tabRect(0).center());
        QCOMPARE(tabsOf(win).count(), 1);
        QVERIFY(first.isNull());
        // Released where no tab lies: nothing closes.
        QTest::mouseClick(bar, Qt::MiddleButton, {}, QPoint(bar->tabRect(0).right() + 20, bar->height() / 2));
        QCOMPARE(tabsOf(win).count(), 1);
    }

    void tabMenusOfferTheirEntries()
    {
        const QString a = file("menu-a.txt");
        NVKMainWin win;
        // A new document has no file, so the path entries are disabled, and with one tab there are
        // no others to close.
        QCOMPARE(popupEntries([&] { tabsOf(win).showMenuFor(0); }),
                 (QStringList{"Copy the full path (disabled)", "Show file in explorer (disabled)", "-", "Close",
                              "Close others (disabled)"}));
        win.newTab();
        win.open(QStringList{a});
        QCOMPARE(popupEntries([&] { tabsOf(win).showMenuFor(1); }),
                 (QStringList{"Copy the full path", "Show file in explorer", "-", "Close", "Close others"}));
        // Tab 7 does not exist, so no menu appears and the list is empty.
        QVERIFY(popupEntries([&] { tabsOf(win).showMenuFor(7); }).isEmpty());
        // Sent as if the tab area were right-clicked away from any tab.
        QCOMPARE(popupEntries([&] { emit tabsOf(win).triggerTabsMenu(QPoint(10, 10)); }),
                 (QStringList{"New", "Open", "Save all", "Save as a list"}));
        // The window's own menu (toolbar, menu bar, frame).
        QCOMPARE(popupEntries([&] {
                     QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
                     // A context-menu event sent straight to the window gives its own two toolbar
                     // entries.
                     QCoreApplication::sendEvent(&win, &event);
                 }),
                 (QStringList{"Show the toolbar", "Customize the toolbar"}));
    }

    void nonBreakingCharactersArePlainCharacters()
    {
        NVKMainWin win;
        emit shortcutOf(win, "shortcutNbsp")->activated();
        emit shortcutOf(win, "shortcutNbHyphen")->activated();
        // toRawText keeps U+00A0 as it is, whereas QTextDocument::toPlainText would turn it into a
        // space. So this checks that both shortcuts inserted their characters.
        QCOMPARE(win.editorAt(0)->document()->toRawText(), QString(QChar(0x00A0)) + QChar(0x2011));
    }

    void f10OpensTheFileMenu()
    {
        NVKMainWin win;
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
        // Called directly rather than through a simulated key click, so only the window's own F10
        // handling is tested.
        win.keyPressEvent(&f10);
        QCOMPARE(win.menuBar()->activeAction(), actionOf(win, "fileMenuAction"));
        // The active menu is cleared so the test ends with no menu left open.
        win.menuBar()->setActiveAction(nullptr);
    }
};

// Creates the application object and runs the private slots in order. The moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
