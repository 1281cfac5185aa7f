// Placeholder: being written.
#include "widgets/tabs.h"
Tabs::Tabs() {}
void Tabs::showMenuFor(int) {}
void Tabs::contextMenuEvent(QContextMenuEvent*) {}
// Hands the release on to QTabBar's own handling, so tab clicks keep their default behaviour.
void Tabs::TabBar::mouseReleaseEvent(QMouseEvent* e) { QTabBar::mouseReleaseEvent(e); }
void Tabs::TabBar::contextMenuEvent(QContextMenuEvent*) {}
