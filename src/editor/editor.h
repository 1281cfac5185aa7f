#pragma once

#include "editor/documentformat.h"
#include "editor/documentloader.h"
#include "io/regularfile.h"
#include "layout/zoomdevice.h"

#include <QPointer>
#include <QString>
#include <QTextEdit>
#include <QTimer>

class DiskWatch;
class DocumentLoader;
class MessageBar;
class ReadableOverlay;
class QAction;
class QFile;

// One open document: a rich-text editing widget with its file, its unsaved-changes state
// (tracked through the undo history) and its autosave timer.
class Editor : public QTextEdit {
    Q_OBJECT

public:
    Editor(QWidget* parent, const QFont& font, int tabStopDistance);
    ~Editor() override;

    QFile* file = nullptr;  // null for a document never saved ("New document")
    bool modified = false;  // unsaved changes; drives the "* " of the tab title
    int savedUndoSteps = 0; // undo steps available right after the last save or load; -1: unreachable
    bool lastKeyWasUndoRedo = false;
    int index = -1;        // position of this editor's tab, kept by the main window
    QTimer autosaveTimer;  // individual autosave
    TextFormat textFormat; // encoding and line ends of a plain-text file, kept for saving

    // Shows content kept from an earlier run as unsaved changes to the file at path ("" for a new
    // document), to be saved with format. The file is neither read nor written.
    void restoreUnsaved(const QString& path, const QString& content, bool rich, const TextFormat& format);
    // The text no longer matches the file (which another program emptied, say): the document
    // becomes unsaved, and only a save clears the mark.
    void markUnsaved();
    // This document's "Saving error" box is open: autosave leaves the document alone meanwhile.
    bool savingErrorShown = false;
    // Changes made to the file by other programs; owned by this editor.
    DiskWatch* diskWatch = nullptr;

    // Reads the file at path into this editor (meant for one without unsaved changes), which then
    // holds it under its absolute path. Only a regular file is read; before a large one the user is
    // asked, in a box parented to dialogParent. Nothing changes unless the result is Opened; no
    // failure is reported here. A file larger than DocumentLoader::backgroundAbove is read in the
    // background: the editor is loading() meanwhile, shows how far it is in its message bar with
    // a button to cancel, and emits loadEnded when the document is complete, failed or cancelled.
    NVKGlobal::FileOpening load(const QString& path, QWidget* dialogParent);

    // How a background load ended. Unless Loaded, the editor is back to what it showed before.
    enum class LoadEnd { Loaded, Cancelled, Failed };
    // While a file is read in the background, the editor shows what it showed before, read-only:
    // it is not modified, saves nothing, and its document is not the file's yet.
    bool loading() const { return loader != nullptr; }
    // Stops a background load (also Escape in the text); loadEnded(Cancelled) follows at once.
    void cancelLoading();
    // The delay before a background load shows its progress, in milliseconds.
    static inline int progressDelay = 500;
    // A line this long (in characters) takes a noticeable moment to lay out again after each edit
    // in it, so the user is told once the file is shown.
    static constexpr qsizetype slowLine = 1000000;

    static QString defaultStyleSheet;
    static QAction* saveAsRichTextByDefault; // orders the save dialog's filters

    // The bytes a save would write now; format receives the encoding and line ends they use.
    QByteArray bytesForSaving(TextFormat* format) const;
    // The bar above the text for notices about this document, created on first use.
    MessageBar* messageBar();

    // How large the document shows, in percent of its own sizes: a view setting of this tab only,
    // which changes neither the document nor its unsaved state. Values outside the steps' range
    // are brought into it.
    int zoomPercent() const { return zoom; }
    void setZoomPercent(int percent);
    // Goes that many steps up (positive) or down the zoom scale.
    void zoomBy(int steps);
    static constexpr int normalZoom = 100;

    // Reads the file again without asking, replacing the text; false when it cannot be read or is
    // no longer a regular file. A large file is read in the background as load() reads it: the
    // text stays as it is until the new one is complete, and is left untouched (cursor included)
    // when the load is cancelled or fails; loadEnded tells.
    bool reloadFromDisk();

signals:
    void newName(const QString& name, int index, const QString& oldName);
    // A background load ended; path is the file it read.
    void loadEnded(Editor::LoadEnd end, const QString& path);
    void filesDropped(const QStringList& urls);

public slots:
    bool showInExplorer();
    bool open(const QString& path);
    bool save();
    bool saveAs();
    bool reload();
    bool rename();
    void copyFullPath();
    void fileChanged();
    void undoCommandAdded();
    void changeColor();
    void changeBackgroundColor();
    void upper();
    void lower();
    void changeAutosaveDelay(int milliseconds);
    void autosave();
    void keyPressEvent(QKeyEvent* event) override;
    void dropEvent(QDropEvent* event) override;

protected:
    // The selection's data for the clipboard, X11's PRIMARY selection and drags, made lazily.
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Ctrl with the wheel zooms; without it the wheel scrolls.
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Opens a regular file for reading; with a dialogParent, a large file only after the user agreed.
    static NVKGlobal::FileOpening openSource(const QString& path, QWidget* dialogParent, QFile* source);
    // Reads the document's file again into the text, reporting nothing: at once, or in the
    // background for a large file (loading()).
    NVKGlobal::FileOpening readAgain(QWidget* dialogParent);
    void startLoading(std::unique_ptr<QFile> source, bool rich);
    void showReadingError();
    // Shows the document read from file: its text replaces this editor's, unmodified, with an
    // empty undo history.
    void showLoaded(DocumentLoader::Result loaded);
    void backgroundLoadFinished();
    void endLoading(LoadEnd end);
    void showLoadingProgress();
    void setDocumentText(const QString& text, bool rich);
    QString plainTextForSaving() const;
    // The bytes of the document written at path, whose name decides the format.
    QByteArray bytesForSaving(const QString& path, TextFormat* format) const;
    // Writes the document to path; a failure shows the "Saving error" box and returns false.
    bool writeTo(const QString& path);
    // The document was written to file: not modified any more, title and recent list told.
    void finishSave();
    // The current text becomes the saved one: not modified, the target of undo and redo by key.
    void markSavePoint();
    void redoAvailabilityChanged(bool available);
    QString absolutePath() const;
    void tellEncodingChange(TextFormat::Encoding encoding);
    // After showing a document whose longest line is length characters (0: no long line).
    void tellAboutLongLine(qsizetype length);

    // What the layout measures with: the viewport itself at the normal size, so that the layout
    // is exactly the unzoomed one, the zoom device otherwise.
    QPaintDevice* layoutDevice();

    QPointer<MessageBar> bar;
    ReadableOverlay* readable = nullptr;
    DocumentLoader* loader = nullptr; // while a file is read in the background
    QString pathBeforeLoading;        // the file this editor held before it ("": none)
    bool reloading = false;           // the load reads this editor's own file again
    struct {
        int anchor = 0;
        int position = 0;
    } cursorBeforeReload;
    bool changedWhileLoading = false; // a command changed the shown text during the load
    QTimer loadingProgress;
    bool replacingDocument = false; // the view takes a loaded document: no edit of the user
    ZoomDevice zoomDevice{viewport()};
    int zoom = normalZoom;
    int wheelAngle = 0; // wheel turns not yet worth a zoom step (touchpads send small ones)

    // True while a key or a mouse release is handled: the selection Qt then publishes as X11's
    // PRIMARY is read only when another program asks. Copies, cuts and drags keep their content.
    bool publishingSelection = false;
};
