/*
 * Manages the tab pages that hold editors: create builds an editor inside a bare page, add gives
 * that page a vertical layout and a tab, and discard or destroy delete the page with its editor.
 * Lookups go from tab index to page, then to the first Editor among the page's descendants. Each
 * editor's index is set by add and by renumber, and a tab's tool tip and icon show its file name
 * and whether its disk watch reports the file deleted.
 */
#include "mainwindow/documenttabs.h"

#include "base/heap.h"
#include "document/diskwatch.h"
#include "editor/editor.h"
#include "io/paths.h"
#include "mainwindow/tabs.h"

#include <QFile>
#include <QStyle>
#include <QVBoxLayout>

DocumentTabs::DocumentTabs(Tabs& tabWidget)
    : tabs(tabWidget)
{
}

Editor* DocumentTabs::editorAt(int index) const
{
    QWidget* page = tabs.widget(index);
    // A tab with no page gives null.
    return page ? page->findChild<Editor*>() : nullptr;
}

Editor* DocumentTabs::current() const
{
    return editorAt(tabs.currentIndex());
}

QList<Editor*> DocumentTabs::editors() const
{
    QList<Editor*> all;
    for (int i = 0; i < tabs.count(); ++i)
        if (Editor* editor = editorAt(i))
            all.append(editor);
    return all;
}

int DocumentTabs::findUnmodified(const QString& path) const
{
    for (int i = 0; i < tabs.count(); ++i) {
        const Editor* editor = editorAt(i);
        // Untitled editors and those with unsaved changes are skipped; the lowest matching index
        // wins.
        if (editor && editor->file && editor->file->fileName() == path && !editor->modified)
            return i;
    }
    return -1;
}

Editor* DocumentTabs::create(const QFont& font, int tabStopDistance)
{
    auto* page = new QWidget;
    auto* editor = new Editor(page, font, tabStopDistance);
    editor->setObjectName(QStringLiteral("editor"));
    return editor;
}

int DocumentTabs::add(Editor* editor)
{
    QWidget* page = editor->parentWidget();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(editor);
    const int index = tabs.addTab(page, getFileName(editor->file));
    setToolTip(index, editor);
    // destroy does not update the other editors' indexes; renumber sets them all again.
    editor->index = index;
    return index;
}

void DocumentTabs::discard(Editor* editor)
{
    // The editor is a child of this page, so deleting the page deletes the editor too.
    delete editor->parentWidget();
    Heap::returnFreeMemory();
}

void DocumentTabs::destroy(int index)
{
    QWidget* page = tabs.widget(index);
    tabs.removeTab(index);
    delete page;
    Heap::returnFreeMemory();
}

void DocumentTabs::setTitle(int index, const QString& name)
{
    tabs.setTabText(index, name);
    setToolTip(index, editorAt(index));
}

void DocumentTabs::renumber()
{
    const QList<Editor*> all = editors();
    for (int i = 0; i < all.size(); ++i)
        all[i]->index = i;
}

void DocumentTabs::setToolTip(int index, const Editor* editor)
{
    QString tip = editor->file ? editor->file->fileName() : Editor::tr("New document");
    const bool deleted = editor->diskWatch && editor->diskWatch->deleted();
    if (deleted)
        tip += QLatin1Char('\n') + DiskWatch::tr("Deleted on disk: saving writes it again");
    tabs.setTabToolTip(index, tip);
    // Without a deletion the empty icon removes any warning set earlier.
    tabs.setTabIcon(index, deleted ? tabs.style()->standardIcon(QStyle::SP_MessageBoxWarning) : QIcon());
}

void DocumentTabs::showDiskState(const Editor* editor)
{
    const int index = tabs.indexOf(editor->parentWidget());
    if (index >= 0)
        setToolTip(index, editor);
}
