#pragma once

#include "io/paths.h"
#include "mainwindow/documenttabs.h"
#include "recovery/recoverycontroller.h"
#include "settings/extrasettings.h"
#include "settings/params.h"
#include "widgets/tabs.h"

#include <QFont>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QShortcut>
#include <QSize>
#include <QTextEdit>
#include <QTextListFormat>
#include <QTimer>

#include <cstdint>

class DocumentPrinter;
class DocumentStatusBar;
class Editor;
class ListAction;
class QAction;
class QDoubleSpinBox;
class QFontComboBox;
class QMenu;
class QPushButton;
class QToolBar;
class RecentFilesList;

// The program's only top-level window: owns the settings, the tabs with their documents, the
// menus, the toolbar and the recent files list, and wires the per-document actions to the
// editor of the current tab.
//
// Its slots are entry points that decide and ask; the work that needs no window is done by
// DocumentTabs (the pages and their editors), editor/textformatting (formatting commands),
// io/ (file lists, the atomic writer, paths) and the settings classes. The definitions are split
// by concern: mainwindow.cpp (construction, per-document wiring, titles, events, settings and
// theme), menus.cpp (menus, actions and their small handlers), documents.cpp (new, open, save all,
// close, tab navigation), filelists.cpp, formatting.cpp, autosave.cpp and toolbar.cpp.
class NVKMainWin : public QMainWindow {
    Q_OBJECT

public:
    explicit NVKMainWin(QWidget* parent = nullptr);
    ~NVKMainWin() override;

    Params params;
    QAction* fileMenuAction = nullptr;
    QToolBar* toolbar = nullptr;
    QFontComboBox* fontBox = nullptr;
    QDoubleSpinBox* fontSizeBox = nullptr;
    QAction* actionNew = nullptr;
    QAction* actionOpen = nullptr;
    QAction* actionSave = nullptr;
    QAction* actionSaveAs = nullptr;
    QAction* actionReload = nullptr;
    QAction* actionRename = nullptr;
    QAction* actionSaveAll = nullptr;
    QAction* actionSaveList = nullptr;
    QAction* actionShowInExplorer = nullptr;
    QAction* actionCloseTab = nullptr;
    QAction* actionExportPdf = nullptr;
    QAction* actionPrintPreview = nullptr;
    QAction* actionPrint = nullptr;
    QAction* actionGoToLine = nullptr;
    QAction* actionShowStatusBar = nullptr;
    ExtraSettings extra;                         // extra.set: the settings added around params.set
    DocumentStatusBar* documentStatus = nullptr; // follows the current tab
    QMenu* recentMenu = nullptr;
    RecentFilesList* recent = nullptr;
    QAction* optSwitchToNewTab = nullptr;
    QAction* optSwitchToOpenedTab = nullptr;
    QAction* optSwitchToAlreadyOpen = nullptr;
    QAction* optAskFileListOpening = nullptr;
    QAction* optRichTextByDefault = nullptr;
    QAction* actionShowToolbar = nullptr;
    QAction* actionCustomizeToolbar = nullptr;
    QAction* optTabCloseButtons = nullptr;
    QAction* optFullRecentPaths = nullptr;
    QAction* optWarnOnTabClose = nullptr;
    QAction* optWarnOnWindowClose = nullptr;
    QAction* actionAutosaveDelay = nullptr;
    QAction* optAutosaveGlobal = nullptr;
    QAction* optDarkTheme = nullptr;
    QAction* listsMenuAction = nullptr;
    ListAction* listActions[8] = {};
    QAction* actionSelectedFont = nullptr;
    QAction* actionColor = nullptr;
    QAction* actionBackgroundColor = nullptr;
    QAction* actionBold = nullptr;
    QAction* actionItalic = nullptr;
    QAction* actionUnderline = nullptr;
    QAction* actionStrikeOut = nullptr;
    QAction* actionUpper = nullptr;
    QAction* actionLower = nullptr;
    QAction* actionHorizontalBar = nullptr;
    QAction* actionHelp = nullptr;
    QMessageBox fileListQuestion;
    QPushButton* buttonOpenFiles = nullptr;
    QPushButton* buttonOpenFilesNoAsk = nullptr;
    QPushButton* buttonOpenListAsIs = nullptr;
    QShortcut shortcutPrevTab;
    QShortcut shortcutPrevTabAlt;
    QShortcut shortcutNextTab;
    QShortcut shortcutNextTabAlt;
    QShortcut shortcutNbsp;
    QShortcut shortcutNbHyphen;
    QShortcut shortcutPastePlain;
    QTextEdit pasteBuffer;
    QAction* toolbarItems[Params::toolbarItemCount] = {};
    QFont defaultFont;
    QPointer<Editor> currentEditor; // cleared by itself if its tab goes away
    Tabs tabs;
    QTimer globalAutosaveTimer;
    QInputDialog tabSizeDialog;
    QSize rememberedSize;

    // The editor of tab index, or of the current tab; null when there is none.
    Editor* editorAt(int index) const;
    Editor* currentTabEditor() const;

    void initWidgets();
    void createMenu();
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
    void applyLoadedParams();
    void completeFileListQuestion();
    void makeWindowConnections();
    void updateWindowTitle();
    void enterNoDocumentState();
    void connectEditor(Editor* editor);
    // After a background load that did not bring its file: closes the tab when it was opened for
    // the file, and reports failedPath (unless empty) as a file that could not be opened.
    void afterLoading(Editor* editor, bool closeTab, const QString& failedPath);
    void disconnectEditor(Editor* editor);
    void insertHtmlInCurrent(const QString& html);
    // The font and size boxes show font, without applying it to any text.
    void showFontInToolbar(const QFont& font);
    void giveFocusBackToText(QWidget* box);
    // Menu building, one menu each.
    void createFileMenu();
    void createToolsMenu();
    void createOptionsMenu();
    void createDisplayMenu();
    void createHelpMenu();
    QAction* addOption(QMenu* menu, const QString& text, bool Params::*field);
    void showTabsMenu(const QPoint& pos);
    void toggleFullScreen();
    void openSearchWindow();
    void addPrintingEntries(QMenu* fileMenu);
    void addStatusBarEntry(QMenu* displayMenu);
    void openHelp();
    void openAbout();
    // Decides how a file list is opened: true when the caller must open it as an ordinary document; false when it was
    // handled (its files opened) or the whole open operation must stop — then *stop is set.
    bool openFileList(const QString& path, bool* stopAll);
    // Offers the unsaved documents of an earlier run that did not close normally.
    void offerRecovery();

    DocumentTabs documents{tabs};
    DocumentPrinter* printing = nullptr; // keeps the printer set-up between prints
    // Keeps unsaved documents for after a crash; made before the first tab, gone before the tabs.
    RecoveryController recovery{NVKGlobal::recoveryFolder()};
    // Connections to the current editor's slots, so that exactly these are removed again.
    QList<QMetaObject::Connection> editorWiring;
    QMetaObject::Connection fontBoxConnection;
    QStringList fileListsBeingOpened; // guards against lists that name each other
};
