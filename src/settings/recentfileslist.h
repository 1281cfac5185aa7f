#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QWidget;

// The most recently opened files, newest first, living as the entries of the "Open recent"
// submenu (tool tip: full path) and kept in "recent.set" beside the program.
// The submenu must hold "Open all", "Clear list" and a separator before the list takes it over.
class RecentFilesList {
public:
    RecentFilesList(int max, QMenu* menu, QWidget* parent);

    QString path;
    int max;
    int count = 0;
    QMenu* menu;
    QAction* openAllAction;
    QAction* clearAction;
    QWidget* parent;
    QStringList dates; // one per entry: the day it last went to the head of the list

    // Puts path first, absolute and clean as every entry is, adding it when it is new.
    void add(QString path);
    bool remove(int index);
    bool remove(const QString& path);
    void moveToStart(int index);
    void moveToStart(const QString& path);
    int indexOf(const QString& path);
    QList<QString> getAllPaths();
    void clearList();
    void setMax(int max);
    void updateMenu();
    bool saveList();
    // Entries show their full path instead of the file name, the ones already there and new ones.
    void setShowFullPaths(bool full);

private:
    void load();
    void appendEntry(const QString& fullPath, const QString& date);
    QList<QAction*> entryActions() const;
    QString entryText(const QString& fullPath) const;
    void setCommandsEnabled(bool enabled);

    bool showFullPaths = false;
};
