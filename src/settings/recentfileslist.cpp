// Placeholder: being written.
#include "settings/recentfileslist.h"
#include <QMenu>
RecentFilesList::RecentFilesList(int m, QMenu* mn, QWidget* p) : max(m), menu(mn), openAllAction(nullptr), clearAction(nullptr), parent(p) {}
void RecentFilesList::add(QString) {}
bool RecentFilesList::remove(int) { return false; }
bool RecentFilesList::remove(const QString&) { return false; }
void RecentFilesList::moveToStart(int) {}
void RecentFilesList::moveToStart(const QString&) {}
int RecentFilesList::indexOf(const QString&) { return -1; }
QList<QString> RecentFilesList::getAllPaths() { return {}; }
void RecentFilesList::clearList() {}
void RecentFilesList::setMax(int) {}
void RecentFilesList::updateMenu() {}
bool RecentFilesList::saveList() { return false; }
QList<QAction*> RecentFilesList::entryActions() const { return {}; }
QString RecentFilesList::entryText(const QString& p) const { return p; }
