#pragma once

#include "io/paths.h"
#include "mainwindow/documentmanager.h"
#include "mainwindow/documenttabs.h"
#include "mainwindow/encodingmenus.h"
#include "mainwindow/printcommands.h"
#include "widgets/toolbarcatalogue.h"
#include "widgets/windowactions.h"
#include "recovery/recoverycontroller.h"
#include "settings/extrasettings.h"
#include "settings/lastsession.h"
#include "settings/params.h"
#include "mainwindow/tabs.h"

#include <QFont>
#include <QInputDialog>
#include <QMainWindow>
#include <QPointer>
#include <QShortcut>
#include <QSize>
#include <QTextEdit>
#include <QTextListFormat>
#include <QTimer>

#include <cstdint>

class DocumentStatusBar;
class Editor;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QMenu;
class QToolBar;
class RecentFilesList;

// The program's only top-level window: owns the settings, the tabs with their documents, the
// menus, the toolbar and the recent files list, and wires the per-document actions to the
// editor of the current tab.
//
// Its slots are entry points that decide and ask; the work is done by DocumentManager (opening,
// file lists, save all, autosave all), DocumentTabs (the pages and their editors), WindowActions
// (every action, by name), PrintCommands (printing and PDF export), editor/textformatting (formatting commands), io/
// and the settings classes. Parts of the window are reached by objectName (actions, menus, toolbar, choosers, dialogs,
// the global autosave timer), never through its members.
//
// Definitions, by concern: mainwindow.cpp (construction, per-document wiring, titles, events,
// settings, theme), menus.cpp (menus and their small handlers), documents.cpp (new tab, close,
// tab navigation, recovery), formatting.cpp, autosave.cpp, toolbar.cpp and statusbar.cpp (the
// status bar's menu entry).
class NVKMainWin : public QMainWindow {
    Q_OBJECT

public:
    explicit NVKMainWin(QWidget* parent = nullptr);
    ~NVKMainWin() override;

    // The editor of tab index, or of the current tab; null when there is none.
    Editor* editorAt(int index) const;
    Editor* currentTabEditor() const;

