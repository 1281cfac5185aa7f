// Placeholder: being written.
#include "mainwindow/mainwindow.h"
#include "editor/editor.h"

void NVKMainWin::changeToolbar() {}
void NVKMainWin::toolbarChanged(std::uint8_t) {}
void NVKMainWin::updateToolbar() {}
void NVKMainWin::enableToolbarWidgets(bool) {}
