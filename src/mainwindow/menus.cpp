/*
 * Builds the menu bar, the toolbar's actions and the window-wide shortcuts, and connects each
 * action to the slot or editor command it triggers. createMenu is the single entry point. It makes
 * the toolbar and creates the menus in a fixed order: File, Tools, Options, the rich-text, Insert
 * and Table menus, Display, "?", and then the Edit and Format menus. It then applies the saved
 * autosave and theme settings and fills toolbarItems from the catalogue for updateToolbar. Actions
 * are kept in the WindowActions members. Those that act on a document (save, save as, reload,
 * rename, case, colors, show in explorer) are connected to an editor later, by connect(), not
 * here. The remaining handlers forward to the current editor or open a modal dialog, and do
 * nothing without a tab.
 */
#include "mainwindow/mainwindow.h"

#include "dialogs/about.h"
#include "dialogs/help.h"
#include "dialogs/gotolinedialog.h"
#include "dialogs/searchwindow.h"
#include "editor/editor.h"
#include "io/paths.h"
#include "widgets/toolbarcatalogue.h"
#include "settings/recentfileslist.h"
#include "widgets/listaction.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// Makes a window-owned action. An empty icon path or tooltip is skipped, and the first shortcut
// given is the primary one. Each string becomes a QKeySequence, so "CTRL+O" and "F6" both trigger
// Open; an empty list leaves the action with no shortcut.
QAction* makeAction(QObject* parent, const QString& iconPath, const QString& text, const QString& toolTip,
                    const QStringList& shortcuts)
{
    auto* action = new QAction(text, parent);
    if (!iconPath.isEmpty())
        action->setIcon(QIcon(iconPath));
    if (!toolTip.isEmpty())
        action->setToolTip(toolTip);
    QList<QKeySequence> keys;
    for (const QString& shortcut : shortcuts)
        keys << QKeySequence(shortcut);
    action->setShortcuts(keys);
    return action;
}

// The icon a toolbar item's action shows, from the catalogue.
QString toolbarIcon(ToolbarItem::Id item)
{
    // The catalogue entry at item gives a file name that is resolved under the program's
    // resources.
    return NVKGlobal::resourcePath(QLatin1String(toolbarCatalogue[item].icon));
}

} // namespace

void NVKMainWin::createMenu()
{
    // The toolbar starts without a parent and is docked only when params saved an area. Otherwise
    // it stays undocked until "Show the toolbar" docks it.
    toolbar = new QToolBar;
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setFloatable(false);
    if (params.toolbarArea != 0)
        addToolBar(Qt::ToolBarArea(params.toolbarArea), toolbar);

    // Order matters here. The File menu creates recent. The Tools menu creates fontBox and
    // fontSizeBox, which are used below. The Options menu must exist before createInsertMenu looks
    // for it.
    createFileMenu();
    QObject::connect(&tabs, &Tabs::triggerTabsMenu, this, &NVKMainWin::showTabsMenu);
    createToolsMenu();
    createOptionsMenu();
    createRichMenus();
    createInsertMenu();
    createTableMenu();
    createDisplayMenu();
    createHelpMenu();
    createEditMenus();
    // Runs once optAutosaveGlobal exists, applying the saved choice at start.
    setAutosaveGlobal(params.autosaveGlobal);
    setDarkTheme(params.darkTheme);

    // The catalogue's items; the two choosers join the toolbar as widget actions.
    for (const ToolbarItem& item : toolbarCatalogue)
        if (item.action)
            toolbarItems[item.id] = actions.*item.action;
    // The two choosers have no action of their own; addWidget places them in the toolbar and
    // returns the action that stands for them.
    toolbarItems[ToolbarItem::FontChooser] = toolbar->addWidget(fontBox);
    toolbarItems[ToolbarItem::SizeChooser] = toolbar->addWidget(fontSizeBox);
    updateToolbar();
    actions.nameAll();
}

