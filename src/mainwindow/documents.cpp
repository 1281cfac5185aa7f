/*
 * Main-window slots for the document tabs: making a tab and perhaps loading a file into it, wiring
 * its editor to the window, and closing one tab, all but one, or all when the window closes.
 * Opening paths, saving all and file lists go to documentManager. Each removal disconnects the
 * editor, destroys its tab, then calls tabChanged, or enterNoDocumentState when no tab is left.
 * With the warn options on, unsaved documents are asked about first, and a failed or cancelled
 * save keeps the document.
 */
#include "mainwindow/mainwindow.h"

#include "base/constants.h"
#include "widgets/fileopening.h"
#include "document/diskwatch.h"
#include "editor/editor.h"
#include "io/paths.h"
#include "settings/recentfileslist.h"

#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFontComboBox>
#include <QPointer>
#include <QTextDocument>

void NVKMainWin::newTab(const QString& requestedPath)
{
    const QString path = NVKGlobal::absolutePath(requestedPath);
    // The editor exists before its path is checked; each failure below discards it before it
    // reaches the tabs.
    Editor* editor = DocumentTabs::create(defaultFont, params.tabStopDistance);
    applyViewOptions(editor);
    applyAutoIndent(editor);
    if (!path.isEmpty()) {
        // A missing file goes through fileDoesNotExist, which may create it; if that is turned
        // down, no tab is made.
        if (!QFile::exists(path) && !fileDoesNotExist(path)) {
            DocumentTabs::discard(editor);
            return;
        }
        const NVKGlobal::FileOpening opening = editor->load(path, this);
        if (opening != NVKGlobal::FileOpening::Opened) {
            DocumentTabs::discard(editor);
            // Only a Declined opening goes without an error box.
            if (opening != NVKGlobal::FileOpening::Declined)
                NVKGlobal::showOpeningError(this, path);
            return;
        }
    }
    if (tabs.count() > 0)
        currentEditor = currentTabEditor();

    const int index = documents.add(editor);
    // With per-editor autosave the new editor takes the delay now; connectEditor then ties it to
    // later delay changes.
    if (!actions.optAutosaveGlobal->isChecked())
        editor->changeAutosaveDelay(params.autosaveDelay);
    connectEditor(editor);
    // A tab opened for a file read in the background goes away if the file never comes.
    if (editor->loading())
        QObject::connect(
            editor, &Editor::loadEnded, this,
            [this, editor](Editor::LoadEnd end, const QString& failedPath) {
                // Any end but Loaded closes the tab, and only Failed passes a path on to be
                // reported; the connection is single-shot, so only the first loadEnded counts.
                if (end != Editor::LoadEnd::Loaded)
                    afterLoading(editor, true, end == Editor::LoadEnd::Failed ? failedPath : QString());
            },
            Qt::SingleShotConnection);
    // The first tab connects the font box and enables the toolbar widgets; enterNoDocumentState
    // undoes both when the last tab goes.
    if (tabs.count() == 1) {
        // activated: a font chosen from the list, or a typed name confirmed by Enter or by leaving the box.
        fontBoxConnection =
            QObject::connect(fontBox, &QComboBox::activated, this, [this] { setFont(fontBox->currentFont()); });
        enableToolbarWidgets(true);
    }
    // Opened documents follow the "Open" option, new ones the "New" option.
    if ((path.isEmpty() ? actions.optSwitchToNewTab : actions.optSwitchToOpenedTab)->isChecked())
        tabs.setCurrentIndex(index);
}

void NVKMainWin::afterLoading(Editor* editor, bool closeTab, const QString& failedPath)
{
    // Not from within the editor's own signal: closing the tab deletes it.
    QMetaObject::invokeMethod(
        this,
        [this, editor = QPointer<Editor>(editor), closeTab, failedPath] {
            // The QPointer is null when the editor was deleted before this queued call runs; then
            // only the error, if any, is shown.
            if (editor && closeTab) {
                disconnectEditor(editor);
                documents.destroy(editor->index);
                if (tabs.count() > 0)
                    tabChanged();
                else
                    enterNoDocumentState();
            }
            if (!failedPath.isEmpty())
                NVKGlobal::showOpeningError(this, failedPath);
        },
        Qt::QueuedConnection);
}

