/*
 * Adds a Sort lines submenu and an auto-indent option to the main window, and keeps each choice as
 * a flag in the window's extra settings. The sort actions read the case-sensitivity check when
 * they fire and pass it, with the direction, to LineSorting on the current tab's editor. Rich-text
 * documents are skipped. Toggling auto-indent saves the flag and then pushes it to every open
 * editor through applyAutoIndent.
 */
#include "mainwindow/mainwindow.h"

#include "editor/editor.h"
#include "editor/linesorting.h"

#include <QAction>
#include <QMenu>

namespace {
const QString autoIndentKey = QStringLiteral("autoIndent");
const QString sortCaseSensitiveKey = QStringLiteral("sortCaseSensitive");
} // namespace

void NVKMainWin::addSortLinesMenu(QMenu* editMenu)
{
    editMenu->addSeparator();
    QMenu* sort = editMenu->addMenu(tr("Sort lines"));
    sort->setObjectName(QStringLiteral("sortLinesMenu"));
    // Kept so enableRichCommands can disable the whole submenu for rich documents.
    actions.sortLinesMenuAction = sort->menuAction();
    actions.actionSortAscending = sort->addAction(tr("&Ascending (A to Z)"));
    actions.actionSortDescending = sort->addAction(tr("&Descending (Z to A)"));
    sort->addSeparator();
    actions.optSortCaseSensitive = sort->addAction(tr("&Case-sensitive"));
    actions.optSortCaseSensitive->setCheckable(true);
    // Restored before the toggled handler is connected, so loading the saved value does not write
    // it back.
    actions.optSortCaseSensitive->setChecked(extra.flag(sortCaseSensitiveKey, false));
    QObject::connect(actions.actionSortAscending, &QAction::triggered, this, [this] { sortLines(false); });
    QObject::connect(actions.actionSortDescending, &QAction::triggered, this, [this] { sortLines(true); });
    QObject::connect(actions.optSortCaseSensitive, &QAction::toggled, this, [this](bool caseSensitive) {
        extra.setFlag(sortCaseSensitiveKey, caseSensitive);
        extra.save();
    });
}

void NVKMainWin::sortLines(bool descending)
{
    Editor* editor = currentTabEditor();
    // Rich text has paragraphs with formats, lists and tables, not lines to sort.
    if (!editor || editor->savedAsRichText())
        return;
    // The options are given in the order direction, then case sensitivity, and are compared under
    // the default locale.
    LineSorting::sortLines(*editor, QLocale(), {descending, actions.optSortCaseSensitive->isChecked()});
}

void NVKMainWin::addAutoIndentOption(QMenu* optionsMenu)
{
    // On at first, as in other editors of plain text; rich text keeps Return's own meaning in
    // lists and headings.
    actions.optAutoIndent = optionsMenu->addAction(tr("Indent new lines of plain text like the previous one"));
    actions.optAutoIndent->setCheckable(true);
    // Auto-indent defaults to on when the flag was never stored.
    actions.optAutoIndent->setChecked(extra.flag(autoIndentKey, true));
    QObject::connect(actions.optAutoIndent, &QAction::toggled, this, [this](bool on) {
        extra.setFlag(autoIndentKey, on);
        extra.save();
        // The option is window-wide, so every open editor follows it, not just the current one.
        for (Editor* editor : documents.editors())
            applyAutoIndent(editor);
    });
}

void NVKMainWin::applyAutoIndent(Editor* editor)
{
    // Reads optAutoIndent, so addAutoIndentOption must have run first.
    editor->setAutoIndent(actions.optAutoIndent->isChecked());
}
