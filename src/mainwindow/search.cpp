#include "mainwindow/mainwindow.h"

// The search window is a separate dialog that is not part of the program yet; its entry is in
// place and does nothing until then.
void NVKMainWin::openSearchWindow() {}