void NVKMainWin::createFileMenu()
{
    const QString prefix = NVKGlobal::resourcePath(QStringLiteral("file/"));
    QMenu* menu = menuBar()->addMenu(tr("&File"));
    menu->setObjectName(QStringLiteral("fileMenu"));
    // Kept so that F10 can open this menu from keyPressEvent.
    actions.fileMenuAction = menu->menuAction();

    // New, Open, Save as and Save all take their icons from the toolbar catalogue, so menu and
    // toolbar show the same picture.
    actions.actionNew =
        makeAction(this, toolbarIcon(ToolbarItem::New), tr("New"), tr("New (Ctrl+N)"), {QStringLiteral("CTRL+N")});
    actions.actionOpen = makeAction(this, toolbarIcon(ToolbarItem::Open), tr("Open"), tr("Open (Ctrl+O)"),
                                    {QStringLiteral("CTRL+O"), QStringLiteral("F6")});
    // Reload and Rename, like Save and Save as, get no connection here: connect() ties them to the
    // current tab's editor.
    actions.actionReload =
        makeAction(this, QString(), tr("Reload file"), QString(), {QStringLiteral("F5"), QStringLiteral("F9")});
    actions.actionSave =
        makeAction(this, toolbarIcon(ToolbarItem::Save), tr("Save"), tr("Save (Ctrl+S)"), {QStringLiteral("CTRL+S")});
    actions.actionSaveAs =
        makeAction(this, toolbarIcon(ToolbarItem::SaveAs), tr("Save as..."), tr("Save as... (Ctrl+Shift+S)"),
                   {QStringLiteral("CTRL+SHIFT+S"), QStringLiteral("F12")});
    actions.actionRename = makeAction(this, prefix + QStringLiteral("rename.png"), tr("Rename file"),
                                      tr("Rename file (Ctrl+R)"), {QStringLiteral("CTRL+R"), QStringLiteral("F2")});
    actions.actionSaveAll = makeAction(this, toolbarIcon(ToolbarItem::SaveAll), tr("Save all"),
                                       tr("Save all (Ctrl+Alt+S)"), {QStringLiteral("CTRL+ALT+S")});
    actions.actionSaveList = makeAction(this, prefix + QStringLiteral("saveList.png"), tr("Save as a list"),
                                        tr("Save as a list (Ctrl+Shift+Alt+S)"), {QStringLiteral("CTRL+SHIFT+ALT+S")});
    actions.actionShowInExplorer =
        makeAction(this, QString(), tr("Show file in explorer"), QString(), {QStringLiteral("CTRL+ALT+O")});
    actions.actionCloseTab = makeAction(this, toolbarIcon(ToolbarItem::CloseTab), tr("Close the tab"),
                                        tr("Close tab (Ctrl+W)"), {QStringLiteral("CTRL+W")});
    QAction* quit = makeAction(this, QString(), tr("Quit"), QString(), {QStringLiteral("CTRL+Q")});
    // Named so that other code can find this action by objectName.
    quit->setObjectName(QStringLiteral("actionQuit"));

    menu->addAction(actions.actionNew);
    menu->addAction(actions.actionOpen);
    recentMenu = menu->addMenu(tr("Open &recent"));
    recentMenu->setObjectName(QStringLiteral("recentMenu"));
    menu->addAction(actions.actionReload);
    menu->addAction(actions.actionSave);
    menu->addAction(actions.actionSaveAs);
    menu->addAction(actions.actionRename);
    menu->addAction(actions.actionSaveAll);
    menu->addAction(actions.actionSaveList);
    menu->addSeparator();
    menu->addAction(actions.actionShowInExplorer);
    menu->addSeparator();
    menu->addAction(actions.actionCloseTab);
    menu->addAction(quit);
    encodingMenus.addEntries(menu, actions);
    // Placed before the connections at the end, which use the print and PDF actions.
    printing.addEntries(menu, actions);

    // The two fixed entries come first and are named for lookup; the separator below parts them
    // from the file entries RecentFilesList adds, ten at most.
    QAction* openAll = recentMenu->addAction(tr("Open all"));
    openAll->setObjectName(QStringLiteral("actionOpenAllRecent"));
    openAll->setShortcut(QKeySequence(QStringLiteral("CTRL+SHIFT+O")));
    recentMenu->addAction(tr("Clear list"))->setObjectName(QStringLiteral("actionClearRecent"));
    recentMenu->addSeparator();
    recent = new RecentFilesList(10, recentMenu, this);
    documentManager.setRecentFiles(recent);
    if (params.fullRecentPaths)
        showRecentFilesPaths(true);
    // openRecent receives every action of this menu, Open all and Clear list included.
    QObject::connect(recentMenu, &QMenu::triggered, this, &NVKMainWin::openRecent);

    // A lambda, because triggered(bool) cannot feed newTab's QString parameter; the default empty
    // path is used.
    QObject::connect(actions.actionNew, &QAction::triggered, this, [this] { newTab(); });
    // qOverload picks the open() that takes no files and asks for them.
    QObject::connect(actions.actionOpen, &QAction::triggered, this, qOverload<>(&NVKMainWin::open));
    QObject::connect(actions.actionSaveAll, &QAction::triggered, this, &NVKMainWin::saveAll);
    QObject::connect(actions.actionSaveList, &QAction::triggered, this, &NVKMainWin::saveList);
    QObject::connect(actions.actionCloseTab, &QAction::triggered, this, qOverload<>(&NVKMainWin::closeTab));
    // Closing goes through closeEvent like any other window close.
    QObject::connect(quit, &QAction::triggered, this, &QWidget::close);
    QObject::connect(actions.actionExportPdf, &QAction::triggered, this, &NVKMainWin::exportPdf);
    QObject::connect(actions.actionPrintPreview, &QAction::triggered, this, &NVKMainWin::printPreview);
    QObject::connect(actions.actionPrint, &QAction::triggered, this, &NVKMainWin::print);
}

