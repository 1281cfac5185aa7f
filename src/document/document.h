#pragma once

#include "document/documentbuilder.h"
#include "document/documentformat.h"
#include "document/documentloader.h"
#include "document/notice.h"
#include "io/regularfile.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class DiskWatch;
class DocumentQuestions;
class QFile;
class QSize;
class QTextDocument;

// One open document apart from any view: its text (a QTextDocument), the file it stands for, its
// format on disk, whether it has unsaved changes (tracked through the undo history), and what
// happens to it as a file: load (in the background when large), save, save as, reload, rename,
// autosave and the watch for changes made by other programs.
//
// It reports what happened through its signals and asks the user through DocumentQuestions; it
// never opens a window itself. A view shows textDocument() and follows textDocumentReplaced().
class Document : public QObject {
    Q_OBJECT

public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    QTextDocument* textDocument() const { return text; }
    // Who answers the document's questions; with none, each question gets its safe answer.
    void setQuestions(DocumentQuestions* questions);
    // Where a document read from a file takes its font, tab stops and typing format from: the
    // view's, so that it looks as one typed there. By default the current text's own.
    void setSettingsSource(std::function<DocumentSettings()> source);

    QFile* file = nullptr;  // null for a document never saved ("New document")
    bool modified = false;  // unsaved changes
    int savedUndoSteps = 0; // undo steps available right after the last save or load; -1: unreachable
    // The last key was Undo or Redo: only such a key brings the text back to the saved state.
    bool lastKeyWasUndoRedo = false;
    QTimer autosaveTimer;  // individual autosave
    TextFormat textFormat; // encoding and line ends of a plain-text file, kept for saving
    // This document's "Saving error" box is open: autosave leaves the document alone meanwhile.
    bool savingErrorShown = false;
    // A long edit is being made in steps: autosave waits, not to write the text half edited.
    bool editingInSteps = false;
    // Restored after a crash: its file is the user's to overwrite, so autosave waits for a save of theirs.
    bool autosaveHeldUntilSaved = false;
    // Changes made to the file by other programs; owned by this document.
    DiskWatch* diskWatch = nullptr;

    // The file's absolute path; empty without one.
    QString path() const;
    // The file is rich text by its name, but the rich-text import would have lost part of its text:
    // the document is its HTML source, edited and saved as plain text.
    bool htmlSource = false;
    // Whether saving to the document's file writes HTML (a document without a file: false).
    bool savesAsRichText() const;
    // Another program changed the file while it was read: the text may be no version of it. Until
    // it is read again or edited, a save would write that text back: it is refused.
    bool changedWhileRead() const { return !changedWhileReadNotice.isEmpty(); }

    // Reads the file at path (meant for a document without unsaved changes), which it then holds
    // under its absolute path. Only a regular file is read; with ask, the user agrees first to
    // read a large one. Nothing changes unless the result is Opened; no failure is reported here.
    // A file that DocumentLoader::inBackground says is large is read in the background: the document
    // is loading() meanwhile, tells loadingProgress and ends with loadEnded.
    NVKGlobal::FileOpening load(const QString& path, bool ask);
    // How a background load ended. Unless Loaded, the document is back to what it was before.
    enum class LoadEnd { Loaded, Cancelled, Failed };
    // While a file is read in the background, the text is the one from before, to be shown
    // read-only: it is not modified, saves nothing, and it is not the file's yet.
    bool loading() const { return loader != nullptr; }
    // Stops a background load; loadEnded(Cancelled) follows at once.
    void cancelLoading();
    // The delay before a background load tells its progress, in milliseconds.
    static inline int progressDelay = 500;
    // A line this long (in characters) takes a noticeable moment to lay out again after each edit
    // in it, so the user is told once the file is shown.
    static constexpr qsizetype slowLine = 1000000;

    // Takes content kept from an earlier run as unsaved changes to the file at path ("" for a new
    // document), to be saved with format. The file is neither read nor written.
    void restoreUnsaved(const QString& path, const QString& content, bool rich, const TextFormat& format);
    // The text no longer matches the file (which another program emptied, say): the document
    // becomes unsaved, and only a save clears the mark.
    void markUnsaved();

    // The bytes a save would write now; format receives the encoding and line ends they use.
    QByteArray bytesForSaving(TextFormat* format) const;
    // Writes the document to its file, or asks for a name when it has none. Asks first when another
    // program changed the file; a failure is told and leaves the document unsaved.
    bool save();
    // Asks for a name and writes the document there, which becomes its file.
    bool saveAs();
    // Writes the document at path, which becomes its file; asks only before losing formatting.
    bool saveAs(const QString& path);
    // Reads the file again, asking first when that drops unsaved changes; failures are told.
    bool reload();
    // Reads the file again as encoding, which stays the document's while it is open (reloads,
    // saves and autosaves use it), asking first when that drops unsaved changes; failures are told.
    // Plain text only.
    bool reopenWithEncoding(TextFormat::Encoding encoding);
    // Saves the document with that encoding, and those line ends for every line (none: each line
    // keeps its own), which stay its own once written. A save refused (a character the encoding
    // cannot hold), cancelled or failed leaves the file and the document's format as they were.
    bool saveWithFormat(TextFormat::Encoding encoding, std::optional<TextFormat::LineEnd> lineEnds);
    // The encoding the user chose for this document, if any.
    std::optional<TextFormat::Encoding> chosenEncoding() const;
    // Reads the file again without asking, replacing the text; false when it cannot be read or is
    // no longer a regular file. A large file is read in the background as load() reads it; the
    // text stays as it is until the new one is complete. keepView asks the view to keep its
    // cursor and scroll position as far as the new text allows.
    bool reloadFromDisk(bool keepView = false);
    // Asks for a new name in the file's folder, renames the file and saves the document there
    // (defined in rename.cpp).
    bool rename();

