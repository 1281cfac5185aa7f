/*
 * Opens a modal search dialog on the current tab's editor, if any.
 */
#include "dialogs/searchwindow.h"
#include "mainwindow/mainwindow.h"

void NVKMainWin::openSearchWindow()
{
    Editor* editor = currentTabEditor();
    if (!editor)
        return;
    SearchWindow window(editor, this);
    window.exec();
}
