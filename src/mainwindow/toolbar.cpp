/*
 * Shows, hides and customizes toolbar items whose shown state sits either in an extra flag named
 * by the catalogue entry or, without one, in params.toolbarActions at the same index.
 * updateToolbar rebuilds the bar in catalogue order, toolbarChanged flips a single item, and
 * changeToolbar keeps the customizer's frames wired to toolbarChanged while it runs and saves both
 * stores afterwards.
 */
#include "mainwindow/mainwindow.h"

#include "dialogs/toolbarcustomizer.h"
#include "spelling/spellingservice.h"
#include "widgets/toolbarcatalogue.h"

#include <QAction>
#include <QToolBar>

bool NVKMainWin::toolbarItemShown(int index) const
{
    const char* key = toolbarCatalogue[index].extraKey;
    // Items stored in extra are shown until switched off.
    return key ? extra.flag(QLatin1String(key), true) : params.toolbarActions[index];
}

void NVKMainWin::updateToolbar()
{
    toolbar->clear();
    for (int i = 0; i < toolbarCatalogueSize; ++i)
        if (toolbarItemShown(i))
            toolbar->addAction(toolbarItems[i]);
}

void NVKMainWin::toolbarChanged(std::uint8_t index)
{
    if (index >= toolbarCatalogueSize)
        return;
    // The new state is the opposite of the present one, read from whichever store holds it.
    const bool shown = !toolbarItemShown(index);
    if (const char* key = toolbarCatalogue[index].extraKey)
        extra.setFlag(QLatin1String(key), shown);
    else
        params.toolbarActions[index] = shown;
    if (shown)
        updateToolbar(); // back at its catalogue place, not at the end
    else
        toolbar->removeAction(toolbarItems[index]);
}

void NVKMainWin::changeToolbar()
{
    bool shown[toolbarCatalogueSize];
    for (int i = 0; i < toolbarCatalogueSize; ++i)
        shown[i] = toolbarItemShown(i);
    ToolbarCustomizer customizer(this, shown);
    Frame** frames = customizer.getFrames();
    QMetaObject::Connection connections[toolbarCatalogueSize];
    for (int i = 0; i < toolbarCatalogueSize; ++i)
        connections[i] = QObject::connect(frames[i], &Frame::changeSetting, this, &NVKMainWin::toolbarChanged);
    customizer.exec();
    for (const QMetaObject::Connection& connection : connections)
        QObject::disconnect(connection);
    // Written whatever was switched, since every switch is already in effect.
    saveParams();
    extra.save();
}

void NVKMainWin::enableToolbarWidgets(bool enabled)
{
    for (const ToolbarItem& item : toolbarCatalogue)
        if (item.needsDocument)
            toolbarItems[item.id]->setEnabled(enabled);
    for (QAction* action : actions.documentCommands())
        action->setEnabled(enabled);
    // Spell checking also needs an installed dictionary.
    actions.actionCheckSpelling->setEnabled(enabled && NVKGlobal::SpellingService::instance()->hasDictionaries());
    enableRichCommands();
}
