/*
 * Keeps a table that pairs each QAction member of WindowActions with its name, and uses it to name
 * the actions. NVK_NAMED builds each row from the member itself. A static_assert ties the table to
 * the struct's size, so adding a member without a row fails to compile. nameAll walks the table
 * through member pointers, then names the ListAction array by index; documentCommands gathers a
 * fixed set of members.
 */
#include "widgets/windowactions.h"

#include "widgets/listaction.h"

#include <QAction>

#include <iterator>
#include <type_traits>

namespace {

// A member pointer, read as this->*member, reaches the same field in any WindowActions.
struct NamedAction {
    const char* name;
    QAction* WindowActions::*member;
};

// clang-format off
#define NVK_NAMED(member) NamedAction{#member, &WindowActions::member}
// clang-format on
// One row per QAction member: the name is spelt once, by the member itself.
constexpr NamedAction namedActions[] = {
    NVK_NAMED(fileMenuAction),
    NVK_NAMED(actionNew),
    NVK_NAMED(actionOpen),
    NVK_NAMED(actionSave),
    NVK_NAMED(actionSaveAs),
    NVK_NAMED(actionReload),
    NVK_NAMED(actionRename),
    NVK_NAMED(actionSaveAll),
    NVK_NAMED(actionSaveList),
    NVK_NAMED(actionShowInExplorer),
    NVK_NAMED(actionCloseTab),
    NVK_NAMED(actionExportPdf),
    NVK_NAMED(actionPrintPreview),
    NVK_NAMED(actionPrint),
    NVK_NAMED(reopenEncodingMenuAction),
    NVK_NAMED(saveEncodingMenuAction),
    NVK_NAMED(actionGoToLine),
    NVK_NAMED(actionUndo),
    NVK_NAMED(actionRedo),
    NVK_NAMED(actionCut),
    NVK_NAMED(actionCopy),
    NVK_NAMED(actionPaste),
    NVK_NAMED(actionPastePlain),
    NVK_NAMED(actionSelectAll),
    NVK_NAMED(actionShowStatusBar),
    NVK_NAMED(optShowLineNumbers),
    NVK_NAMED(optWrapLines),
    NVK_NAMED(optReopenLastSession),
    NVK_NAMED(optAutoIndent),
    NVK_NAMED(sortLinesMenuAction),
    NVK_NAMED(actionSortAscending),
    NVK_NAMED(actionSortDescending),
    NVK_NAMED(optSortCaseSensitive),
    NVK_NAMED(optSwitchToNewTab),
    NVK_NAMED(optSwitchToOpenedTab),
    NVK_NAMED(optSwitchToAlreadyOpen),
    NVK_NAMED(optAskFileListOpening),
    NVK_NAMED(optRichTextByDefault),
    NVK_NAMED(actionShowToolbar),
    NVK_NAMED(actionCustomizeToolbar),
    NVK_NAMED(optTabCloseButtons),
    NVK_NAMED(optFullRecentPaths),
    NVK_NAMED(optWarnOnTabClose),
    NVK_NAMED(optWarnOnWindowClose),
    NVK_NAMED(actionAutosaveDelay),
    NVK_NAMED(optAutosaveGlobal),
    NVK_NAMED(optDarkTheme),
    NVK_NAMED(listsMenuAction),
    NVK_NAMED(actionSelectedFont),
    NVK_NAMED(actionColor),
    NVK_NAMED(actionBackgroundColor),
    NVK_NAMED(actionBold),
    NVK_NAMED(actionItalic),
    NVK_NAMED(actionUnderline),
    NVK_NAMED(actionStrikeOut),
    NVK_NAMED(actionUpper),
    NVK_NAMED(actionLower),
    NVK_NAMED(actionHorizontalBar),
    NVK_NAMED(actionHelp),
    NVK_NAMED(optCheckSpellingAsYouType),
    NVK_NAMED(spellingLanguageMenuAction),
    NVK_NAMED(actionCheckSpelling),
    NVK_NAMED(actionAlignLeft),
    NVK_NAMED(actionAlignCenter),
    NVK_NAMED(actionAlignRight),
    NVK_NAMED(actionAlignJustify),
    NVK_NAMED(actionNormalParagraph),
    NVK_NAMED(actionHeading1),
    NVK_NAMED(actionHeading2),
    NVK_NAMED(actionHeading3),
    NVK_NAMED(actionInsertLink),
    NVK_NAMED(actionRemoveLink),
    NVK_NAMED(actionInsertImage),
    NVK_NAMED(actionImageProperties),
    NVK_NAMED(actionInsertTable),
    NVK_NAMED(actionInsertRowAbove),
    NVK_NAMED(actionInsertRowBelow),
    NVK_NAMED(actionInsertColumnLeft),
    NVK_NAMED(actionInsertColumnRight),
    NVK_NAMED(actionRemoveRows),
    NVK_NAMED(actionRemoveColumns),
    NVK_NAMED(actionDeleteTable),
};
#undef NVK_NAMED

// The struct holds only pointers, so its size divided by one pointer's size counts its members:
// the table's rows plus the eight listActions. A pointer member without a row makes the two sides
// differ.
static_assert(sizeof(WindowActions) ==
                  sizeof(QAction*) * (std::size(namedActions) + std::extent_v<decltype(WindowActions::listActions)>),
              "every action member has its row");

} // namespace

QList<QAction*> WindowActions::documentCommands() const
{
    QList<QAction*> commands;
    // Null members, those not created yet, are skipped, so the list never holds a null action.
    for (QAction* action :
         {actionSelectedFont, actionExportPdf, actionPrintPreview, actionPrint, actionUndo, actionRedo, actionCut,
          actionCopy, actionPaste, actionPastePlain, actionSelectAll, reopenEncodingMenuAction, saveEncodingMenuAction})
        if (action)
            commands << action;
    return commands;
}

// const because only the actions pointed to change, never the pointers themselves.
void WindowActions::nameAll() const
{
    // The objectName is the member's own spelling, such as "actionSave", taken from the macro's
    // #member.
    for (const NamedAction& named : namedActions)
        if (QAction* action = this->*named.member)
            action->setObjectName(QLatin1String(named.name));
    // Index i gives the names listAction0 to listAction7, in the submenu's order; empty slots are
    // skipped.
    for (std::size_t i = 0; i < std::size(listActions); ++i)
        if (listActions[i])
            listActions[i]->setObjectName(QStringLiteral("listAction%1").arg(i));
}