void NVKMainWin::createToolsMenu()
{
    QMenu* menu = menuBar()->addMenu(tr("T&ools"));
    menu->setObjectName(QStringLiteral("toolsMenu"));
    QString prefix = NVKGlobal::resourcePath(QStringLiteral("tools/"));

    QAction* tabSize = menu->addAction(tr("Change tabulation size"));
    tabSize->setObjectName(QStringLiteral("actionTabulationSize"));
    QObject::connect(tabSize, &QAction::triggered, this, &NVKMainWin::changeTabulationSize);
    QAction* defaultFontAction = menu->addAction(tr("Change the default font"));
    defaultFontAction->setObjectName(QStringLiteral("actionDefaultFont"));
    QObject::connect(defaultFontAction, &QAction::triggered, this, &NVKMainWin::changeDefaultFont);
    actions.actionSelectedFont =
        makeAction(this, prefix + QStringLiteral("text/font.png"), tr("Selected text's font"), QString(), {});
    menu->addAction(actions.actionSelectedFont);
    QObject::connect(actions.actionSelectedFont, &QAction::triggered, this, &NVKMainWin::changeSelectedTextFont);

    fontBox = new QFontComboBox;
    fontBox->setObjectName(QStringLiteral("fontBox"));
    fontBox->setToolTip(tr("Font"));
    fontBox->setCurrentFont(defaultFont);
    // With NoInsert, a typed name that is not a font is not added to the list.
    fontBox->setInsertPolicy(QComboBox::NoInsert); // a typed name that is no font stays out of the list
    fontSizeBox = new QDoubleSpinBox;
    fontSizeBox->setObjectName(QStringLiteral("fontSizeBox"));
    fontSizeBox->setToolTip(tr("Font size"));
    // Whole points only, from 0 up to 2000; the box starts at the default font's point size.
    fontSizeBox->setDecimals(0);
    fontSizeBox->setMaximum(2000);
    fontSizeBox->setValue(defaultFont.pointSizeF());
    // Typed digits count once confirmed (Enter, leaving the box); the arrows count at once.
    fontSizeBox->setKeyboardTracking(false);
    // setTextSize applies the size as soon as the value is confirmed; editingFinished then hands
    // the focus back to the text.
    QObject::connect(fontSizeBox, &QDoubleSpinBox::valueChanged, this, &NVKMainWin::setTextSize);
    QObject::connect(fontSizeBox, &QDoubleSpinBox::editingFinished, this, [this] { giveFocusBackToText(fontSizeBox); });

    actions.actionColor =
        makeAction(this, toolbarIcon(ToolbarItem::Color), tr("Selected text's color"), tr("Color"), {});
    actions.actionBackgroundColor = makeAction(this, toolbarIcon(ToolbarItem::BackgroundColor),
                                               tr("Selected text's background color"), tr("Background color"), {});
    menu->addAction(actions.actionColor);
    menu->addAction(actions.actionBackgroundColor);

    // One row per checkable format switch. member points at the WindowActions field to fill, and
    // slot receives the checked state.
    struct Switch {
        QAction** member;
        ToolbarItem::Id item;
        QString text;
        QString toolTip;
        QString shortcut;
        void (NVKMainWin::*slot)(bool);
    };
    const Switch switches[] = {
        {&actions.actionBold, ToolbarItem::Bold, tr("Bold"), tr("Bold (Ctrl+B)"), QStringLiteral("CTRL+B"),
         &NVKMainWin::switchBold},
        {&actions.actionItalic, ToolbarItem::Italic, tr("Italic"), tr("Italic (Ctrl+I)"), QStringLiteral("CTRL+I"),
         &NVKMainWin::switchItalic},
        {&actions.actionUnderline, ToolbarItem::Underline, tr("Underline"), tr("Underline (Ctrl+U)"),
         QStringLiteral("CTRL+U"), &NVKMainWin::switchUnderline},
        {&actions.actionStrikeOut, ToolbarItem::StrikeOut, tr("Strike"), tr("Strike"), QString(),
         &NVKMainWin::switchStrikeOut},
    };
    for (const Switch& s : switches) {
        QStringList keys;
        // Strike has no shortcut; its empty string adds none.
        if (!s.shortcut.isEmpty())
            keys << s.shortcut;
        QAction* action = makeAction(this, toolbarIcon(s.item), s.text, s.toolTip, keys);
        action->setCheckable(true);
        // Toolbar-only actions: their shortcuts must work while they are in no menu.
        addAction(action);
        // triggered(bool) passes the new checked state to the switch's slot.
        QObject::connect(action, &QAction::triggered, this, s.slot);
        *s.member = action;
    }

    actions.actionUpper =
        makeAction(this, toolbarIcon(ToolbarItem::Upper), tr("Switch the selected text to upper font"), QString(), {});
    actions.actionLower =
        makeAction(this, toolbarIcon(ToolbarItem::Lower), tr("Switch the selected text to lower font"), QString(), {});
    actions.actionHorizontalBar =
        makeAction(this, toolbarIcon(ToolbarItem::HorizontalBar), tr("Insert an horizontal bar"),
                   tr("Horizontal bar (Ctrl+H)"), {QStringLiteral("CTRL+H")});
    menu->addAction(actions.actionUpper);
    menu->addAction(actions.actionLower);
    menu->addAction(actions.actionHorizontalBar);
    // Inserts a rule followed by a line break, into the current document only.
    QObject::connect(actions.actionHorizontalBar, &QAction::triggered, this,
                     [this] { insertHtmlInCurrent(QStringLiteral("<hr /><br />")); });

    prefix += QStringLiteral("lists/");
    QMenu* lists = menu->addMenu(QIcon(toolbarIcon(ToolbarItem::Lists)), tr("Insert a &list"));
    lists->setObjectName(QStringLiteral("listsMenu"));
    actions.listsMenuAction = lists->menuAction();
    // Triggering the submenu's own action inserts the default disc list.
    QObject::connect(actions.listsMenuAction, &QAction::triggered, this,
                     [this] { insertList(QTextListFormat::ListDisc); });
    // The eight styles fill listActions[0] to [7] in this order, with icons taken from the lists
    // folder.
    const struct {
        const char* icon;
        QString text;
        QTextListFormat::Style style;
    } styles[8] = {
        {"discs.png", tr("Points"), QTextListFormat::ListDisc},
        {"circles.png", tr("Circles"), QTextListFormat::ListCircle},
        {"squares.png", tr("Squares"), QTextListFormat::ListSquare},
        {"decimal.png", tr("Decimal"), QTextListFormat::ListDecimal},
        {"lowerAlpha.png", tr("Lowercase letters"), QTextListFormat::ListLowerAlpha},
        {"upperAlpha.png", tr("Uppercase letters"), QTextListFormat::ListUpperAlpha},
        {"lowerRoman.png", tr("Lowercase roman numbers"), QTextListFormat::ListLowerRoman},
        {"upperRoman.png", tr("Uppercase roman numbers"), QTextListFormat::ListUpperRoman},
    };
    for (int i = 0; i < 8; ++i) {
        actions.listActions[i] =
            new ListAction(QIcon(prefix + QLatin1String(styles[i].icon)), styles[i].text, styles[i].style, this);
        lists->addAction(actions.listActions[i]);
        // The overload of ListAction::triggered that carries the style is chosen, so one slot
        // serves all eight entries.
        QObject::connect(actions.listActions[i], qOverload<QTextListFormat::Style>(&ListAction::triggered), this,
                         &NVKMainWin::insertList);
    }
    menu->addSeparator();
    // The doubled && shows a single ampersand instead of marking a shortcut letter.
    QAction* search = makeAction(this, QString(), tr("Search && replace"), QString(),
                                 {QStringLiteral("CTRL+F"), QStringLiteral("F3")});
    search->setObjectName(QStringLiteral("actionSearch"));
    menu->addAction(search);
    QObject::connect(search, &QAction::triggered, this, &NVKMainWin::openSearchWindow);
    actions.actionGoToLine = makeAction(this, QString(), tr("Go to line"), QString(), {QStringLiteral("CTRL+G")});
    menu->addAction(actions.actionGoToLine);
    QObject::connect(actions.actionGoToLine, &QAction::triggered, this, &NVKMainWin::goToLine);
    // The spelling entries stay at the end of the Tools menu.
    addSpellingEntries(menu);
}