    // Autosave of this document alone: every milliseconds, or never (0).
    void changeAutosaveDelay(int milliseconds);
    // Saves the document when it has a file and unsaved changes that may be written now.
    void autosave();

    // The text changed: an edit unless a loaded text is taking its place.
    void fileChanged();
    // Qt recorded an undo step: the saved state may be out of reach now.
    void undoCommandAdded();

signals:
    // The text or its formatting changed; modified tells whether it differs from the file now.
    void edited(bool modified);
    // The document stands for another file (a load under way or given up, a rename before its
    // save), or none.
    void pathChanged();
    // Whether the document has unsaved changes changed without an edit.
    void modifiedChanged(bool modified);
    // The file was read into the document, which now stands for it.
    void opened();
    // The document was written to its file.
    void saved();
    // The file was read again: the text is the file's.
    void reloaded();
    // The file, known as oldPath before, was renamed to the document's path.
    void renamed(const QString& oldPath);
    // A background load started (reload: of the document's own file) and how far it is.
    void loadingStarted(bool reload);
    void loadingProgress(int permille); // -1 while it cannot tell
    // A background load ended; path is the file it read.
    void loadEnded(Document::LoadEnd end, const QString& path);
    // The text is another QTextDocument now (the one read from the file); the view shows it.
    void textDocumentReplaced(QTextDocument* next, bool keepView);
    // Something to tell the user about this document, and a notice of its that no longer holds.
    void notice(const Notice& notice);
    void noticeWithdrawn(const QString& text);

private:
    // Opens a regular file for reading; with ask, a large file only after the user agreed.
    NVKGlobal::FileOpening openSource(const QString& path, bool ask, QFile* source);
    // Reads the file again into the text, reporting nothing but reloaded(): at once, or in the
    // background for a large file (loading()).
    NVKGlobal::FileOpening readAgain(bool ask, bool keepView, std::optional<TextFormat::Encoding> encoding);
    // readAgain, with its failures told.
    bool readAgainTellingFailures(std::optional<TextFormat::Encoding> encoding);
    void startLoading(std::unique_ptr<QFile> source, bool rich, std::optional<TextFormat::Encoding> encoding = {});
    void backgroundLoadFinished();
    void endLoading(LoadEnd end);
    void tellLoadingProgress();
    // The document read from the file replaces the text, unmodified, with an empty undo history.
    void showLoaded(DocumentLoader::Result loaded, bool keepView);
    void setText(QTextDocument* next);
    void setDocumentText(const QString& content, bool rich);
    DocumentSettings settings() const;
    // The bytes of the document written at target, whose name decides the format.
    QByteArray bytesForSaving(const QString& target, TextFormat* format, UnencodableText* unencodable = nullptr) const;
    // Writes the document at target; a failure is told and returns false.
    bool writeTo(const QString& target);
    // The document was written to file: not modified any more.
    void finishSave();
    // The current text becomes the saved one: not modified, the target of undo and redo by key.
    void markSavePoint();
    void redoAvailabilityChanged(bool available);
    void tellEncodingChange(TextFormat::Encoding encoding);
    // After taking a text whose longest line is length characters (0: no long line).
    void tellAboutLongLine(qsizetype length);
    // What the loaded text is to be told about, most important first.
    void tellAboutLoadedText(const DocumentLoader::Result& loaded);
    void tellChangedWhileRead(Notice::Kind kind);
    void tellPictureTooLarge(const QSize& size);
    void tell(const QString& text, Notice::Kind kind = Notice::Kind::Information);

    QTextDocument* text = nullptr;
    DocumentQuestions* questions = nullptr;
    std::function<DocumentSettings()> settingsSource;
    DocumentLoader* loader = nullptr; // while a file is read in the background
    QString pathBeforeLoading;        // the file this document stood for before it ("": none)
    bool reloading = false;           // the load reads this document's own file again
    bool keepViewAfterLoading = false;
    bool changedWhileLoading = false; // a command changed the text during the load
    QTimer loadingProgressTimer;
    bool replacingText = false;     // a loaded text takes the place of the old one: no edit
    bool autosaving = false;        // a refused save is told in a notice, not a box
    QString changedWhileReadNotice; // what tells that the file changed while it was read; "": it did not
};
