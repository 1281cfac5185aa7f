// Placeholder: being written.
#include "mainwindow/mainwindow.h"
#include "editor/editor.h"

NVKMainWin::NVKMainWin(QWidget* parent) : QMainWindow(parent)
, shortcutPrevTab(QKeySequence(QStringLiteral("CTRL+PGUP")), this)
, shortcutPrevTabAlt(QKeySequence(QStringLiteral("CTRL+SHIFT+TAB")), this)
, shortcutNextTab(QKeySequence(QStringLiteral("CTRL+PGDOWN")), this)
, shortcutNextTabAlt(QKeySequence(QStringLiteral("CTRL+TAB")), this)
, shortcutNbsp(QKeySequence(QStringLiteral("CTRL+SHIFT+SPACE")), this)
, shortcutNbHyphen(QKeySequence(QStringLiteral("CTRL+SHIFT+-")), this)
, shortcutPastePlain(QKeySequence(QStringLiteral("CTRL+SHIFT+V")), this)
, globalAutosaveTimer(this), tabSizeDialog(this) {}
NVKMainWin::~NVKMainWin() = default;
void NVKMainWin::setTabsClosable(bool) {}
void NVKMainWin::connect() {}
void NVKMainWin::disconnect() {}
void NVKMainWin::tabChanged() {}
void NVKMainWin::changeTitle(const QString&, int, const QString&) {}
void NVKMainWin::resizeEvent(QResizeEvent*) {}
void NVKMainWin::keyPressEvent(QKeyEvent*) {}
void NVKMainWin::contextMenuEvent(QContextMenuEvent*) {}
void NVKMainWin::initWidgets() {}
Editor* NVKMainWin::editorAt(int) const { return nullptr; }
Editor* NVKMainWin::currentTabEditor() const { return nullptr; }
void NVKMainWin::saveParams() {}
void NVKMainWin::showRecentFilesPaths(bool) {}