QAction* NVKMainWin::addOption(QMenu* menu, const QString& text, bool Params::*field)
{
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    // Checked before the connection is made, so setting the initial state saves nothing.
    action->setChecked(params.*field);
    // The setting is stored and written before any other reaction to the toggle runs.
    QObject::connect(action, &QAction::toggled, this, [this, field](bool checked) {
        params.*field = checked;
        params.save();
    });
    return action;
}

void NVKMainWin::createOptionsMenu()
{
    // Its text is not passed through tr, so it is not translated.
    QMenu* menu = menuBar()->addMenu(QStringLiteral("O&ptions"));
    menu->setObjectName(QStringLiteral("optionsMenu"));
    actions.optSwitchToNewTab =
        addOption(menu, tr("Immediately switch to the tab with \"New\""), &Params::switchToNewTab);
    actions.optSwitchToOpenedTab =
        addOption(menu, tr("Immediately switch to the tab with \"Open\""), &Params::switchToOpenedTab);
    actions.optSwitchToAlreadyOpen =
        addOption(menu, tr("When opening an already openned file, switch to its tab"), &Params::switchToAlreadyOpen);
    actions.optAskFileListOpening =
        addOption(menu, tr("Always ask how to open file lists"), &Params::askFileListOpening);
    actions.optRichTextByDefault =
        addOption(menu, tr("Save documents as rich text by default"), &Params::richTextByDefault);
    Editor::saveAsRichTextByDefault = actions.optRichTextByDefault;
    menu->addSeparator();
    actions.optWarnOnTabClose =
        addOption(menu, tr("When closing a tab, warn about unsaved documents"), &Params::warnOnTabClose);
    actions.optWarnOnWindowClose =
        addOption(menu, tr("When closing the window, warn about unsaved documents"), &Params::warnOnWindowClose);
    menu->addSeparator();
    actions.actionAutosaveDelay = menu->addAction(tr("Change the autosave delay"));
    QObject::connect(actions.actionAutosaveDelay, &QAction::triggered, this, &NVKMainWin::editAutosaveDelay);
    actions.optAutosaveGlobal = addOption(menu, tr("Autosave all tabs at the same time"), &Params::autosaveGlobal);
    // Connected after addOption's own handler, so params.autosaveGlobal already holds the new
    // value when setAutosaveGlobal runs.
    QObject::connect(actions.optAutosaveGlobal, &QAction::toggled, this, &NVKMainWin::setAutosaveGlobal);
    menu->addSeparator();
    addSessionOption(menu);
    addAutoIndentOption(menu);
}

