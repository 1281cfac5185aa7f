#pragma once

#include "mainwindow/mainwindow.h"
#include "settings/params.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QAction;
class QDoubleSpinBox;
class QFontComboBox;
class QMenu;
class QShortcut;
class QTextEdit;
class QTimer;
class QToolBar;
class Tabs;

// The set-up of tests that drive one main window. A test class inherits it after QObject, calls
// start() from init() and stop() from cleanup(): each test gets a clean program folder
// (TestEnv::cleanProgramDir), a temporary folder of its own for its documents, and a window with
// its one "New document" tab.
class MainWindowFixture {
protected:
    void start();
    // A new window in place of the current one, reading the settings files as they are now.
    void restart();
    void stop();

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<NVKMainWin> window;
};

// The parts of a main window as a user meets them, found by their objectName the way the window
// names them. A part that is missing ends the test program with its name.
namespace WindowParts {

Tabs& tabsOf(const QWidget& window);
QAction* actionOf(const QWidget& window, const char* name);
QMenu* menuOf(const QWidget& window, const char* name);
QToolBar* toolbarOf(const QWidget& window);
// The toolbar's catalogue by objectName, in its order (the two choosers by their boxes' names).
QStringList toolbarCatalogueNames();
// What the toolbar shows, in its order, named as in the catalogue.
QStringList toolbarNamesOf(const QWidget& window);
// One flag a catalogue item: whether the toolbar shows it.
QList<bool> toolbarFlagsOf(const QWidget& window);
QFontComboBox* fontBoxOf(const QWidget& window);
QDoubleSpinBox* fontSizeBoxOf(const QWidget& window);
QTimer& globalAutosaveTimerOf(const QWidget& window);
QShortcut* shortcutOf(const QWidget& window, const char* name);
// The hidden scratch editor that pastes without formatting; it has no parent, so it is looked
// for among all widgets.
QTextEdit* pasteBuffer();
// The recent files, newest first, as the "Open recent" entries give them (their tool tips).
QStringList recentPathsOf(const QWidget& window);
// The settings and recent files beside the program, and the settings as last written there.
QString settingsPath();
QString recentPath();
Params savedParams();
// Writes the recent list a window reads when it starts, newest first.
bool writeRecentFiles(const QStringList& paths);

} // namespace WindowParts
