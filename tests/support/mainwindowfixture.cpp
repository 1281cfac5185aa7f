/*
 * Sets up and tears down one main window per test and finds its parts by objectName. start clears
 * the program folder, creates a temporary folder and calls restart. restart destroys any existing
 * window before building a new one and checks that it opens with one tab. stop destroys the
 * window, then the folder, and fails the test if any window is still visible. WindowParts lookups
 * go through partOf, which ends the program when a part is missing, so callers never receive null.
 */
#include "mainwindowfixture.h"

#include "testenv.h"

#include "io/paths.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QMenu>
#include <QShortcut>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

void MainWindowFixture::start()
{
    TestEnv::cleanProgramDir();
    dir = std::make_unique<QTemporaryDir>();
    // QVERIFY returns from start on failure, so restart is skipped and window stays null.
    QVERIFY(dir->isValid());
    restart();
}

void MainWindowFixture::restart()
{
    window.reset(); // one window at a time: both would share the program's files
    window = std::make_unique<NVKMainWin>();
    // On a mismatch QCOMPARE returns from restart and leaves the new window for stop to destroy.
    QCOMPARE(WindowParts::tabsOf(*window).count(), 1);
}

void MainWindowFixture::stop()
{
    // The window goes first so that any window still visible afterwards counts as stray.
    window.reset();
    dir.reset();
    TestEnv::verifyNoStrayWindows();
}

namespace WindowParts {

namespace {

template <typename Part> Part* partOf(const QWidget& window, const char* name)
{
    // findChild searches all descendants, not just direct children.
    auto* part = window.findChild<Part*>(QLatin1String(name));
    if (!part)
        qFatal("the window has no %s named \"%s\"", Part::staticMetaObject.className(), name);
    return part;
}

} // namespace

Tabs& tabsOf(const QWidget& window)
{
    return *partOf<Tabs>(window, "tabs");
}

QAction* actionOf(const QWidget& window, const char* name)
{
    return partOf<QAction>(window, name);
}

QMenu* menuOf(const QWidget& window, const char* name)
{
    return partOf<QMenu>(window, name);
}

QToolBar* toolbarOf(const QWidget& window)
{
    return partOf<QToolBar>(window, "toolbar");
}

QStringList toolbarCatalogueNames()
{
    // The order matters: toolbarFlagsOf reports its flags in this order.
    return {"actionNew",         "actionOpen",       "actionSave",          "actionSaveAs",     "actionSaveAll",
            "actionCloseTab",    "fontBox",          "fontSizeBox",         "actionColor",      "actionBackgroundColor",
            "actionBold",        "actionItalic",     "actionUnderline",     "actionStrikeOut",  "actionUpper",
            "actionLower",       "listsMenuAction",  "actionHorizontalBar", "actionHelp",       "actionAlignLeft",
            "actionAlignCenter", "actionAlignRight", "actionAlignJustify",  "paragraphStyleBox"};
}

QStringList toolbarNamesOf(const QWidget& window)
{
    QToolBar* toolbar = toolbarOf(window);
    QStringList names;
    for (QAction* action : toolbar->actions()) {
        QWidget* widget = toolbar->widgetForAction(action);
        // A plain action shows as a tool button and is named by the action; an embedded widget
        // such as the font box is named by the widget itself.
        names << (qobject_cast<QToolButton*>(widget) ? action->objectName() : widget->objectName());
    }
    return names;
}

QList<bool> toolbarFlagsOf(const QWidget& window)
{
    const QStringList shown = toolbarNamesOf(window);
    QList<bool> flags;
    for (const QString& name : toolbarCatalogueNames())
        flags << shown.contains(name);
    return flags;
}

QFontComboBox* fontBoxOf(const QWidget& window)
{
    return partOf<QFontComboBox>(window, "fontBox");
}

QDoubleSpinBox* fontSizeBoxOf(const QWidget& window)
{
    return partOf<QDoubleSpinBox>(window, "fontSizeBox");
}

QTimer& globalAutosaveTimerOf(const QWidget& window)
{
    return *partOf<QTimer>(window, "globalAutosaveTimer");
}

QShortcut* shortcutOf(const QWidget& window, const char* name)
{
    return partOf<QShortcut>(window, name);
}

QTextEdit* pasteBuffer()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == QLatin1String("pasteBuffer"))
            if (auto* editor = qobject_cast<QTextEdit*>(widget))
                return editor;
    qFatal("no paste buffer");
}

QStringList recentPathsOf(const QWidget& window)
{
    // After "Open all", "Clear list" and their separator.
    QStringList paths;
    const QList<QAction*> entries = menuOf(window, "recentMenu")->actions();
    // With five menu entries this reads the last two; each path comes from the entry's tool tip.
    for (int i = 3; i < entries.size(); ++i)
        paths << entries[i]->toolTip();
    return paths;
}

QString settingsPath()
{
    return NVKGlobal::programPath(QStringLiteral("/params.set"));
}

QString recentPath()
{
    return NVKGlobal::programPath(QStringLiteral("/recent.set"));
}

Params savedParams()
{
    // A fresh Params loaded from disk, separate from the window's own copy in memory.
    Params saved;
    saved.load();
    return saved;
}

bool writeRecentFiles(const QStringList& paths)
{
    QByteArray entries; // a path and its date, a line each
    for (const QString& path : paths)
        entries += path.toUtf8() + "\n01/02/2026\n";
    return TestEnv::writeFile(recentPath(), entries);
}

} // namespace WindowParts