void NVKMainWin::createDisplayMenu()
{
    QMenu* menu = menuBar()->addMenu(tr("Displ&ay"));
    menu->setObjectName(QStringLiteral("displayMenu"));
    actions.optFullRecentPaths = addOption(menu, tr("Show full recent files paths"), &Params::fullRecentPaths);
    // Like the autosave option, the stored value is saved before the recent list is redrawn.
    QObject::connect(actions.optFullRecentPaths, &QAction::toggled, this, &NVKMainWin::showRecentFilesPaths);
    menu->addSeparator();

    actions.actionShowToolbar = menu->addAction(tr("Show the toolbar"));
    actions.actionShowToolbar->setCheckable(true);
    // Checked when params.set holds a toolbar area.
    actions.actionShowToolbar->setChecked(params.toolbarArea != 0);
    QObject::connect(actions.actionShowToolbar, &QAction::toggled, this, [this](bool show) {
        // A toolbar that was never docked (hidden at start) goes to the top area.
        if (show && toolbar->parentWidget() != this)
            addToolBar(Qt::TopToolBarArea, toolbar);
        toolbar->setVisible(show);
        // Shown, the toolbar is recorded at the top area; hidden, 0 is saved, which keeps it
        // undocked at the next start.
        params.toolbarArea = show ? Qt::TopToolBarArea : 0;
        params.save();
    });
    actions.actionCustomizeToolbar =
        menu->addAction(QIcon(NVKGlobal::resourcePath(QStringLiteral("tools/lists/../custToolBar_icon.png"))),
                        tr("Customize the toolbar"));
    QObject::connect(actions.actionCustomizeToolbar, &QAction::triggered, this, &NVKMainWin::changeToolbar);
    menu->addSeparator();

    actions.optTabCloseButtons = addOption(menu, tr("Display a close button on the tabs"), &Params::tabCloseButtons);
    QObject::connect(actions.optTabCloseButtons, &QAction::toggled, this, &NVKMainWin::setTabsClosable);
    // Applies the saved choice at start, since the toggle signal only follows later changes.
    setTabsClosable(params.tabCloseButtons);
    menu->addSeparator();

    actions.optDarkTheme = addOption(menu, tr("Use dark theme"), &Params::darkTheme);
    QObject::connect(actions.optDarkTheme, &QAction::toggled, this, &NVKMainWin::setDarkTheme);
    QAction* fullScreen = menu->addAction(tr("Fullscreen"));
    fullScreen->setObjectName(QStringLiteral("actionFullscreen"));
    fullScreen->setShortcut(QKeySequence(QStringLiteral("F11")));
    fullScreen->setCheckable(true);
    // Starts checked when the window was saved in full screen (code 2).
    fullScreen->setChecked(params.windowMaximized == 2);
    // triggered rather than toggled, so setting the initial check state above does not change the
    // window.
    QObject::connect(fullScreen, &QAction::triggered, this, &NVKMainWin::toggleFullScreen);
    menu->addSeparator();

    // The zoom of the current tab's view; each tab keeps its own.
    const auto zoomAction = [this, menu](const QString& text, const char* name, const QStringList& keys, auto apply) {
        QAction* action = makeAction(this, QString(), text, QString(), keys);
        action->setObjectName(QLatin1String(name));
        menu->addAction(action);
        QObject::connect(action, &QAction::triggered, this, [this, apply] {
            if (Editor* editor = currentTabEditor())
                apply(editor);
        });
    };
    // CTRL+= is an extra key for zooming in.
    zoomAction(tr("Zoom in"), "actionZoomIn", {QStringLiteral("CTRL++"), QStringLiteral("CTRL+=")},
               [](Editor* editor) { editor->zoomBy(1); });
    zoomAction(tr("Zoom out"), "actionZoomOut", {QStringLiteral("CTRL+-")}, [](Editor* editor) { editor->zoomBy(-1); });
    zoomAction(tr("Normal size"), "actionNormalSize", {QStringLiteral("CTRL+ALT+0")},
               [](Editor* editor) { editor->setZoomPercent(Editor::normalZoom); });
    addViewOptions(menu);
    // "Show the status bar" stays the menu's last entry.
    menu->addSeparator();
    addStatusBarEntry(menu);
}