void NVKMainWin::connectEditor(Editor* editor)
{
    recovery.watch(editor);
    applySpelling(editor);
    QObject::connect(this, &NVKMainWin::updateAutosaveDelay, editor, &Editor::changeAutosaveDelay);
    QObject::connect(editor, &Editor::newName, this, &NVKMainWin::changeTitle);
    QObject::connect(editor, &QTextEdit::cursorPositionChanged, this, &NVKMainWin::adjustFont);
    QObject::connect(editor, &Editor::filesDropped, this, qOverload<const QStringList&>(&NVKMainWin::open));
    QObject::connect(editor, &Editor::imagePropertiesRequested, this, &NVKMainWin::editImageProperties);
    QObject::connect(editor->diskWatch, &DiskWatch::deletedChanged, this,
                     [this, editor] { documents.showDiskState(editor); });
}

void NVKMainWin::disconnectEditor(Editor* editor)
{
    // Both directions go: the window's delay signal to this editor, and every signal from the
    // editor and from its diskWatch to the window.
    QObject::disconnect(this, &NVKMainWin::updateAutosaveDelay, editor, nullptr);
    QObject::disconnect(editor, nullptr, this, nullptr);
    QObject::disconnect(editor->diskWatch, nullptr, this, nullptr);
}

void NVKMainWin::open()
{
    const QStringList files = QFileDialog::getOpenFileNames(
        this, tr("Open a file"), QString(),
        // Patterns are separated by spaces; "*" shows files without an extension too.
        tr("All files (*);;Raw text (*.txt);;NVK rich text (*.nvk);;HTML rich text (*.htm *.html);;"
           "All supported rich texts (*.nvk *.htm *.html);;File lists (*.nvkfl)"));
    // A cancelled dialog returns an empty list, and nothing is opened.
    if (!files.isEmpty())
        open(files);
}

void NVKMainWin::open(const QStringList& files)
{
    documentManager.open(files);
}

void NVKMainWin::openRecent(QAction* action)
{
    // The open-all and clear actions are told apart by identity; any other action carries its path
    // in its tool tip.
    if (action == recent->openAllAction)
        open(recent->getAllPaths());
    else if (action == recent->clearAction)
        recent->clearList();
    else
        open(QStringList{action->toolTip()});
}

bool NVKMainWin::fileDoesNotExist(const QString& path)
{
    return documentManager.fileDoesNotExist(path);
}

void NVKMainWin::saveAll()
{
    documentManager.saveAll();
}

void NVKMainWin::saveList()
{
    documentManager.saveList();
}

void NVKMainWin::previousTab()
{
    if (tabs.count() == 0)
        return;
    // Wraps around: before the first tab comes the last.
    tabs.setCurrentIndex(tabs.currentIndex() > 0 ? tabs.currentIndex() - 1 : tabs.count() - 1);
}

void NVKMainWin::nextTab()
{
    if (tabs.count() == 0)
        return;
    // After the last tab comes the first.
    tabs.setCurrentIndex(tabs.currentIndex() + 1 < tabs.count() ? tabs.currentIndex() + 1 : 0);
}

void NVKMainWin::closeTab()
{
    if (tabs.count() > 0)
        closeTab(tabs.currentIndex());
}

