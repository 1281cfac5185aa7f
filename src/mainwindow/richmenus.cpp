#include "mainwindow/mainwindow.h"

#include "editor/editor.h"
#include "editor/paragraphformatting.h"
#include "io/paths.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace {

// The rich-text commands of the window, with what enables and checks them.
QList<QAction*> richActions(const WindowActions& actions)
{
    return {actions.actionAlignLeft, actions.actionAlignCenter, actions.actionAlignRight, actions.actionAlignJustify};
}

} // namespace

void NVKMainWin::createRichMenus()
{
    // Between the described menus, after Tools, where formatting is.
    auto* menu = new QMenu(tr("Para&graph"), menuBar());
    menu->setObjectName(QStringLiteral("paragraphMenu"));
    const auto* options = menuBar()->findChild<QMenu*>(QStringLiteral("optionsMenu"));
    menuBar()->insertMenu(options ? options->menuAction() : nullptr, menu);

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
        auto* action = new QAction(QIcon(NVKGlobal::resourcePath(QLatin1String(toolbarCatalogue[align.item].icon))),
                                   align.text, this);
        const QKeySequence keys(align.shortcut);
        action->setShortcut(keys);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(align.text, keys.toString(QKeySequence::NativeText)));
        action->setCheckable(true);
        alignments->addAction(action);
        menu->addAction(action);
        const Qt::Alignment alignment = align.alignment;
        QObject::connect(action, &QAction::triggered, this, [this, alignment] {
            if (Editor* editor = currentTabEditor())
                NVKGlobal::alignParagraphs(*editor, alignment);
        });
        *align.member = action;
    }
    QObject::connect(actions.optRichTextByDefault, &QAction::toggled, this, &NVKMainWin::enableRichCommands);
}

void NVKMainWin::enableRichCommands()
{
    const Editor* editor = currentTabEditor();
    const bool rich = editor && editor->savedAsRichText();
    for (QAction* action : richActions(actions))
        action->setEnabled(rich);
}

void NVKMainWin::adjustParagraph()
{
    const Editor* editor = currentTabEditor();
    if (!editor)
        return;
    const Qt::Alignment alignment = editor->alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignJustify)
        actions.actionAlignJustify->setChecked(true);
    else if (alignment & Qt::AlignHCenter)
        actions.actionAlignCenter->setChecked(true);
    else if (alignment & Qt::AlignRight)
        actions.actionAlignRight->setChecked(true);
    else
        actions.actionAlignLeft->setChecked(true);
    enableRichCommands();
}
