#pragma once

#include <QTabBar>
#include <QTabWidget>

// The tab widget holding one document per page. It never closes a tab itself: middle clicks,
// close buttons and its per-tab menu emit requests that the main window decides on.
class Tabs : public QTabWidget {
    Q_OBJECT

public:
    // Closes a tab on a middle click and shows the per-tab menu on a right click.
    class TabBar : public QTabBar {
    protected:
        void mouseReleaseEvent(QMouseEvent* event) override;
        void contextMenuEvent(QContextMenuEvent* event) override;
    };

    Tabs();
    // Shows the per-tab menu of tab index at the mouse pointer; nothing for an invalid index.
    void showMenuFor(int index);

signals:
    // Asks for the main window's tab-area menu at a global position.
    void triggerTabsMenu(const QPoint& pos);
    void closeAllExcept(int index);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};
