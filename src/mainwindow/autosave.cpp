// Placeholder: being written.
#include "mainwindow/mainwindow.h"
#include "editor/editor.h"

void NVKMainWin::editAutosaveDelay() {}
void NVKMainWin::setAutosaveGlobal(bool) {}
void NVKMainWin::autosaveAll() {}
