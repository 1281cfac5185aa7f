#include "mainwindow/mainwindow.h"

#include "dialogs/toolbarcustomizer.h"
#include "widgets/toolbarcatalogue.h"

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

void NVKMainWin::changeToolbar()
{
    ToolbarCustomizer customizer(this, params.toolbarActions);
    Frame** frames = customizer.getFrames();
    QMetaObject::Connection connections[Params::toolbarItemCount];
    for (int i = 0; i < Params::toolbarItemCount; ++i)
        connections[i] = QObject::connect(frames[i], &Frame::changeSetting, this, &NVKMainWin::toolbarChanged);
    customizer.exec();
    for (const QMetaObject::Connection& connection : connections)
        QObject::disconnect(connection);
    // Written whatever was switched, since every switch is already in effect.
    saveParams();
}

void NVKMainWin::enableToolbarWidgets(bool enabled)
{
    for (const ToolbarItem& item : toolbarCatalogue)
        if (item.needsDocument)
            toolbarItems[item.id]->setEnabled(enabled);
    for (QAction* action : actions.documentCommands())
        action->setEnabled(enabled);
}