    void updateToolbar();
    void enableToolbarWidgets(bool enabled);
    bool fileDoesNotExist(const QString& path);

signals:
    void updateAutosaveDelay(int milliseconds);

public slots:
    void setDarkTheme(bool dark);
    void setTabsClosable(bool closeable);
    void changeToolbar();
    void toolbarChanged(std::uint8_t index);
    void connect();
    void disconnect();
    void newTab(const QString& path = QString());
    void open();
    void open(const QStringList& files);
    void openRecent(QAction* action);
    void showRecentFilesPaths(bool full);
    void saveAll();
    void saveList();
    void closeTab();
    void closeTab(int index);
    void closeAllExcept(int index);
    void tabChanged();
    void previousTab();
    void nextTab();
    void pasteWithoutFormatting();
    void changeTabulationSize();
    void changeDefaultFont();
    void changeSelectedTextFont();
    void switchBold(bool bold);
    void switchItalic(bool itl);
    void switchUnderline(bool und);
    void switchStrikeOut(bool striked);
    void adjustFont();
    void setFont(const QFont& font);
    void setTextSize(double size);
    void insertList(QTextListFormat::Style style);
    void editAutosaveDelay();
    void setAutosaveGlobal(bool global);
    void autosaveAll();
    void saveParams();
    void changeTitle(const QString& name, int index, const QString& oldName);
    void acceptClose(QCloseEvent* event);
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* key) override;
    bool tryClosingAll(int except = -1);
    // Saves a document the user chose to save before it closes.
    bool saveForClosing(Editor* editor);
    void print();
    void printPreview();
    void exportPdf();
    void goToLine();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // mainwindow.cpp: construction and wiring.
    void initWidgets();
    void applyLoadedParams();
    void makeWindowConnections();
    void updateWindowTitle();
    void connectEditor(Editor* editor);
    void disconnectEditor(Editor* editor);
    void insertHtmlInCurrent(const QString& html);

    // menus.cpp: one function a menu.
    void createMenu();
    void createFileMenu();
    void createToolsMenu();
    void createOptionsMenu();
    void createDisplayMenu();
    void createHelpMenu();
    QAction* addOption(QMenu* menu, const QString& text, bool Params::*field);
    void showTabsMenu(const QPoint& pos);
    void toggleFullScreen();
    void openSearchWindow();
    void openHelp();
    void openAbout();
    // editmenus.cpp: the Edit and Format menus, placed after File.
    void createEditMenus();
    // viewoptions.cpp: how every document is shown (line numbers, wrapping), at the end of the Display menu.
    void addViewOptions(QMenu* displayMenu);
    void applyViewOptions(Editor* editor);

    // plaintextcommands.cpp: "Sort lines" at the end of the Edit menu, and the auto-indent option.
    void addSortLinesMenu(QMenu* editMenu);
    void sortLines(bool descending);
    void addAutoIndentOption(QMenu* optionsMenu);
    void applyAutoIndent(Editor* editor);
    // session.cpp: the documents of the last session, kept at quit and reopened at start.
    void addSessionOption(QMenu* optionsMenu);
    // Whether this start reopens the last session, read then: only without files to open.
    bool sessionToReopen(bool filesGiven);
    void keepSession();
    void reopenLastSession();

    // documents.cpp
    void enterNoDocumentState();
    // After a background load that did not bring its file: closes the tab when it was opened for
    // the file, and reports failedPath (unless empty) as a file that could not be opened.
    void afterLoading(Editor* editor, bool closeTab, const QString& failedPath);
    // Offers the unsaved documents of an earlier run that did not close normally.
    void offerRecovery();

    // formatting.cpp: the font and size boxes show font, without applying it to any text.
    void showFontInToolbar(const QFont& font);
    void giveFocusBackToText(QWidget* box);

    // toolbar.cpp: whether the toolbar shows catalogue item index, as params.set or extra.set say.
    bool toolbarItemShown(int index) const;

    // richmenus.cpp: the commands for rich documents only, in menus of their own.
    void createRichMenus();
    // Enables them while the current document is rich text.
    void enableRichCommands();
    // Checks the alignment of the paragraph at the cursor; with adjustFont().
    void adjustParagraph();
    // The Insert menu (insertmenu.cpp): links and pictures of rich documents.
    void createInsertMenu();
    void enableInsertCommands();
    void editLink();
    void removeLink();
    void insertImage();
    void editImageProperties();
    // Makes the paragraphs the selection touches Normal (0) or a heading of that level.
    void setParagraphStyle(int level);
    // tablemenu.cpp: the Table menu, after the Paragraph menu; its commands are rich text's too.
    void createTableMenu();
    // Enables them for the current document, the row and column commands in a table only.
    void enableTableCommands();
    void insertTable();

    // statusbar.cpp: the entry at the end of the Display menu.
    void addStatusBarEntry(QMenu* displayMenu);
    // spelling.cpp: the Tools menu's spelling entries, and their settings given to each document.
    void addSpellingEntries(QMenu* toolsMenu);
    void applySpelling(Editor* editor);
    void applySpellingToAll();
    void checkSpelling();
    QString spellingLanguage; // the dictionary's code

    Params params;
    WindowActions actions;
    QToolBar* toolbar = nullptr;
    QFontComboBox* fontBox = nullptr;
    QDoubleSpinBox* fontSizeBox = nullptr;
    QComboBox* paragraphStyleBox = nullptr;      // Normal, Heading 1 to 3
    ExtraSettings extra;                         // extra.set: the settings added around params.set
    DocumentStatusBar* documentStatus = nullptr; // follows the current tab
    QMenu* recentMenu = nullptr;
    RecentFilesList* recent = nullptr;
    QShortcut shortcutPrevTab;
    QShortcut shortcutPrevTabAlt;
    QShortcut shortcutNextTab;
    QShortcut shortcutNextTabAlt;
    QShortcut shortcutNbsp;
    QShortcut shortcutNbHyphen;
    QShortcut shortcutPastePlain;
    QTextEdit pasteBuffer;
    QAction* toolbarItems[toolbarCatalogueSize] = {};
    QFont defaultFont;
    QPointer<Editor> currentEditor; // cleared by itself if its tab goes away
    Tabs tabs;
    QTimer globalAutosaveTimer;
    QInputDialog tabSizeDialog;
    QSize rememberedSize;

    DocumentTabs documents{tabs};
    DocumentManager documentManager{this, tabs, documents, actions, params};
    PrintCommands printing{this};
    EncodingMenus encodingMenus{this, [this] { return currentTabEditor(); }};
    // Keeps unsaved documents for after a crash; made before the first tab, gone before the tabs.
    RecoveryController recovery{NVKGlobal::recoveryFolder()};
    // Connections to the current editor's slots, so that exactly these are removed again.
    QList<QMetaObject::Connection> editorWiring;
    LastSession lastSession; // read at start when it is to be reopened
    QMetaObject::Connection fontBoxConnection;
};