void NVKMainWin::closeTab(int index)
{
    Editor* editor = editorAt(index);
    if (!editor)
        return;
    // Only a modified document with the warning option on is asked about, and it is brought to the
    // front first so the user sees which one.
    if (editor->modified && actions.optWarnOnTabClose->isChecked()) {
        tabs.setCurrentIndex(index);
        currentEditor = editor;
        const auto answer =
            QMessageBox::warning(this, tr("Unsaved modifications"),
                                 tr("Some modifications have not been saved.\nDo you want to save the file ?"),
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Any answer but Yes or No, such as Cancel, keeps the tab.
        if (answer != QMessageBox::Yes && answer != QMessageBox::No)
            return;
        // A save that was cancelled or failed keeps the tab: closing it would lose the text.
        if (answer == QMessageBox::Yes && !saveForClosing(editor))
            return;
        index = editor->index; // a box may have let the tabs move
    }
    disconnectEditor(editor);
    documents.destroy(index);
    if (tabs.count() > 0)
        tabChanged();
    else
        enterNoDocumentState();
}

void NVKMainWin::enterNoDocumentState()
{
    // Drops the connections from this window's signals, then the font box link made with the first
    // tab.
    disconnect();
    currentEditor = nullptr;
    QObject::disconnect(fontBoxConnection);
    showFontInToolbar(defaultFont);
    actions.actionShowInExplorer->setEnabled(false);
    enableToolbarWidgets(false);
    setWindowTitle(NVK_VER);
}

bool NVKMainWin::tryClosingAll(int except)
{
    // The editor at position except is neither counted nor asked about; closeAllExcept passes the
    // tab it keeps.
    QList<Editor*> unsaved;
    const QList<Editor*> all = documents.editors();
    for (int i = 0; i < all.size(); ++i)
        if (i != except && all[i]->modified)
            unsaved << all[i];
    // With the warning option off, or nothing unsaved, closing goes ahead without a question.
    if (!actions.optWarnOnWindowClose->isChecked() || unsaved.isEmpty())
        return true;

    // One document gets Yes, No and Cancel; several also get YesToAll and NoToAll.
    const QMessageBox::StandardButtons buttons =
        unsaved.size() == 1
            ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
            : QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll | QMessageBox::Cancel;
    bool allSaved = true;
    bool saveWithoutAsking = false;
    for (Editor* editor : unsaved) {
        tabs.setCurrentIndex(tabs.indexOf(editor->parentWidget()));
        if (!saveWithoutAsking) {
            const auto answer = QMessageBox::warning(
                this, tr("Unsaved document"),
                tr("The document \"%1\" have not been saved.\nDo you want to save it?").arg(getFileName(editor->file)),
                buttons);
            // NoToAll lets the close go ahead at once, leaving every remaining document unsaved;
            // No skips only this one.
            if (answer == QMessageBox::NoToAll)
                return true;
            if (answer == QMessageBox::No)
                continue;
            // Any other answer, such as Cancel, refuses the whole close.
            if (answer != QMessageBox::Yes && answer != QMessageBox::YesToAll)
                return false;
            // YesToAll saves this document and every later one without another question.
            saveWithoutAsking = answer == QMessageBox::YesToAll;
        }
        // A failed save does not stop the loop: the other documents are still saved, but the close
        // is refused at the end.
        if (!saveForClosing(editor))
            allSaved = false;
    }
    return allSaved;
}

bool NVKMainWin::saveForClosing(Editor* editor)
{
    // A reload still reading gives back the text it would have replaced, the text the user was just
    // asked about: saving refuses while a file is being read.
    editor->cancelLoading();
    return editor->save();
}

void NVKMainWin::closeAllExcept(int index)
{
    // An index without a tab, or a refused tryClosingAll, closes nothing.
    QWidget* kept = tabs.widget(index);
    if (!kept || !tryClosingAll(index))
        return;
    QList<QWidget*> others;
    // The pages are gathered before any goes, and each is found again by its page when destroyed,
    // because destroying a tab shifts the indices of the tabs after it.
    for (int i = 0; i < tabs.count(); ++i)
        if (i != index)
            others << tabs.widget(i);
    // The kept tab stays in place (text and tool tip), the others go with their editors.
    for (QWidget* page : std::as_const(others)) {
        const int at = tabs.indexOf(page);
        if (Editor* editor = documents.editorAt(at))
            disconnectEditor(editor);
        documents.destroy(at);
    }
    tabChanged();
}

void NVKMainWin::closeEvent(QCloseEvent* event)
{
    // With the warning option off, or no tabs, the window closes without asking.
    if (actions.optWarnOnWindowClose->isChecked() && tabs.count() > 0 && !tryClosingAll()) {
        event->ignore();
        return;
    }
    acceptClose(event);
}

void NVKMainWin::acceptClose(QCloseEvent* event)
{
    // Settings, the recent list and the session are written before recovery is finished and the
    // event is accepted.
    saveParams();
    recent->saveList();
    keepSession();
    recovery.finish();
    event->accept();
}

void NVKMainWin::offerRecovery()
{
    // The callback supplies an editor for each restored document: the untouched blank tab when it
    // is the only tab, else a newly appended tab, found as the last one.
    recovery.offerRestore(this, [this] {
        // The untouched "New document" of the start takes the first restored document.
        Editor* current = currentTabEditor();
        if (tabs.count() == 1 && current && !current->file && !current->modified && current->document()->isEmpty())
            return current;
        newTab();
        return documents.editorAt(tabs.count() - 1);
    });
    if (tabs.count() > 0)
        tabChanged();
}
