/*
 * Constructs the main window and keeps its actions tied to whichever tab is current. The
 * constructor names and connects its members, loads params.set and then extra.set, and builds the
 * menus. It then opens the command-line documents, or a new tab unless the last session will be
 * reopened, and defers crash recovery and session reopening to the event loop. On each tab change,
 * disconnect() drops the per-document actions' connections to the previous editor and connect()
 * ties them to the new one, keeping them in editorWiring so that each action reaches only one
 * editor. The rest keeps the title, the remembered size and window state for saveParams, and the
 * theme.
 */
#include "mainwindow/mainwindow.h"

#include "app/commandline.h"
#include "base/constants.h"
#include "dialogs/searchwindow.h"
#include "editor/editor.h"
#include "io/paths.h"
#include "settings/recentfileslist.h"
#include "mainwindow/documentstatusbar.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTabBar>
#include <QTextStream>
#include <QToolBar>

NVKMainWin::NVKMainWin(QWidget* parent)
    : QMainWindow(parent)
    , shortcutPrevTab(QKeySequence(QStringLiteral("CTRL+PGUP")), this)
    , shortcutPrevTabAlt(QKeySequence(QStringLiteral("CTRL+SHIFT+TAB")), this)
    , shortcutNextTab(QKeySequence(QStringLiteral("CTRL+PGDOWN")), this)
    , shortcutNextTabAlt(QKeySequence(QStringLiteral("CTRL+TAB")), this)
    , shortcutNbsp(QKeySequence(QStringLiteral("CTRL+SHIFT+SPACE")), this)
    , shortcutNbHyphen(QKeySequence(QStringLiteral("CTRL+SHIFT+-")), this)
    , shortcutPastePlain(QKeySequence(QStringLiteral("CTRL+SHIFT+V")), this)
    , defaultFont(QApplication::font())
    , globalAutosaveTimer(this)
    , tabSizeDialog(this)
{
    // Other code finds these parts by objectName with findChild, so the names must stay as they
    // are.
    setObjectName(QStringLiteral("mainWindow"));
    tabSizeDialog.setObjectName(QStringLiteral("tabSizeDialog"));
    pasteBuffer.setObjectName(QStringLiteral("pasteBuffer"));
    shortcutPrevTab.setObjectName(QStringLiteral("shortcutPrevTab"));
    shortcutPrevTabAlt.setObjectName(QStringLiteral("shortcutPrevTabAlt"));
    shortcutNextTab.setObjectName(QStringLiteral("shortcutNextTab"));
    shortcutNextTabAlt.setObjectName(QStringLiteral("shortcutNextTabAlt"));
    shortcutNbsp.setObjectName(QStringLiteral("shortcutNbsp"));
    shortcutNbHyphen.setObjectName(QStringLiteral("shortcutNbHyphen"));
    shortcutPastePlain.setObjectName(QStringLiteral("shortcutPastePlain"));
    globalAutosaveTimer.setObjectName(QStringLiteral("globalAutosaveTimer"));
    // The document manager asks for tabs through this signal instead of creating them itself.
    QObject::connect(&documentManager, &DocumentManager::newTabWanted, this, &NVKMainWin::newTab);
    QObject::connect(&shortcutPrevTab, &QShortcut::activated, this, &NVKMainWin::previousTab);
    QObject::connect(&shortcutPrevTabAlt, &QShortcut::activated, this, &NVKMainWin::previousTab);
    QObject::connect(&shortcutNextTab, &QShortcut::activated, this, &NVKMainWin::nextTab);
    QObject::connect(&shortcutNextTabAlt, &QShortcut::activated, this, &NVKMainWin::nextTab);
    // Both shortcuts insert an HTML entity at the cursor of the current document, and do nothing
    // without a tab.
    QObject::connect(&shortcutNbsp, &QShortcut::activated, this,
                     [this] { insertHtmlInCurrent(QStringLiteral("&nbsp;")); });
    QObject::connect(&shortcutNbHyphen, &QShortcut::activated, this,
                     [this] { insertHtmlInCurrent(QStringLiteral("&#x2011;")); });
    QObject::connect(&shortcutPastePlain, &QShortcut::activated, this, &NVKMainWin::pasteWithoutFormatting);

    QGuiApplication::setWindowIcon(QIcon(NVKGlobal::resourcePath(QStringLiteral("icon.png"))));
    setCentralWidget(&tabs);
    // initWidgets marks every toolbar item shown before applyLoadedParams reads params.set.
    initWidgets();
    applyLoadedParams();
    // A damaged extra.set leaves the defaults; it is logged, never asked about.
    extra.load();
    // Must follow the loading: the menus read params for their checked states, the toolbar area
    // and the theme.
    createMenu();
    documentManager.completeFileListQuestion();

    const QStringList paths = CommandLine::parse(CommandLine::programArguments()).documents;
    // The last session's documents come after any crash recovery, which may bring some of them.
    const bool reopenSession = sessionToReopen(!paths.isEmpty());
    if (!paths.isEmpty())
        open(paths);
    else if (!reopenSession)
        newTab();

    tabs.setMovable(true);
    // The tabs were added before makeWindowConnections, so tabChanged never ran for them; the
    // first wiring is done here instead.
    if (tabs.count() > 0) {
        connect();
        currentEditor = currentTabEditor();
    }
    makeWindowConnections();
    documentStatus->showEditor(currentEditor);
    if (tabs.count() > 0) {
        updateWindowTitle();
        currentEditor->setFocus(Qt::OtherFocusReason);
    } else {
        // With no tab, for instance while a session waits to be reopened, the window takes its
        // no-document state.
        enterNoDocumentState();
    }
    // Once the window shows, so that the question appears over it.
    QTimer::singleShot(0, this, [this, reopenSession] {
        offerRecovery();
        if (reopenSession)
            reopenLastSession();
    });
}

