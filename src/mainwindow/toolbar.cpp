#include "mainwindow/mainwindow.h"

#include <QAction>
#include <QToolBar>

void NVKMainWin::updateToolbar()
{
    toolbar->clear();
    for (int i = 0; i < Params::toolbarItemCount; ++i)
        if (params.toolbarActions[i])
            toolbar->addAction(toolbarItems[i]);
}

void NVKMainWin::toolbarChanged(std::uint8_t index)
{
    if (index >= Params::toolbarItemCount)
        return;
    params.toolbarActions[index] = !params.toolbarActions[index];
    if (params.toolbarActions[index])
        updateToolbar(); // back at its catalogue place, not at the end
    else
        toolbar->removeAction(toolbarItems[index]);
}

// The customizer dialog is not part of the program yet: the settings are written as they would
// be after it closes.
void NVKMainWin::changeToolbar()
{
    saveParams();
}

void NVKMainWin::enableToolbarWidgets(bool enabled)
{
    // New, Open and Help (0, 1, 18) work without a document.
    for (int i = 2; i <= 17; ++i)
        toolbarItems[i]->setEnabled(enabled);
    actionSelectedFont->setEnabled(enabled);
}
