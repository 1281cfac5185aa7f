#include "mainwindow/mainwindow.h"

// The help and about windows are separate dialogs that are not part of the program yet; their
// entries are in place and do nothing until then.
void NVKMainWin::openHelp() {}
void NVKMainWin::openAbout() {}
