#pragma once

#include <QMessageBox>
#include <QObject>
#include <QStringList>

class DocumentTabs;
class Editor;
class QPushButton;
class RecentFilesList;
class Tabs;
class Params;
struct WindowActions;

// The open documents as a whole, beside DocumentTabs (their pages): opening paths into tabs
// (switching to a tab that already shows the file, or reusing an untouched "New document"), file
// lists, saving and autosaving every tab. The main window's slots decide when and call in here;
// the questions are asked in the window's words, in boxes parented to the window.
// Definitions: documentmanager.cpp, and filelists.cpp for the file lists.
class DocumentManager : public QObject {
    Q_OBJECT

public:
    DocumentManager(QWidget* window, Tabs& tabs, DocumentTabs& documents, const WindowActions& actions, Params& params);

    // The recent files list paths go to; made with the menus, after this manager.
    void setRecentFiles(RecentFilesList* list) { recent = list; }
    // Adds the file-list question's buttons (after the menus, as the window is built).
    void completeFileListQuestion();

    // Opens each path in order: a file list, a tab already showing it, the untouched current tab
    // or a new tab (newTabWanted).
    void open(const QStringList& files);
    // Offers to create a missing file; true when it now exists.
    bool fileDoesNotExist(const QString& path);
    void saveAll();
    // Saves every modified document that has a file, without any dialog of its own.
    void autosaveAll();
    // Asks for a name and writes the paths of the documents that have files.
    void saveList();

signals:
    // path needs a tab of its own: the window creates and wires it.
    void newTabWanted(const QString& path);

private:
    void openInUntouchedTab(Editor* editor, const QString& path);
    // Tells that path was not opened: it holds characters no file name can hold.
    void refuseUnusablePath(const QString& path);
    // Decides how a file list is opened: true when the caller must open it as an ordinary
    // document; false when it was handled (its files opened) or the whole open operation must stop
    // (then *stopAll is set).
    bool openFileList(const QString& path, bool* stopAll);
    // Tells which lines of a file list were skipped because they cannot name a file.
    void tellRefusedLines(const QString& listPath, const QList<int>& lines);

    QWidget* window;
    Tabs& tabs;
    DocumentTabs& documents;
    const WindowActions& actions;
    Params& params;
    RecentFilesList* recent = nullptr;
    QMessageBox fileListQuestion;
    QPushButton* buttonOpenFiles = nullptr;
    QPushButton* buttonOpenFilesNoAsk = nullptr;
    QPushButton* buttonOpenListAsIs = nullptr;
    QStringList fileListsBeingOpened; // guards against lists that name each other
};
