/*
 * Sets up the tab widget and its own tab bar, which turn clicks into signals instead of acting on
 * them. A right click on the bar opens a per-tab menu for the tab under the pointer, while one
 * elsewhere on the widget asks for the main window's menu.
 */
#include "mainwindow/tabs.h"

#include "editor/editor.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>

Tabs::Tabs()
{
    setObjectName(QStringLiteral("tabs"));
    setTabBar(new TabBar);
    tabBar()->setObjectName(QStringLiteral("tabBar"));
}

void Tabs::contextMenuEvent(QContextMenuEvent* event)
{
    emit triggerTabsMenu(event->globalPos());
}

void Tabs::showMenuFor(int index)
{
    QWidget* page = widget(index);
    // tabAt gives -1 off any tab, and widget(-1) is null, so such clicks show no menu.
    if (!page)
        return;
    Editor* editor = page->findChild<Editor*>();
    const bool hasFile = editor && editor->file;

    QMenu menu;
    menu.setObjectName(QStringLiteral("tabMenu"));
    QAction* copyPath = menu.addAction(tr("Copy the full path"));
    QAction* showInExplorer = menu.addAction(tr("Show file in explorer"));
    menu.addSeparator();
    QAction* close = menu.addAction(tr("Close"));
    QAction* closeOthers = menu.addAction(tr("Close others"));
    copyPath->setEnabled(hasFile);
    showInExplorer->setEnabled(hasFile);
    closeOthers->setEnabled(count() > 1);
    if (hasFile) {
        QObject::connect(copyPath, &QAction::triggered, editor, &Editor::copyFullPath);
        QObject::connect(showInExplorer, &QAction::triggered, editor, &Editor::showInExplorer);
    }
    // The menu runs modally, so the captured index still names the same tab when an entry is
    // chosen.
    QObject::connect(close, &QAction::triggered, this, [this, index] { emit tabCloseRequested(index); });
    if (count() > 1)
        QObject::connect(closeOthers, &QAction::triggered, this, [this, index] { emit closeAllExcept(index); });
    menu.exec(QCursor::pos());
}

void Tabs::TabBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        const int index = tabAt(event->position().toPoint());
        if (index != -1)
            emit static_cast<Tabs*>(parentWidget())->tabCloseRequested(index);
    }
    QTabBar::mouseReleaseEvent(event);
}

void Tabs::TabBar::contextMenuEvent(QContextMenuEvent* event)
{
    if (auto* tabs = qobject_cast<Tabs*>(parentWidget()))
        tabs->showMenuFor(tabAt(event->pos()));
}
