/*
 * Adds a Table menu whose commands edit tables only in documents saved as rich text. The seven
 * commands that change an existing table are built from one table of text and function, each
 * running on the current editor and, on success, refreshing which commands are enabled.
 * enableTableCommands decides that from the current editor and its cursor, and insertTable asks
 * for a size in a modal dialog first.
 */
#include "mainwindow/mainwindow.h"

#include "dialogs/inserttabledialog.h"
#include "editor/editor.h"
#include "editor/tableediting.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// The commands that change the table at the cursor, enabled only there.
QList<QAction*> inTableActions(const WindowActions& actions)
{
    return {actions.actionInsertRowAbove,    actions.actionInsertRowBelow, actions.actionInsertColumnLeft,
            actions.actionInsertColumnRight, actions.actionRemoveRows,     actions.actionRemoveColumns,
            actions.actionDeleteTable};
}

} // namespace

void NVKMainWin::createTableMenu()
{
    // After the Paragraph menu. "&Table", not "T&able": Alt+A opens the Display menu.
    auto* menu = new QMenu(tr("&Table"), menuBar());
    menu->setObjectName(QStringLiteral("tableMenu"));
    const auto* options = menuBar()->findChild<QMenu*>(QStringLiteral("optionsMenu"));
    // Without an options menu, the null position appends the menu at the end of the bar.
    menuBar()->insertMenu(options ? options->menuAction() : nullptr, menu);

    actions.actionInsertTable = menu->addAction(tr("Insert a table..."), this, &NVKMainWin::insertTable);
    menu->addSeparator();
    // Lambdas without captures convert to the plain function pointers this table holds, so wrapped
    // calls and free functions sit side by side.
    const struct {
        QAction** member;
        QString text;
        bool (*change)(QTextEdit&);
    } changes[] = {
        {&actions.actionInsertRowAbove, tr("Insert a row above"),
         [](QTextEdit& editor) { return NVKGlobal::insertRow(editor, false); }},
        {&actions.actionInsertRowBelow, tr("Insert a row below"),
         [](QTextEdit& editor) { return NVKGlobal::insertRow(editor, true); }},
        {&actions.actionInsertColumnLeft, tr("Insert a column to the left"),
         [](QTextEdit& editor) { return NVKGlobal::insertColumn(editor, false); }},
        {&actions.actionInsertColumnRight, tr("Insert a column to the right"),
         [](QTextEdit& editor) { return NVKGlobal::insertColumn(editor, true); }},
        {&actions.actionRemoveRows, tr("Remove rows"), &NVKGlobal::removeRows},
        {&actions.actionRemoveColumns, tr("Remove columns"), &NVKGlobal::removeColumns},
        {&actions.actionDeleteTable, tr("Delete the table"), &NVKGlobal::deleteTable},
    };
    for (const auto& change : changes) {
        // Separators split the commands into insert, remove and delete groups.
        if (change.member == &actions.actionRemoveRows || change.member == &actions.actionDeleteTable)
            menu->addSeparator();
        // The function pointer is copied out because change lives only in this local array, which
        // is gone once the menu exists.
        const auto apply = change.change;
        *change.member = menu->addAction(change.text, this, [this, apply] {
            Editor* editor = currentTabEditor();
            // A change that fails leaves the enabled states as they were.
            if (editor && editor->savedAsRichText() && apply(*editor))
                enableTableCommands();
        });
    }
}

void NVKMainWin::insertTable()
{
    Editor* editor = currentTabEditor();
    if (!editor || !editor->savedAsRichText() || !NVKGlobal::canInsertTable(*editor))
        return;
    InsertTableDialog dialog(this);
    // If the current tab changed while the dialog was open, nothing is inserted into either
    // editor.
    if (dialog.exec() != QDialog::Accepted || currentTabEditor() != editor)
        return;
    NVKGlobal::insertTable(*editor, dialog.rows(), dialog.columns());
    editor->setFocus(Qt::OtherFocusReason);
}

void NVKMainWin::enableTableCommands()
{
    const Editor* editor = currentTabEditor();
    const bool rich = editor && editor->savedAsRichText();
    actions.actionInsertTable->setEnabled(rich && NVKGlobal::canInsertTable(*editor));
    const bool inTable = rich && NVKGlobal::tableAt(editor->textCursor());
    for (QAction* action : inTableActions(actions))
        action->setEnabled(inTable);
}
