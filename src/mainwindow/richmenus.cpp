/*
 * Builds the Paragraph menu: four mutually exclusive alignment actions, four paragraph-style
 * actions from Normal to Heading 3, and a toolbar combo box that mirrors the styles by index. Each
 * command acts on the current tab's editor through NVKGlobal helpers. adjustParagraph syncs the
 * checked actions and the combo with the paragraph under the cursor, then calls
 * enableRichCommands. That call enables the rich commands only for rich documents and the sort
 * submenu only for plain ones. createRichMenus needs the toolbar, optRichTextByDefault and the
 * sort submenu action to exist before enableRichCommands runs.
 */
#include "mainwindow/mainwindow.h"

#include "editor/editor.h"
#include "editor/paragraphformatting.h"
#include "io/paths.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QToolBar>

namespace {

// The window's commands for rich documents only, disabled in plain ones.
QList<QAction*> richActions(const WindowActions& actions)
{
    // Order is irrelevant here, since all of them are enabled or disabled together.
    return {actions.actionAlignLeft,    actions.actionAlignCenter,     actions.actionAlignRight,
            actions.actionAlignJustify, actions.actionNormalParagraph, actions.actionHeading1,
            actions.actionHeading2,     actions.actionHeading3};
}

// The paragraph style actions, by level (0 Normal).
QList<QAction*> styleActions(const WindowActions& actions)
{
    // The index equals the level, so at(level) in adjustParagraph requires a level from 0 to 3.
    return {actions.actionNormalParagraph, actions.actionHeading1, actions.actionHeading2, actions.actionHeading3};
}

} // namespace

void NVKMainWin::createRichMenus()
{
    // Between the described menus, after Tools, where formatting is.
    auto* menu = new QMenu(tr("Para&graph"), menuBar());
    menu->setObjectName(QStringLiteral("paragraphMenu"));
    const auto* options = menuBar()->findChild<QMenu*>(QStringLiteral("optionsMenu"));
    // With no Options menu found, a null "before" makes QMenuBar append the menu at the end.
    menuBar()->insertMenu(options ? options->menuAction() : nullptr, menu);

    // A QActionGroup is exclusive by default, so checking one alignment unchecks the others.
    auto* alignments = new QActionGroup(this);
    const struct {
        QAction** member;
        ToolbarItem::Id item;
        QString text;
        QString shortcut;
        Qt::Alignment alignment;
    } aligns[] = {
        {&actions.actionAlignLeft, ToolbarItem::AlignLeft, tr("Align left"), QStringLiteral("CTRL+L"), Qt::AlignLeft},
        {&actions.actionAlignCenter, ToolbarItem::AlignCenter, tr("Center"), QStringLiteral("CTRL+E"),
         Qt::AlignHCenter},
        {&actions.actionAlignRight, ToolbarItem::AlignRight, tr("Align right"), QStringLiteral("CTRL+SHIFT+R"),
         Qt::AlignRight},
        {&actions.actionAlignJustify, ToolbarItem::AlignJustify, tr("Justify"), QStringLiteral("CTRL+J"),
         Qt::AlignJustify},
    };
    for (const auto& align : aligns) {
        // The icon comes from the toolbar catalogue entry, so the menu and the toolbar show the
        // same picture.
        auto* action = new QAction(QIcon(NVKGlobal::resourcePath(QLatin1String(toolbarCatalogue[align.item].icon))),
                                   align.text, this);
        const QKeySequence keys(align.shortcut);
        action->setShortcut(keys);
        // For example "Align left (Ctrl+L)", with the keys in the platform's own notation.
        action->setToolTip(QStringLiteral("%1 (%2)").arg(align.text, keys.toString(QKeySequence::NativeText)));
        action->setCheckable(true);
        alignments->addAction(action);
        menu->addAction(action);
        // Copied out of the loop element so the lambda keeps its own value after the local array
        // is gone.
        const Qt::Alignment alignment = align.alignment;
        QObject::connect(action, &QAction::triggered, this, [this, alignment] {
            if (Editor* editor = currentTabEditor())
                NVKGlobal::alignParagraphs(*editor, alignment);
        });
        *align.member = action;
    }
    menu->addSeparator();

    // Unparented for now; toolbar->addWidget reparents it.
    paragraphStyleBox = new QComboBox;
    paragraphStyleBox->setObjectName(QStringLiteral("paragraphStyleBox"));
    paragraphStyleBox->setToolTip(tr("Paragraph style"));
    auto* styles = new QActionGroup(this);
    // No shortcuts: Ctrl and the digits open the recent files.
    const struct {
        QAction** member;
        QString text;
    } levels[] = {
        {&actions.actionNormalParagraph, tr("Normal")},
        {&actions.actionHeading1, tr("Heading 1")},
        {&actions.actionHeading2, tr("Heading 2")},
        {&actions.actionHeading3, tr("Heading 3")},
    };
    // The combo item index equals the level that the activated handler receives, and levels has
    // four entries, so deepestHeading must not exceed 3.
    for (int level = 0; level <= NVKGlobal::deepestHeading; ++level) {
        auto* action = new QAction(levels[level].text, this);
        action->setCheckable(true);
        styles->addAction(action);
        menu->addAction(action);
        QObject::connect(action, &QAction::triggered, this, [this, level] { setParagraphStyle(level); });
        *levels[level].member = action;
        paragraphStyleBox->addItem(levels[level].text);
    }
    // activated fires only on a user choice. Focus then returns to the editor so typing can
    // continue.
    QObject::connect(paragraphStyleBox, &QComboBox::activated, this, [this](int level) {
        setParagraphStyle(level);
        if (Editor* editor = currentTabEditor())
            editor->setFocus(Qt::OtherFocusReason);
    });
    // The returned toolbar action is what enableRichCommands enables and disables.
    toolbarItems[ToolbarItem::ParagraphStyle] = toolbar->addWidget(paragraphStyleBox);

    // Toggling the default re-evaluates which commands are enabled.
    QObject::connect(actions.optRichTextByDefault, &QAction::toggled, this, &NVKMainWin::enableRichCommands);
}