void NVKMainWin::createHelpMenu()
{
    // The "?" menu holds help and the two About boxes.
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&?"));
    menu->setObjectName(QStringLiteral("helpMenu"));
    actions.actionHelp =
        makeAction(this, toolbarIcon(ToolbarItem::Help), tr("Help"), tr("Help (F1)"), {QStringLiteral("F1")});
    menu->addAction(actions.actionHelp);
    QObject::connect(actions.actionHelp, &QAction::triggered, this, &NVKMainWin::openHelp);
    menu->addSeparator();
    QAction* about = menu->addAction(tr("About Norvek Editor"));
    about->setObjectName(QStringLiteral("actionAbout"));
    QObject::connect(about, &QAction::triggered, this, &NVKMainWin::openAbout);
    QAction* aboutQt = menu->addAction(tr("About Qt"));
    aboutQt->setObjectName(QStringLiteral("actionAboutQt"));
    // About Qt shows the library's own dialog.
    QObject::connect(aboutQt, &QAction::triggered, qApp, &QApplication::aboutQt);
}

// Called with the position that Tabs sends in triggerTabsMenu; the menu lives only until exec
// returns.
void NVKMainWin::showTabsMenu(const QPoint& pos)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("tabsAreaMenu"));
    menu.addAction(actions.actionNew);
    menu.addAction(actions.actionOpen);
    menu.addAction(actions.actionSaveAll);
    menu.addAction(actions.actionSaveList);
    menu.exec(pos);
}

