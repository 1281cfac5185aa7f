/*
 * Main-window handlers for autosave. The delay is edited in minutes and stored in milliseconds.
 * Either one window-wide timer saves every document, or each editor runs its own timer with that
 * delay, and switching modes hands the delay from one to the other.
 */
#include "mainwindow/mainwindow.h"
#include "editor/editor.h"

#include <QAction>
#include <QInputDialog>

namespace {

constexpr int millisecondsPerMinute = 60000;

} // namespace

void NVKMainWin::editAutosaveDelay()
{
    bool accepted = false;
    const int minutes = QInputDialog::getInt(this, tr("Autosave"),
                                             tr("Set the delay between two autosaves in minutes.\n(0 = no autosave)"),
                                             params.autosaveDelay / millisecondsPerMinute, 0, 30, 1, &accepted);
    if (!accepted)
        return;
    params.autosaveDelay = minutes * millisecondsPerMinute;
    // Before the option's action exists, the stored setting decides.
    const bool global = actions.optAutosaveGlobal ? actions.optAutosaveGlobal->isChecked() : params.autosaveGlobal;
    if (global) {
        globalAutosaveTimer.stop();
        if (params.autosaveDelay > 0)
            globalAutosaveTimer.start(params.autosaveDelay);
    } else {
        emit updateAutosaveDelay(params.autosaveDelay);
    }
    saveParams();
}

void NVKMainWin::setAutosaveGlobal(bool global)
{
    if (global) {
        // Each editor gets a delay of 0, the value the dialog calls no autosave, so the
        // window-wide timer is left to save them.
        for (Editor* editor : documents.editors())
            editor->changeAutosaveDelay(0);
        if (params.autosaveDelay > 0)
            globalAutosaveTimer.start(params.autosaveDelay);
    } else {
        globalAutosaveTimer.stop();
        for (Editor* editor : documents.editors())
            editor->changeAutosaveDelay(params.autosaveDelay);
    }
}

void NVKMainWin::autosaveAll()
{
    documentManager.autosaveAll();
}
