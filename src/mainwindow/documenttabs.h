#pragma once

#include <QList>
#include <QString>

class Editor;
class QFont;
class Tabs;

// The documents in the tab widget. Each tab page is a plain widget whose vertical box layout holds
// exactly one Editor; this class makes and destroys those pages, finds the editor of a tab or of a
// path, and keeps every editor's index equal to its tab's position. It knows nothing of menus,
// settings or message boxes: the main window decides, this carries it out.
class DocumentTabs {
public:
    explicit DocumentTabs(Tabs& tabs);

    // The editor of tab index, or of the current tab; null when there is none.
    Editor* editorAt(int index) const;
    Editor* current() const;
    // The editors of all tabs, in tab order.
    QList<Editor*> editors() const;
    // The tab showing the file at path, with no unsaved changes; -1 when there is none.
    int findUnmodified(const QString& path) const;

    // A new editor on a page of its own, not yet in a tab; add() or discard() it.
    static Editor* create(const QFont& font, int tabStopDistance);
    // Puts the editor's page in a new last tab, titled after its file; returns the tab's index.
    int add(Editor* editor);
    // Destroys a page that create() made and add() never took.
    static void discard(Editor* editor);
    // Removes tab index and destroys its page with its editor.
    void destroy(int index);

    // The text of tab index, and its tool tip after the editor's file.
    void setTitle(int index, const QString& name);
    // Sets every editor's index to its tab's position.
    void renumber();
    // Marks the editor's tab when its file was deleted on disk (an icon and a line in the tool tip).
    void showDiskState(const Editor* editor);

private:
    void setToolTip(int index, const Editor* editor);

    Tabs& tabs;
};
