#pragma once

#include "document/document.h"
#include "editor/colorchoice.h"
#include "editor/textformatting.h"
#include "layout/zoomdevice.h"
#include "layout/zoomscale.h"

#include <QString>
#include <QTextEdit>

#include <memory>

class DocumentNotices;
class EditorDialogs;
class LineNumberMargin;
class MessageBar;
class ReadableOverlay;
class RichObjectPointer;
class SpellingUnderlines;
class UndoStepSizes;
class UsedFormats;
class QAction;

// The view of one open document: the text widget of a tab, with its keys, paste, zoom, painting
// and message bar. Its Document does the work of a file (load, save, reload, rename, autosave, the
// watch for outside changes); the fields and commands below are the window's way to it, and the
// document's questions are answered with this view's dialogs.
class Editor : public QTextEdit {
    Q_OBJECT

public:
    Editor(QWidget* parent, const QFont& font, int tabStopDistance);
    ~Editor() override;

    // The document shown, which this view owns.
    Document* documentModel() const { return model; }

private:
    Document* const model; // before the fields below, which are its own

public:
    QFile*& file;                // null for a document never saved ("New document")
    bool& modified;              // unsaved changes; drives the "* " of the tab title
    int& savedUndoSteps;         // undo steps available right after the last save or load; -1: unreachable
    bool& lastKeyWasUndoRedo;    // only the Undo and Redo keys bring the text back to its saved state
    int index = -1;              // position of this editor's tab, kept by the main window
    QTimer& autosaveTimer;       // individual autosave
    TextFormat& textFormat;      // encoding and line ends of a plain-text file, kept for saving
    bool& savingErrorShown;      // the document's "Saving error" box is open
    DiskWatch* const& diskWatch; // changes made to the file by other programs

    // See Document: the same operations, with this view's dialogs.
    void restoreUnsaved(const QString& path, const QString& content, bool rich, const TextFormat& format);
    void markUnsaved() { model->markUnsaved(); }
    // Reads the file at path; with a dialogParent, a large file only after the user agreed.
    NVKGlobal::FileOpening load(const QString& path, QWidget* dialogParent);
    using LoadEnd = Document::LoadEnd;
    bool loading() const { return model->loading(); }
    // Stops a background load (also Escape in the text, or the message bar's button).
    void cancelLoading() { model->cancelLoading(); }
    bool reloadFromDisk() { return model->reloadFromDisk(); }
    QByteArray bytesForSaving(TextFormat* format) const { return model->bytesForSaving(format); }
    // Rich text by its file's type, or for a new document by the option that orders the save dialog.
    bool savedAsRichText() const;
    static inline int& progressDelay = Document::progressDelay;
    static constexpr qsizetype slowLine = Document::slowLine;

    static QString defaultStyleSheet;
    static QAction* saveAsRichTextByDefault; // orders the save dialog's filters

    // How much text each undo step changed.
    UndoStepSizes* undoStepSizes() const { return stepSizes; }
    // Which formats the text uses, as far as walked.
    UsedFormats* usedFormats() const { return formatsUsed; }

    // The bar above the text for notices about this document, created on first use.
    MessageBar* messageBar();

    // How large the document shows, in percent of its own sizes: a view setting of this tab only,
    // which changes neither the document nor its unsaved state. Values outside the steps' range
    // are brought into it.
    int zoomPercent() const { return zoom; }
    void setZoomPercent(int percent);
    // Goes that many steps up (positive) or down the zoom scale.
    void zoomBy(int steps);
    static constexpr int normalZoom = ZoomScale::normal;

    // The marks of misspelt words and their right-click entries; off until given a language.
    SpellingUnderlines* spelling() const { return spellingMarks; }
    // The paragraph numbers in a margin at the left of the text; hidden at first.
    void setLineNumbersShown(bool shown);
    bool lineNumbersShown() const { return lineNumbers != nullptr; }
    // Return starts the new line with the current one's indentation, in plain text only: off at first.
    void setAutoIndent(bool on) { autoIndent = on; }

signals:
    void newName(const QString& name, int index, const QString& oldName);
    // A background load ended; path is the file it read.
    void loadEnded(Editor::LoadEnd end, const QString& path);
    void filesDropped(const QStringList& urls);
    // A double-click or the text's menu asks for the properties of the picture now selected.
    void imagePropertiesRequested();

public slots:
    bool showInExplorer();
    bool open(const QString& path);
    bool save() { return model->save(); }
    bool saveAs() { return model->saveAs(); }
    bool reload() { return model->reload(); }
    bool rename() { return model->rename(); }
    void copyFullPath();
    void fileChanged() { model->fileChanged(); }
    void undoCommandAdded() { model->undoCommandAdded(); }
    void changeColor() { NVKGlobal::chooseTextColor(*this); }
    void changeBackgroundColor() { NVKGlobal::chooseBackgroundColor(*this); }
    void upper() { NVKGlobal::changeSelectionCase(*this, true); }
    void lower() { NVKGlobal::changeSelectionCase(*this, false); }
    void changeAutosaveDelay(int milliseconds) { model->changeAutosaveDelay(milliseconds); }
    void autosave() { model->autosave(); }
    void keyPressEvent(QKeyEvent* event) override;
    // Undo or redo as the user asks it (a key, the Edit menu); a large step, which Qt makes in one
    // piece, with a busy cursor and a message shown first.
    void undoOrRedo(bool redoing);
    void dropEvent(QDropEvent* event) override;

protected:
    // The selection's data for the clipboard, X11's PRIMARY selection and drags, made lazily.
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    // Another program's rich text, as Qt pastes it, nested no deeper than in an opened file.
    void insertRichCopy(const QMimeData& copy);
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Ctrl with the wheel zooms; without it the wheel scrolls.
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The text's own menu, headed by the spelling entries when a misspelt word is under the pointer.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The one place where the document's reports become newName, the window's title report.
    void reportTitle(const QString& oldName = QString());
    void showTextDocument(QTextDocument* next, bool keepView);
    void loadingStarted(bool reload);
    void loadingEnded(LoadEnd end, const QString& path);
    // The cursor and scroll position, kept through a reload as far as the new text allows.
    void rememberView();
    void restoreView(bool scroll);

    // What the layout measures with: the viewport itself at the normal size, so that the layout
    // is exactly the unzoomed one, the zoom device otherwise.
    QPaintDevice* layoutDevice();

    std::unique_ptr<EditorDialogs> dialogs;
    DocumentNotices* notices;
    ReadableOverlay* readable = nullptr;
    SpellingUnderlines* spellingMarks = nullptr;
    RichObjectPointer* richPointer = nullptr;
    UndoStepSizes* stepSizes;
    UsedFormats* formatsUsed;
    LineNumberMargin* lineNumbers = nullptr;
    struct {
        int anchor = 0;
        int position = 0;
        int horizontal = 0;
        int vertical = 0;
    } viewBefore;
    bool reloadingInBackground = false;
    ZoomDevice zoomDevice{viewport()};
    int zoom = normalZoom;
    int wheelAngle = 0; // wheel turns not yet worth a zoom step (touchpads send small ones)
    bool autoIndent = false;

    // True while a key or a mouse release is handled: the selection Qt then publishes as X11's
    // PRIMARY is read only when another program asks. Copies, cuts and drags keep their content.
    bool publishingSelection = false;
};
