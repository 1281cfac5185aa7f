// Placeholder: being written.
#include "mainwindow/mainwindow.h"
#include "editor/editor.h"

void NVKMainWin::createMenu() {}
