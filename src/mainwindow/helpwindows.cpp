#include "dialogs/about.h"
#include "dialogs/help.h"
#include "mainwindow/mainwindow.h"

// Both windows are built anew each time, so the help always opens on its first page.
void NVKMainWin::openHelp()
{
    Help help(this);
    help.exec();
}

void NVKMainWin::openAbout()
{
    About about(this);
    about.exec();
}
