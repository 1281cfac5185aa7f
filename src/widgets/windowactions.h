#pragma once

#include <QList>

class ListAction;
class QAction;

// The main window's actions, in one place: the menus, the toolbar, the shortcuts and the wiring to
// the current document all use these. The window creates them (menus.cpp) with itself as parent;
// nameAll() gives each one its member's name as objectName, which is how tests and other code that
// only holds the window find them.
struct WindowActions {
    QAction* fileMenuAction = nullptr; // the "&File" menu, opened by F10
    QAction* actionNew = nullptr;
    QAction* actionOpen = nullptr;
    QAction* actionSave = nullptr;
    QAction* actionSaveAs = nullptr;
    QAction* actionReload = nullptr;
    QAction* actionRename = nullptr;
    QAction* actionSaveAll = nullptr;
    QAction* actionSaveList = nullptr;
    QAction* actionShowInExplorer = nullptr;
    QAction* actionCloseTab = nullptr;
    QAction* actionExportPdf = nullptr;
    QAction* actionPrintPreview = nullptr;
    QAction* actionPrint = nullptr;
    QAction* reopenEncodingMenuAction = nullptr; // the "Reopen with encoding" submenu
    QAction* saveEncodingMenuAction = nullptr;   // the "Save with encoding" submenu
    QAction* actionGoToLine = nullptr;
    // The Edit menu's entries for the text.
    QAction* actionUndo = nullptr;
    QAction* actionRedo = nullptr;
    QAction* actionCut = nullptr;
    QAction* actionCopy = nullptr;
    QAction* actionPaste = nullptr;
    QAction* actionPastePlain = nullptr;
    QAction* actionSelectAll = nullptr;
    QAction* actionShowStatusBar = nullptr;
    QAction* optShowLineNumbers = nullptr; // checkable, kept in extra.set
    QAction* optWrapLines = nullptr;       // checkable, kept in extra.set

    // Checkable, kept in extra.set.
    QAction* optReopenLastSession = nullptr;
    QAction* optAutoIndent = nullptr;
    // The Edit menu's "Sort lines" submenu, for plain text only, and its entries; the case option
    // is checkable, kept in extra.set.
    QAction* sortLinesMenuAction = nullptr;
    QAction* actionSortAscending = nullptr;
    QAction* actionSortDescending = nullptr;
    QAction* optSortCaseSensitive = nullptr;
    // Checkable options, each mirroring the Params field of the same name.
    QAction* optSwitchToNewTab = nullptr;
    QAction* optSwitchToOpenedTab = nullptr;
    QAction* optSwitchToAlreadyOpen = nullptr;
    QAction* optAskFileListOpening = nullptr;
    QAction* optRichTextByDefault = nullptr;
    QAction* actionShowToolbar = nullptr;
    QAction* actionCustomizeToolbar = nullptr;
    QAction* optTabCloseButtons = nullptr;
    QAction* optFullRecentPaths = nullptr;
    QAction* optWarnOnTabClose = nullptr;
    QAction* optWarnOnWindowClose = nullptr;
    QAction* actionAutosaveDelay = nullptr;
    QAction* optAutosaveGlobal = nullptr;
    QAction* optDarkTheme = nullptr;
    QAction* listsMenuAction = nullptr; // the "Insert a &list" submenu, also a toolbar item
    ListAction* listActions[8] = {};    // listAction0 to listAction7, in the submenu's order
    QAction* actionSelectedFont = nullptr;
    QAction* actionColor = nullptr;
    QAction* actionBackgroundColor = nullptr;
    // Toolbar-only formatting switches, checkable.
    QAction* actionBold = nullptr;
    QAction* actionItalic = nullptr;
    QAction* actionUnderline = nullptr;
    QAction* actionStrikeOut = nullptr;
    QAction* actionUpper = nullptr;
    QAction* actionLower = nullptr;
    QAction* actionHorizontalBar = nullptr;
    QAction* actionHelp = nullptr;
    QAction* optCheckSpellingAsYouType = nullptr;
    QAction* spellingLanguageMenuAction = nullptr; // the "Spelling language" submenu
    QAction* actionCheckSpelling = nullptr;
    // Rich documents only: the alignment of the paragraphs the selection touches, checkable.
    QAction* actionAlignLeft = nullptr;
    QAction* actionAlignCenter = nullptr;
    QAction* actionAlignRight = nullptr;
    QAction* actionAlignJustify = nullptr;
    // Rich documents only: the paragraph styles Normal and Heading 1 to 3, checkable.
    QAction* actionNormalParagraph = nullptr;
    QAction* actionHeading1 = nullptr;
    QAction* actionHeading2 = nullptr;
    QAction* actionHeading3 = nullptr;
    // Rich documents only: the Insert menu's links and pictures.
    QAction* actionInsertLink = nullptr;
    QAction* actionRemoveLink = nullptr;
    QAction* actionInsertImage = nullptr;
    QAction* actionImageProperties = nullptr;
    // Rich documents only: tables; all but the first need the cursor in a table.
    QAction* actionInsertTable = nullptr;
    QAction* actionInsertRowAbove = nullptr;
    QAction* actionInsertRowBelow = nullptr;
    QAction* actionInsertColumnLeft = nullptr;
    QAction* actionInsertColumnRight = nullptr;
    QAction* actionRemoveRows = nullptr;
    QAction* actionRemoveColumns = nullptr;
    QAction* actionDeleteTable = nullptr;

    // The commands outside the toolbar's catalogue that act on a document, disabled while none is
    // open; the ones not yet made are left out.
    QList<QAction*> documentCommands() const;

    // Names every action above after its member; the ones not yet made are skipped.
    void nameAll() const;
};