// Nothing is saved here: settings and the recent list are written when the window closes.
NVKMainWin::~NVKMainWin()
{
    delete recent;
}

void NVKMainWin::initWidgets()
{
    // Clears the title bar's context-help button flag.
    tabSizeDialog.setWindowFlags(tabSizeDialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    tabSizeDialog.setWindowTitle(tr("Change tabulation size"));
    tabSizeDialog.setLabelText(tr("Enter the tabulation size, in pixels:"));
    tabSizeDialog.setInputMode(QInputDialog::IntInput);
    // Accepted sizes run from 1 to 500 pixels.
    tabSizeDialog.setIntRange(1, 500);
    for (bool& shown : params.toolbarActions)
        shown = true;
}

void NVKMainWin::applyLoadedParams()
{
    // A missing params.set keeps the defaults without any message; only a file that exists but
    // fails to load is reported.
    if (QFile::exists(params.path)) {
        if (params.load()) {
            if (!params.defaultFont.isEmpty())
                defaultFont.fromString(params.defaultFont);
            globalAutosaveTimer.setInterval(params.autosaveDelay);
            SearchWindow::minimumLength = params.searchMinLength;
        } else {
            QMessageBox::critical(this, tr("Error"),
                                  tr("For an unknown reason, the parameters file (params.set) could not be loaded."));
        }
    }
    // A record without a usable size (first start, or a file without one) gets a natural size.
    if (!params.windowSize.isValid() || params.windowSize.isEmpty()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize available = screen ? screen->availableGeometry().size() : QSize(1280, 800);
        params.windowSize = QSize(qMax(640, available.width() * 2 / 3), qMax(480, available.height() * 2 / 3));
    }
    // Seeds the normal-state size, so a window that starts maximized still has a size to save.
    rememberedSize = params.windowSize;
    resize(params.windowSize);
    // The codes match saveParams: 1 is maximized and 2 is full screen.
    if (params.windowMaximized == 1)
        setWindowState(Qt::WindowMaximized);
    else if (params.windowMaximized == 2)
        showFullScreen();
}

void NVKMainWin::makeWindowConnections()
{
    QObject::connect(&tabs, &QTabWidget::currentChanged, this, &NVKMainWin::tabChanged);
    QObject::connect(&tabs, &QTabWidget::tabCloseRequested, this, qOverload<int>(&NVKMainWin::closeTab));
    QObject::connect(&tabs, &Tabs::closeAllExcept, this, &NVKMainWin::closeAllExcept);
    // A move that leaves the current tab in place raises no currentChanged: renumber here too.
    QObject::connect(tabs.tabBar(), &QTabBar::tabMoved, this, [this] { documents.renumber(); });
    // Each timeout saves every document; the interval comes from params.autosaveDelay.
    QObject::connect(&globalAutosaveTimer, &QTimer::timeout, this, &NVKMainWin::autosaveAll);
}

Editor* NVKMainWin::editorAt(int index) const
{
    return documents.editorAt(index);
}

Editor* NVKMainWin::currentTabEditor() const
{
    return documents.current();
}

void NVKMainWin::setTabsClosable(bool closeable)
{
    tabs.setTabsClosable(closeable);
}

void NVKMainWin::setDarkTheme(bool dark)
{
    if (!dark) {
        qApp->setStyleSheet(QString());
        return;
    }
    QFile sheet(QStringLiteral(":/qdarkstyle/style.qss"));
    sheet.open(QIODevice::ReadOnly | QIODevice::Text);
    // The sheet frames plain QFrames only (".QFrame"): the customizer's tiles, a QFrame subclass,
    // would run together without a frame of their own.
    const QString tiles = QStringLiteral("\n.Frame { border: 1px solid #60798B; border-radius: 4px; }\n");
    qApp->setStyleSheet(QTextStream(&sheet).readAll() + tiles);
}

void NVKMainWin::connect()
{
    Editor* editor = currentTabEditor();
    if (!editor)
        return;
    // Kept so that disconnect() removes exactly these connections and leaves any others the
    // actions have.
    editorWiring = {
        QObject::connect(actions.actionSave, &QAction::triggered, editor, &Editor::save),
        QObject::connect(actions.actionSaveAs, &QAction::triggered, editor, &Editor::saveAs),
        QObject::connect(actions.actionReload, &QAction::triggered, editor, &Editor::reload),
        QObject::connect(actions.actionRename, &QAction::triggered, editor, &Editor::rename),
        QObject::connect(actions.actionUpper, &QAction::triggered, editor, &Editor::upper),
        QObject::connect(actions.actionLower, &QAction::triggered, editor, &Editor::lower),
        QObject::connect(actions.actionColor, &QAction::triggered, editor, &Editor::changeColor),
        QObject::connect(actions.actionBackgroundColor, &QAction::triggered, editor, &Editor::changeBackgroundColor),
        QObject::connect(actions.actionShowInExplorer, &QAction::triggered, editor, &Editor::showInExplorer),
    };
    // Only a document with a file has a folder to show.
    actions.actionShowInExplorer->setEnabled(editor->file != nullptr);
}

void NVKMainWin::disconnect()
{
    // std::as_const keeps the range loop from detaching the shared list.
    for (const QMetaObject::Connection& connection : std::as_const(editorWiring))
        QObject::disconnect(connection);
    editorWiring.clear();
}

void NVKMainWin::tabChanged()
{
    // Always disconnects first, so that after the last tab closes no action still reaches the
    // editor that went away.
    disconnect();
    if (tabs.count() > 0)
        connect();
    currentEditor = currentTabEditor();
    documentStatus->showEditor(currentEditor);
    // Without a tab, only the wiring and the status bar are updated; the title, font and numbering
    // are left unchanged.
    if (!currentEditor)
        return;
    updateWindowTitle();
    adjustFont();
    documents.renumber();
}

void NVKMainWin::updateWindowTitle()
{
    if (tabs.count() == 0) {
        setWindowTitle(NVK_VER);
        return;
    }
    Editor* editor = currentTabEditor();
    // The title is the file name, an en dash, then the version.
    setWindowTitle(getFileName(editor ? editor->file : nullptr) + QStringLiteral(" \u2013 ") + NVK_VER);
}

// Index is the tab whose document changed its name.
void NVKMainWin::changeTitle(const QString& name, int index, const QString& oldName)
{
    Editor* editor = editorAt(index);
    if (!editor)
        return;
    documents.setTitle(index, name);
    updateWindowTitle();
    // A new document may just have got its file, of either type.
    if (editor == currentTabEditor()) {
        actions.actionShowInExplorer->setEnabled(editor->file != nullptr);
        enableRichCommands();
    }
    // A non-empty oldName means the file moved to a new name, so the recent list swaps the old
    // path for the new one. recent is null until the File menu exists.
    if (!oldName.isEmpty() && editor->file && recent) {
        recent->remove(oldName);
        recent->add(editor->file->fileName());
    }
}

void NVKMainWin::insertHtmlInCurrent(const QString& html)
{
    if (Editor* editor = currentTabEditor())
        editor->insertHtml(html);
}

void NVKMainWin::resizeEvent(QResizeEvent* event)
{
    // Only sizes of the normal state are remembered: a maximized or full-screen window may get
    // several resize events, and none of them is the size to restore.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        rememberedSize = event->size();
    event->accept();
}

void NVKMainWin::keyPressEvent(QKeyEvent* key)
{
    // The menu bar can only open a menu once it is on screen.
    if (key->key() == Qt::Key_F10 && menuBar()->isVisible())
        menuBar()->setActiveAction(actions.fileMenuAction);
}

void NVKMainWin::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("windowMenu"));
    menu.addAction(actions.actionShowToolbar);
    menu.addAction(actions.actionCustomizeToolbar);
    menu.exec(event->globalPos());
}

void NVKMainWin::saveParams()
{
    params.searchMinLength = SearchWindow::minimumLength;
    // This is an exact comparison, so a state that combines maximized with full screen goes to the
    // full-screen branch.
    if (windowState() == Qt::WindowMaximized) {
        params.windowMaximized = 1;
        params.windowSize = rememberedSize;
    } else if (isFullScreen()) {
        params.windowMaximized = 2;
        params.windowSize = rememberedSize;
    } else {
        params.windowMaximized = 0;
        // In the normal state the present size is the one to restore.
        params.windowSize = size();
    }
    // A toolbar the user hid stays hidden at the next start.
    params.toolbarArea = toolbar->parentWidget() == this && !toolbar->isHidden() ? int(toolBarArea(toolbar)) : 0;
    // The save failure is reported only when settingsFolderUsable, given the window, passes.
    if (!params.save() && NVKGlobal::settingsFolderUsable(this)) // else told once already
        QMessageBox::warning(this, tr("Error"), tr("The parameters could not be saved."));
}

void NVKMainWin::showRecentFilesPaths(bool full)
{
    recent->setShowFullPaths(full);
}
