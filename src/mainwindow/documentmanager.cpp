#include "mainwindow/documentmanager.h"

#include "widgets/fileopening.h"
#include "editor/editor.h"
#include "io/atomicwrite.h"
#include "io/filelist.h"
#include "io/paths.h"
#include "mainwindow/documenttabs.h"
#include "mainwindow/mainwindow.h"
#include "widgets/windowactions.h"
#include "settings/recentfileslist.h"
#include "mainwindow/tabs.h"

#include <QAction>
#include <QFile>
#include <QPointer>

#include <cerrno>

// The texts are the window's, in its translation context.
DocumentManager::DocumentManager(QWidget* parentWindow, Tabs& tabWidget, DocumentTabs& pages,
                                 const WindowActions& windowActions, Params& settings)
    : window(parentWindow)
    , tabs(tabWidget)
    , documents(pages)
    , actions(windowActions)
    , params(settings)
    , fileListQuestion(QMessageBox::Question, NVKMainWin::tr("How do you want to open this file list?"),
                       NVKMainWin::tr("Do you want to open the files saved in this list, or open this file as it is?"),
                       QMessageBox::NoButton, window)
{
    fileListQuestion.setObjectName(QStringLiteral("fileListQuestion"));
}

void DocumentManager::open(const QStringList& files)
{
    for (const QString& requestedPath : files) {
        // One spelling per file, whatever folder the program runs in later (recent list, file lists).
        const QString path = NVKGlobal::absolutePath(requestedPath);
        if (!NVKGlobal::isUsablePath(path)) {
            refuseUnusablePath(path);
            continue;
        }
        if (NVKGlobal::isFileList(path)) {
            bool stopAll = false;
            if (!openFileList(path, &stopAll)) {
                if (stopAll)
                    return;
                continue;
            }
        }
        recent->add(path);
        const int openTab = actions.optSwitchToAlreadyOpen->isChecked() ? documents.findUnmodified(path) : -1;
        const bool shown = openTab >= 0;
        if (shown)
            tabs.setCurrentIndex(openTab);
        Editor* current = documents.current();
        // An untouched "New document" takes the file instead of a new tab.
        if (!shown && current && !current->file && !current->modified)
            openInUntouchedTab(current, path);
        else if (!shown)
            emit newTabWanted(path);
        recent->saveList();
    }
}

void DocumentManager::openInUntouchedTab(Editor* editor, const QString& path)
{
    if (!QFile::exists(path) && !fileDoesNotExist(path))
        return;
    const NVKGlobal::FileOpening opening = editor->load(path, window);
    if (opening == NVKGlobal::FileOpening::Opened)
        actions.actionShowInExplorer->setEnabled(true);
    // If the file never comes, the tab is a new document again.
    if (editor->loading())
        QObject::connect(
            editor, &Editor::loadEnded, this,
            [this](Editor::LoadEnd end, const QString& failedPath) {
                if (end != Editor::LoadEnd::Failed || failedPath.isEmpty())
                    return;
                // Not from within the editor's own signal.
                QMetaObject::invokeMethod(
                    this, [this, failedPath] { NVKGlobal::showOpeningError(window, failedPath); },
                    Qt::QueuedConnection);
            },
            Qt::SingleShotConnection);
    else if (opening == NVKGlobal::FileOpening::NotRegular)
        NVKGlobal::showOpeningError(window, path);
    else if (opening == NVKGlobal::FileOpening::Failed)
        QMessageBox::critical(window, NVKMainWin::tr("Error"), NVKMainWin::tr("Could not open\n") + path);
}

bool DocumentManager::fileDoesNotExist(const QString& path)
{
    const auto answer = QMessageBox::warning(
        window, NVKMainWin::tr("Nonexistent file"),
        NVKMainWin::tr("The file\n%1\ndoes not exist anymore. Do you want to create it ?").arg(path),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        recent->remove(path);
        return false;
    }
    // Only ever a new file: one that came back while the user answered is opened as it is.
    int error = 0;
    if (!NVKGlobal::createNewFile(path, nullptr, &error) && error != EEXIST) {
        QMessageBox::critical(window, NVKMainWin::tr("Error"),
                              NVKMainWin::tr("The file could not be created:\n") + NVKGlobal::visiblePath(path));
        return false;
    }
    return true;
}

void DocumentManager::refuseUnusablePath(const QString& path)
{
    QMessageBox::critical(window, NVKMainWin::tr("Error"),
                          NVKMainWin::tr("The path\n%1\nholds control characters, which no file name can hold: "
                                         "it was not opened.")
                              .arg(NVKGlobal::visiblePath(path)));
}

void DocumentManager::saveAll()
{
    // Guarded: a save dialog's event loop keeps timers running.
    const QList<Editor*> all = documents.editors();
    const QList<QPointer<Editor>> guarded(all.cbegin(), all.cend());
    for (const QPointer<Editor>& editor : guarded) {
        if (!editor)
            continue;
        if (!editor->file)
            tabs.setCurrentWidget(editor->parentWidget()); // the user sees which document the save dialog is for
        editor->save();
    }
}

void DocumentManager::autosaveAll()
{
    // Taken first and guarded: a failing save shows a box whose event loop keeps running.
    const QList<Editor*> all = documents.editors();
    const QList<QPointer<Editor>> guarded(all.cbegin(), all.cend());
    for (const QPointer<Editor>& editor : guarded) {
        // A document without a file has nowhere to go: saving it would open a save dialog.
        if (editor && editor->file)
            editor->autosave();
    }
}