void NVKMainWin::setParagraphStyle(int level)
{
    Editor* editor = currentTabEditor();
    // Plain documents have no paragraph styles, so they are left untouched.
    if (!editor || !editor->savedAsRichText())
        return;
    NVKGlobal::setParagraphStyle(*editor, level);
    // The checks and the combo are refreshed to show the new style.
    adjustParagraph();
}

void NVKMainWin::enableRichCommands()
{
    const Editor* editor = currentTabEditor();
    // With no editor, rich is false, and the sort submenu is disabled as well.
    const bool rich = editor && editor->savedAsRichText();
    for (QAction* action : richActions(actions))
        action->setEnabled(rich);
    toolbarItems[ToolbarItem::ParagraphStyle]->setEnabled(rich);
    // Lines to sort are plain text's.
    actions.sortLinesMenuAction->setEnabled(editor && !rich);
    enableTableCommands();
    enableInsertCommands();
}

void NVKMainWin::adjustParagraph()
{
    const Editor* editor = currentTabEditor();
    if (!editor)
        return;
    // The vertical bits are masked off. Justify is tested first in case several bits are set.
    // Zero, Leading or Left all end as Align left.
    const Qt::Alignment alignment = editor->alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignJustify)
        actions.actionAlignJustify->setChecked(true);
    else if (alignment & Qt::AlignHCenter)
        actions.actionAlignCenter->setChecked(true);
    else if (alignment & Qt::AlignRight)
        actions.actionAlignRight->setChecked(true);
    else
        actions.actionAlignLeft->setChecked(true);
    const int level = NVKGlobal::paragraphStyle(*editor);
    styleActions(actions).at(level)->setChecked(true);
    {
        // The blocker keeps mirroring the cursor from emitting the combo's index-change signals.
        const QSignalBlocker blocker(paragraphStyleBox);
        paragraphStyleBox->setCurrentIndex(level);
    }
    // Enabled states are rechecked too, since they depend on the current tab.
    enableRichCommands();
}
