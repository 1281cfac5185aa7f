#include "mainwindow/mainwindow.h"

#include "editor/editor.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// An entry that shows its keys in the menu without taking them from the text: the editor handles
// these keys itself (undo, paste, its Ctrl+Y), so a window-wide shortcut would only compete with it.
QAction* makeShownKeysAction(QObject* parent, const QString& text, const QList<QKeySequence>& keys)
{
    auto* action = new QAction(text, parent);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    return action;
}

} // namespace

void NVKMainWin::createEditMenus()
{
    QAction* before = menuBar()->findChild<QMenu*>(QStringLiteral("toolsMenu"))->menuAction();
    auto* edit = new QMenu(tr("&Edit"), menuBar());
    edit->setObjectName(QStringLiteral("editMenu"));
    menuBar()->insertMenu(before, edit);

    const auto onEditor = [this](QAction* action, auto command) {
        QObject::connect(action, &QAction::triggered, this, [this, command] {
            if (Editor* editor = currentTabEditor())
                command(editor);
        });
    };
    actions.actionUndo = makeShownKeysAction(this, tr("Undo"), {QKeySequence(QStringLiteral("CTRL+Z"))});
    actions.actionRedo = makeShownKeysAction(
        this, tr("Redo"), {QKeySequence(QStringLiteral("CTRL+Y")), QKeySequence(QStringLiteral("CTRL+SHIFT+Z"))});
    actions.actionCut = makeShownKeysAction(this, tr("Cut"), {QKeySequence(QStringLiteral("CTRL+X"))});
    actions.actionCopy = makeShownKeysAction(this, tr("Copy"), {QKeySequence(QStringLiteral("CTRL+C"))});
    actions.actionPaste = makeShownKeysAction(this, tr("Paste"), {QKeySequence(QStringLiteral("CTRL+V"))});
    // Its key belongs to the window's own shortcut.
    actions.actionPastePlain = makeShownKeysAction(this, tr("Paste without formatting"), {shortcutPastePlain.key()});
    actions.actionSelectAll = makeShownKeysAction(this, tr("Select all"), {QKeySequence(QStringLiteral("CTRL+A"))});
    // As from the keyboard: an undo or redo may bring the text back to its saved state.
    onEditor(actions.actionUndo, [](Editor* editor) {
        editor->lastKeyWasUndoRedo = true;
        editor->undoOrRedo(false);
    });
    onEditor(actions.actionRedo, [](Editor* editor) {
        editor->lastKeyWasUndoRedo = true;
        editor->undoOrRedo(true);
    });
    onEditor(actions.actionCut, [](Editor* editor) { editor->cut(); });
    onEditor(actions.actionCopy, [](Editor* editor) { editor->copy(); });
    onEditor(actions.actionPaste, [](Editor* editor) { editor->paste(); });
    QObject::connect(actions.actionPastePlain, &QAction::triggered, this, &NVKMainWin::pasteWithoutFormatting);
    onEditor(actions.actionSelectAll, [](Editor* editor) { editor->selectAll(); });

    edit->addAction(actions.actionUndo);
    edit->addAction(actions.actionRedo);
    edit->addSeparator();
    edit->addAction(actions.actionCut);
    edit->addAction(actions.actionCopy);
    edit->addAction(actions.actionPaste);
    edit->addAction(actions.actionPastePlain);
    edit->addSeparator();
    edit->addAction(actions.actionSelectAll);
    edit->addSeparator();
    // The Tools menu keeps these two as well.
    edit->addAction(findChild<QAction*>(QStringLiteral("actionSearch")));
    edit->addAction(actions.actionGoToLine);
    addSortLinesMenu(edit);

    // The toolbar's switches, with their window-wide keys.
    auto* format = new QMenu(tr("Fo&rmat"), menuBar());
    format->setObjectName(QStringLiteral("formatMenu"));
    menuBar()->insertMenu(before, format);
    format->addAction(actions.actionBold);
    format->addAction(actions.actionItalic);
    format->addAction(actions.actionUnderline);
    format->addAction(actions.actionStrikeOut);
}
