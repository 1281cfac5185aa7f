// Placeholder: being written.
#include "mainwindow/mainwindow.h"
#include "editor/editor.h"

void NVKMainWin::newTab(const QString&) {}
void NVKMainWin::open() {}
void NVKMainWin::open(const QStringList&) {}
void NVKMainWin::openRecent(QAction*) {}
void NVKMainWin::saveAll() {}
void NVKMainWin::closeTab() {}
void NVKMainWin::closeTab(int) {}
void NVKMainWin::closeAllExcept(int) {}
void NVKMainWin::previousTab() {}
void NVKMainWin::nextTab() {}
void NVKMainWin::acceptClose(QCloseEvent*) {}
void NVKMainWin::closeEvent(QCloseEvent*) {}
bool NVKMainWin::tryClosingAll(int) { return true; }
bool NVKMainWin::fileDoesNotExist(const QString&) { return false; }