void NVKMainWin::toggleFullScreen()
{
    // Leaving full screen returns to the normal state, not to a maximized one.
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void NVKMainWin::openSearchWindow()
{
    Editor* editor = currentTabEditor();
    if (!editor)
        return;
    // The window is modal and is given extra, so it can read the settings kept in extra.set.
    SearchWindow window(editor, this, &extra);
    window.exec();
}

void NVKMainWin::print()
{
    // The three print commands hand the current editor to PrintCommands and do nothing without a
    // tab.
    if (Editor* editor = currentTabEditor())
        printing.print(editor);
}

void NVKMainWin::printPreview()
{
    if (Editor* editor = currentTabEditor())
        printing.preview(editor);
}

void NVKMainWin::exportPdf()
{
    if (Editor* editor = currentTabEditor())
        printing.exportPdf(editor);
}

void NVKMainWin::goToLine()
{
    Editor* editor = currentTabEditor();
    if (!editor)
        return;
    // The dialog gets the current editor, on which it acts.
    GoToLineDialog dialog(editor, this);
    dialog.exec();
}

// Both windows are built anew each time, so the help always opens on its first page.
void NVKMainWin::openHelp()
{
    // Local and modal: the dialog is destroyed when exec returns.
    Help help(this);
    help.exec();
}

void NVKMainWin::openAbout()
{
    About about(this);
    about.exec();
}
