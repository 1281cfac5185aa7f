/*
 * Reads a file into the document, writes it back, reads it again, and tracks whether the text
 * differs from the file. A small file is read at once and a large one by a DocumentLoader in the
 * background: backgroundLoadFinished or cancelLoading leads to endLoading, which puts back the
 * former file unless the load succeeded. showLoaded swaps in the new QTextDocument, gives the
 * DiskWatch the bytes' fingerprint and sets the save point. Each save passes the watch's
 * confirmSave, then writeTo encodes, writes atomically and remembers the written bytes. The
 * unsaved mark follows Qt's modification flag and savedUndoSteps, and autosave reuses save()
 * behind its own guards.
 */
#include "document/document.h"

#include "base/heap.h"
#include "document/diskwatch.h"
#include "document/documentquestions.h"
#include "document/guardedtextdocument.h"
#include "document/richcontent.h"
#include "document/textencodings.h"
#include "io/atomicwrite.h"
#include "io/paths.h"
#include "layout/longlineformat.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>

namespace {

// How often a background load's progress is told again, in milliseconds.
constexpr int progressInterval = 200;

// Where the relative names of pictures and style sheets in the file at path lead: its folder.
QUrl baseUrlOf(const QString& path)
{
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/'));
}

// Takes the settings by value and returns them with the base URL of the file about to be read, so
// the caller's settings are left as they were.
DocumentSettings readFrom(DocumentSettings settings, const QString& path)
{
    settings.baseUrl = baseUrlOf(path);
    return settings;
}

} // namespace

Document::Document(QObject* parent)
    : QObject(parent)
    , text(new GuardedTextDocument(this))
{
    autosaveTimer.setParent(this);
    connect(&autosaveTimer, &QTimer::timeout, this, &Document::autosave);
    // Single-shot: the first report comes after progressDelay, and tellLoadingProgress restarts
    // the timer for each later one, so it stops by itself once endLoading stops it.
    loadingProgressTimer.setSingleShot(true);
    connect(&loadingProgressTimer, &QTimer::timeout, this, &Document::tellLoadingProgress);
    // Connects the first text the same way as every text that later replaces it.
    setText(text);
    // Created once the text exists; its notices leave the document as the document's own.
    diskWatch = new DiskWatch(this);
    connect(diskWatch, &DiskWatch::notice, this, &Document::notice);
    connect(diskWatch, &DiskWatch::noticeWithdrawn, this, &Document::noticeWithdrawn);
}

Document::~Document()
{
    // A load still under way at destruction is deleted with its loader.
    delete loader;
    delete file;
}

void Document::setQuestions(DocumentQuestions* asked)
{
    questions = asked;
}

void Document::setSettingsSource(std::function<DocumentSettings()> source)
{
    settingsSource = std::move(source);
}

DocumentSettings Document::settings() const
{
    // Without a source, the settings come from the current text and the character format at its
    // very start (a new cursor sits at position 0).
    return settingsSource ? settingsSource() : DocumentSettings::of(*text, QTextCursor(text).charFormat());
}

QString Document::path() const
{
    return file ? QFileInfo(*file).absoluteFilePath() : QString();
}

bool Document::savesAsRichText() const
{
    // A document kept as HTML source is saved as plain text even under a rich-text name.
    return file && isRichText(file->fileName()) && !htmlSource;
}

void Document::setText(QTextDocument* next)
{
    text = next;
    // Each new text is connected here; the previous one is deleted in showLoaded, which ends its
    // connections.
    connect(text, &QTextDocument::contentsChanged, this, &Document::fileChanged);
    connect(text, &QTextDocument::undoCommandAdded, this, &Document::undoCommandAdded);
    connect(text, &QTextDocument::redoAvailable, this, &Document::redoAvailabilityChanged);
    // A picture laid out later than the loaded text was shown (further down) is told then.
    if (auto* guarded = qobject_cast<GuardedTextDocument*>(text))
        connect(guarded, &GuardedTextDocument::pictureTooLarge, this, &Document::tellPictureTooLarge,
                Qt::QueuedConnection);
}

void Document::tellPictureTooLarge(const QSize& size)
{
    tell(QCoreApplication::translate("Editor", "This document names a picture of %1 \u00D7 %2 pixels, too large to "
                                               "show: it is drawn as missing, and the file keeps naming it.")
             .arg(QLocale().toString(size.width()), QLocale().toString(size.height())),
         Notice::Kind::Warning);
}

// ---- Loading ----

NVKGlobal::FileOpening Document::openSource(const QString& sourcePath, bool ask, QFile* source)
{
    // Only an opened file larger than largeFileQuestionAbove, read with ask, is questioned;
    // without a DocumentQuestions the answer is no, the file is closed and Declined is returned.
    const NVKGlobal::FileOpening opening = NVKGlobal::openRegularFile(sourcePath, source);
    if (!ask || opening != NVKGlobal::FileOpening::Opened || source->size() <= NVKGlobal::largeFileQuestionAbove)
        return opening;
    if (questions && questions->readLargeFile(sourcePath, source->size()))
        return opening;
    source->close();
    return NVKGlobal::FileOpening::Declined;
}

NVKGlobal::FileOpening Document::load(const QString& sourcePath, bool ask)
{
    // Everything below works with the absolute path, which is also what file ends up holding.
    const QString absolute = NVKGlobal::absolutePath(sourcePath);
    auto source = std::make_unique<QFile>();
    const NVKGlobal::FileOpening opening = openSource(absolute, ask, source.get());
    if (opening != NVKGlobal::FileOpening::Opened)
        return opening;
    const bool rich = isRichText(absolute);
    // A small file is read before anything in the document changes: a read error returns Failed
    // with the text, file and any running load untouched.
    if (!DocumentLoader::inBackground(source->size(), rich)) {
        DocumentLoader::Result loaded = DocumentLoader::load(source.get(), rich, readFrom(settings(), absolute));
        if (loaded.readError)
            return NVKGlobal::FileOpening::Failed;
        // A background load still running is given up only once the new text is ready, then the
        // file is replaced before showLoaded, which remembers its name in the watch.
        cancelLoading();
        delete file;
        file = new QFile(absolute);
        showLoaded(std::move(loaded), false);
        emit opened();
        return opening;
    }
    // This must come before pathBeforeLoading is set, since cancelling restores file from the
    // value it holds now.
    cancelLoading();
    // During the load file already names the new path; endLoading puts this one back on a cancel
    // or a failure.
    pathBeforeLoading = file ? file->fileName() : QString();
    delete file;
    file = new QFile(absolute);
    startLoading(std::move(source), rich);
    emit pathChanged();
    return opening;
}

void Document::startLoading(std::unique_ptr<QFile> source, bool rich, std::optional<TextFormat::Encoding> encoding)
{
    // Needs file set to the path being read. A null encoding leaves the choice to the loader.
    DocumentSettings read = readFrom(settings(), file->fileName());
    read.encoding = encoding;
    loader = new DocumentLoader(std::move(source), rich, std::move(read), this);
    connect(loader, &DocumentLoader::finished, this, &Document::backgroundLoadFinished);
    // Any command that changes the text from here on is recorded by fileChanged.
    changedWhileLoading = false;
    loadingProgressTimer.start(progressDelay);
    emit loadingStarted(reloading);
}

void Document::cancelLoading()
{
    if (loading())
        endLoading(LoadEnd::Cancelled);
}

void Document::backgroundLoadFinished()
{
    // A result without a document means the file could not be read.
    DocumentLoader::Result loaded = loader->takeResult();
    if (!loaded.built.document) {
        endLoading(LoadEnd::Failed);
        return;
    }
    // Taken before endLoading, which clears both flags.
    const bool reload = reloading;
    const bool keepView = keepViewAfterLoading;
    // With Loaded, endLoading deletes the loader but keeps the new file and emits nothing, so the
    // loadEnded below is the only one.
    endLoading(LoadEnd::Loaded);
    showLoaded(std::move(loaded), keepView);
    // As a reload at once tells it: the file goes to the top of the recent files.
    if (reload)
        emit reloaded();
    else
        emit opened();
    emit loadEnded(LoadEnd::Loaded, file->fileName());
}

void Document::endLoading(LoadEnd end)
{
    // Taken before file may be swapped back, so loadEnded names the file that was read.
    const QString loadedPath = file->fileName();
    delete loader;
    loader = nullptr;
    loadingProgressTimer.stop();
    keepViewAfterLoading = false;
    // Reads the flag and clears it in one step.
    const bool reload = std::exchange(reloading, false);
    if (end == LoadEnd::Loaded)
        return;
    delete file;
    // After a cancel or failure the document stands again for the file it had, or for none.
    file = pathBeforeLoading.isEmpty() ? nullptr : new QFile(pathBeforeLoading);
    // A command (not typing) may have changed the text meanwhile: it stays, and is unsaved.
    if (changedWhileLoading)
        modified = true;
    // A reload kept the same path, so only the unsaved mark may need telling; an abandoned open
    // changed the path back.
    if (reload)
        emit modifiedChanged(modified);
    else
        emit pathChanged();
    emit loadEnded(end, loadedPath);
}

void Document::tellLoadingProgress()
{
    // Reports, then rearms the single-shot timer every progressInterval until endLoading stops it.
    emit loadingProgress(loader->permille());
    loadingProgressTimer.start(progressInterval);
}

void Document::showLoaded(DocumentLoader::Result loaded, bool keepView)
{
    // The old text is deleted only after the view has been told to show the new one, so no view is
    // left on a deleted document. replacingText keeps fileChanged from taking the swap as an edit.
    QTextDocument* previous = text;
    QTextDocument* next = loaded.built.document.release();
    next->setParent(this);
    replacingText = true;
    setText(next);
    emit textDocumentReplaced(next, keepView);
    replacingText = false;
    delete previous;
    Heap::returnFreeMemory();
    textFormat = loaded.built.format;
    htmlSource = loaded.built.dropped.found();
    // The watch compares the file with the fingerprint of the bytes just read, so the document's
    // own read never counts as a change by another program.
    diskWatch->remember(file->fileName(), loaded.bytesHash);
    // The loaded text becomes the save point: unmodified, with savedUndoSteps matching its empty
    // history.
    markSavePoint();
    // A notice from an earlier read no longer holds once a new text is in.
    changedWhileReadNotice.clear();
    if (loaded.changedWhileRead) {
        changedWhileReadNotice =
            QCoreApplication::translate("Editor",
                                        "This file was changed by another program while it was read (%1 bytes when "
                                        "reading began, %2 read): what is shown may not be what it holds. Saving "
                                        "it unchanged is refused until you reload it.")
                .arg(QLocale().toString(loaded.sizeAtStart), QLocale().toString(loaded.bytesRead));
        // Whether the text is the file's is told by its bytes: a save or an autosave compares them.
        diskWatch->forgetState();
    }
    // Called after the swap, so the picture check below sees the new text.
    tellAboutLoadedText(loaded);
}

void Document::tellAboutLoadedText(const DocumentLoader::Result& loaded)
{
    // Only the first matching case is told: a file both kept as HTML source and holding
    // undecodable bytes shows only the HTML notice.
    if (changedWhileRead())
        tellChangedWhileRead(Notice::Kind::Warning);
    else if (htmlSource)
        tell(QCoreApplication::translate(
                 "Editor", "Part of this file cannot be shown as rich text: from line %1 (\u201c%2\u201d) "
                           "on, its text would be lost. It is shown as its HTML source instead, and "
                           "saved as you see it.")
                 .arg(loaded.built.dropped.line)
                 .arg(loaded.built.dropped.text),
             Notice::Kind::Warning);
    else if (loaded.built.nesting.flattened > 0)
        tell(flattenedNestingNotice(loaded.built.nesting), Notice::Kind::Warning);
    else if (textFormat.keptBytes > 0 && textFormat.chosen)
        tell(QCoreApplication::translate("Editor",
                                         "This file is not entirely valid %2: %1 of its bytes could not be read as "
                                         "text. They are shown as \uFFFD and saved unchanged.")
                 .arg(textFormat.keptBytes)
                 .arg(encodingName(textFormat.encoding)),
             Notice::Kind::Warning);
    else if (textFormat.keptBytes > 0)
        tell(QCoreApplication::translate("Editor",
                                         "This file is not entirely valid UTF-8: %1 of its bytes could not be read as "
                                         "text. They are shown as \uFFFD and saved unchanged.")
                 .arg(textFormat.keptBytes),
             Notice::Kind::Warning);
    else if (const auto* guarded = qobject_cast<const GuardedTextDocument*>(text);
             guarded && guarded->pictureRefused().isValid())
        tellPictureTooLarge(guarded->pictureRefused()); // read while it was built or shown
    else if (loaded.unshown.count > 0)
        tell(QCoreApplication::translate("Editor", "This file holds characters that cannot be shown: %1, the first "
                                                   "on line %2. They are shown as \uFFFD and saved unchanged.")
                 .arg(QLocale().toString(loaded.unshown.count), QLocale().toString(loaded.unshown.firstLine)));
    else
        tellAboutLongLine(loaded.built.longestLine);
}

void Document::tellChangedWhileRead(Notice::Kind kind)
{
    // The notice's Reload button goes through reload(), which asks before dropping unsaved
    // changes.
    emit notice(Notice{changedWhileReadNotice,
                       kind,
                       {{QCoreApplication::translate("Editor", "Reload"), QStringLiteral("reloadChangedFileButton"),
                         [this] { reload(); }}}});
}

void Document::tellAboutLongLine(qsizetype length)
{
    // Length 0 does nothing. Heap tuning starts at any long line, but the notice only at slowLine:
    // 999,999 characters gets the first, 1,000,000 both.
    if (length > 0)
        Heap::reuseLargeBlocks(); // each edit in the line lays it out again, in blocks of ~35 bytes a character
    if (length >= slowLine)
        tell(QCoreApplication::translate(
                 "Editor", "This file has a line of %1 characters: each change in that line takes a moment to show.")
                 .arg(QLocale().toString(length)));
}

void Document::tell(const QString& message, Notice::Kind kind)
{
    emit notice(Notice{message, kind, {}});
}

void Document::restoreUnsaved(const QString& restoredPath, const QString& content, bool rich, const TextFormat& format)
{
    // The file is named but neither read nor written; an empty path leaves the document without a
    // file.
    delete file;
    file = restoredPath.isEmpty() ? nullptr : new QFile(NVKGlobal::absolutePath(restoredPath));
    textFormat = format;
    // A rich-text name with plain content means the content was the HTML source.
    htmlSource = !rich && isRichText(restoredPath);
    changedWhileReadNotice.clear();
    // The text is not replaced here, so its base URL is set directly.
    text->setBaseUrl(baseUrlOf(restoredPath));
    setDocumentText(content, rich);
    // Restored text never matches a save point, so only a save clears the mark.
    markUnsaved();
    autosaveHeldUntilSaved = true;
}

void Document::setDocumentText(const QString& content, bool rich)
{
    // The long-line check applies to plain text only.
    if (rich) {
        text->setHtml(content);
    } else {
        text->setPlainText(content);
        if (LongLineFormat::hasLongLine(content))
            tellAboutLongLine(LongLineFormat::apply(text));
    }
}

void Document::markUnsaved()
{
    // No undo or redo leads back to the file's text: only a save clears the unsaved mark.
    savedUndoSteps = -1;
    // savedUndoSteps -1 keeps any undo or redo from clearing the mark, since fileChanged clears it
    // only when Qt reports the text unmodified.
    text->setModified(true);
    modified = true;
    emit modifiedChanged(true);
}

// ---- Saving ----

QByteArray Document::bytesForSaving(TextFormat* format) const
{
    // Without a file the target is an empty name.
    return bytesForSaving(file ? file->fileName() : QString(), format);
}

QByteArray Document::bytesForSaving(const QString& target, TextFormat* format, UnencodableText* unencodable) const
{
    // HTML only for a rich-text target that is not kept as its source; otherwise the raw text is
    // converted to plain text and encoded, and the encoder may change format (writeTo compares
    // it).
    if (isRichText(target) && !htmlSource)
        return htmlForSaving(*text);
    return encodeDocument(plainTextFromRaw(text->toRawText()), format, unencodable);
}

bool Document::save()
{
    // A save during a background load would write the old text over the file being read.
    if (loading())
        return false; // the file is not in the document yet: there is nothing of it to write
    if (!file)
        return saveAs();
    // An unedited text that may not match the file is never written; once edited, saving it is the
    // user's choice.
    if (changedWhileRead() && !modified) {
        tellChangedWhileRead(Notice::Kind::Error);
        return false;
    }
    // Either a refusal or a reload chosen there ends the save without writing.
    if (!diskWatch->confirmSave(questions))
        return false;
    if (!writeTo(file->fileName())) {
        // Tells views again that the document is still unsaved after the failed attempt.
        if (modified)
            emit modifiedChanged(true);
        return false;
    }
    finishSave();
    return true;
}

bool Document::writeTo(const QString& target)
{
    // Works on a copy, so a refused or failed write leaves textFormat as it was.
    TextFormat format = textFormat;
    UnencodableText unencodable;
    const QByteArray bytes = bytesForSaving(target, &format, &unencodable);
    // Writing would lose characters, so nothing is written; an autosave tells it in a notice
    // rather than a box.
    if (unencodable.count > 0) {
        const QString message = describeUnencodable(format.encoding, unencodable);
        if (autosaving)
            tell(message, Notice::Kind::Warning);
        else if (questions)
            questions->tellUnencodable(target, message);
        return false;
    }
    QString reason;
    if (!NVKGlobal::writeFileAtomically(target, bytes, &reason)) {
        // One box at a time: autosave stays away from this document while it is open.
        savingErrorShown = true;
        if (questions)
            questions->tellSavingError(target, reason);
        savingErrorShown = false;
        return false;
    }
    // The encoder moved to another encoding (UTF-8 or UTF-8 with a byte order mark) because the
    // former one could not hold the text.
    if (format.encoding != textFormat.encoding)
        tellEncodingChange(format.encoding);
    textFormat = format;
    // Recorded only after a successful write, so the watch does not take this write as another
    // program's.
    diskWatch->remember(target, bytes);
    return true;
}

void Document::finishSave()
{
    // The file now holds the text, so the refusal in save() no longer applies.
    changedWhileReadNotice.clear(); // the file holds the text now
    markSavePoint();
    emit saved();
    // Restarting puts the next autosave a whole delay after this save.
    if (autosaveTimer.isActive())
        autosaveTimer.start();
}

void Document::tellEncodingChange(TextFormat::Encoding encoding)
{
    const QString name = encoding == TextFormat::Encoding::Utf8Bom
                             ? QCoreApplication::translate("Editor", "UTF-8 with a byte order mark")
                             : QStringLiteral("UTF-8");
    tell(QCoreApplication::translate("Editor",
                                     "This document is now saved as %1: its former encoding could not hold the "
                                     "text, or would have read it back differently.")
             .arg(name));
}

void Document::markSavePoint()
{
    // An unmodified document is Qt's save point: it never merges the next edit into the step before
    // it, and tells on every undo or redo whether the text is back at it.
    text->setModified(false);
    // Later edits compare against this count; -1 elsewhere means this state is unreachable by undo
    // or redo.
    savedUndoSteps = text->availableUndoSteps();
    modified = false;
    // A save of the user's own lifts the hold set by restoreUnsaved.
    autosaveHeldUntilSaved = false;
}

bool Document::saveAs()
{
    if (loading())
        return false;
    // A cancelled dialog gives an empty name, and without questions there is none to ask.
    const QString name = questions ? NVKGlobal::absolutePath(questions->saveFileName()) : QString();
    if (name.isEmpty())
        return false;
    return saveAs(name);
}

bool Document::saveAs(const QString& target)
{
    if (loading())
        return false;
    const QString name = NVKGlobal::absolutePath(target);
    // Formatting is at stake when the file is rich text now or the text carries formatting; a
    // plain name then needs confirmation, and with no questions the save is refused.
    const bool rich = savesAsRichText() || NVKGlobal::carriesFormatting(*text);
    if (rich && !isRichText(name) && !(questions && questions->confirmFormatLoss()))
        return false;
    // The document takes the new name only once it is written there: a failed save keeps the
    // file, the title and the autosave target it had.
    if (!writeTo(name))
        return false;
    // The file object and the base URL for relative names change only when the name does.
    if (!file || file->fileName() != name) {
        delete file;
        file = new QFile(name);
        text->setBaseUrl(baseUrlOf(name));
    }
    finishSave();
    return true;
}

bool Document::saveWithFormat(TextFormat::Encoding encoding, std::optional<TextFormat::LineEnd> lineEnds)
{
    if (loading())
        return false;
    // Kept to restore the format when the save does not happen.
    const TextFormat before = textFormat;
    textFormat.encoding = encoding;
    textFormat.chosen = true;
    if (lineEnds) {
        textFormat.lineEnd = *lineEnds;
        // Dropping the per-line record makes every line take lineEnd.
        textFormat.lineEnds.reset();
    }
    if (save())
        return true;
    textFormat = before;
    return false;
}

std::optional<TextFormat::Encoding> Document::chosenEncoding() const
{
    return textFormat.chosen ? std::optional(textFormat.encoding) : std::nullopt;
}

// ---- Reloading ----

bool Document::reload()
{
    if (loading())
        return false;
    if (!file) {
        if (questions)
            questions->tell(DocumentQuestions::Failure::NoFileToReload, QString());
        return false;
    }
    // Without questions unsaved changes are never dropped.
    if (modified && !(questions && questions->reloadDroppingChanges(getFileName(file))))
        return false;
    return readAgainTellingFailures(chosenEncoding());
}

bool Document::reopenWithEncoding(TextFormat::Encoding encoding)
{
    // Encodings apply to plain text only; a rich-text file is refused before anything is asked.
    if (loading() || (file && isRichText(file->fileName())))
        return false;
    if (!file) {
        if (questions)
            questions->tell(DocumentQuestions::Failure::NoFileToReload, QString());
        return false;
    }
    if (modified && !(questions && questions->reopenDroppingChanges(getFileName(file), encodingName(encoding))))
        return false;
    // Checks with the file's size and encoding before anything is read.
    if (!bytesCanBeRead(QFileInfo(file->fileName()).size(), encoding)) {
        if (questions)
            questions->tell(DocumentQuestions::Failure::Decoding, encodingName(encoding));
        return false;
    }
    return readAgainTellingFailures(encoding);
}

bool Document::readAgainTellingFailures(std::optional<TextFormat::Encoding> encoding)
{
    // Reads file's name at the time of the failure; for a reload it is the same file, restored by
    // endLoading.
    const auto tellFailure = [this](DocumentQuestions::Failure failure) {
        if (questions)
            questions->tell(failure, file->fileName());
    };
    switch (readAgain(true, false, encoding)) {
    case NVKGlobal::FileOpening::Opened:
        // A background read tells its outcome later: a failure is told once, through a connection
        // that removes itself.
        if (loading())
            connect(
                this, &Document::loadEnded, this,
                [tellFailure](LoadEnd end) {
                    if (end == LoadEnd::Failed)
                        tellFailure(DocumentQuestions::Failure::Reading);
                },
                Qt::SingleShotConnection);
        return true;
    case NVKGlobal::FileOpening::NotRegular:
        tellFailure(DocumentQuestions::Failure::Opening);
        return false;
    case NVKGlobal::FileOpening::Declined:
        return false;
    case NVKGlobal::FileOpening::Failed:
        tellFailure(DocumentQuestions::Failure::Reading);
        return false;
    }
    return false;
}

bool Document::reloadFromDisk(bool keepView)
{
    // Without a file or during a load nothing is read; any result but Opened is false.
    return file && !loading() && readAgain(false, keepView, chosenEncoding()) == NVKGlobal::FileOpening::Opened;
}

NVKGlobal::FileOpening Document::readAgain(bool ask, bool keepView, std::optional<TextFormat::Encoding> encoding)
{
    auto source = std::make_unique<QFile>();
    // Callers make sure file is set. ask decides whether a large file is questioned.
    const NVKGlobal::FileOpening opening = openSource(file->fileName(), ask, source.get());
    if (opening != NVKGlobal::FileOpening::Opened)
        return opening;
    const bool rich = isRichText(file->fileName());
    if (DocumentLoader::inBackground(source->size(), rich)) {
        // The text stays as it is until the new one is complete: a cancel leaves it untouched.
        pathBeforeLoading = file->fileName();
        reloading = true;
        keepViewAfterLoading = keepView;
        startLoading(std::move(source), rich, encoding);
        return opening;
    }
    DocumentSettings read = readFrom(settings(), file->fileName());
    read.encoding = encoding;
    // A read error here leaves the text and the file untouched.
    DocumentLoader::Result loaded = DocumentLoader::load(source.get(), rich, read);
    if (loaded.readError)
        return NVKGlobal::FileOpening::Failed;
    showLoaded(std::move(loaded), keepView);
    emit reloaded();
    return opening;
}

// ---- Unsaved changes ----

void Document::fileChanged()
{
    // A loaded text taking the place of the old one is no edit, nor is a change to the text shown
    // while loading (which only a command can make: the view is read-only).
    if (replacingText)
        return;
    // Only a command can change the read-only text during a load; the change is recorded for
    // endLoading.
    if (loading()) {
        changedWhileLoading = true;
        return;
    }
    // Qt updates the modification state before it reports the change. Counting undo steps instead
    // would miss Qt's merging of adjacent edits into one step, and report unsaved text as saved.
    modified = !(lastKeyWasUndoRedo && !text->isModified());
    emit edited(modified);
}

void Document::undoCommandAdded()
{
    // Example: saved at 3 steps, undo to 2, then type: the new step brings the count back to 3 but
    // for a different text, so the save point becomes unreachable.
    if (text->availableUndoSteps() == savedUndoSteps)
        savedUndoSteps = -1;
}

void Document::redoAvailabilityChanged(bool available)
{
    // Qt drops the steps that could be redone when a new one comes; if the save point was among
    // them, no undo or redo reaches it any more.
    if (!available && text->availableUndoSteps() < savedUndoSteps)
        savedUndoSteps = -1;
}

// ---- Autosave ----

void Document::changeAutosaveDelay(int milliseconds)
{
    // A delay of 0 or less leaves the timer stopped.
    autosaveTimer.stop();
    if (milliseconds > 0) {
        autosaveTimer.setInterval(milliseconds);
        autosaveTimer.start();
    }
}

// Each guard leaves the document unwritten: no file, nothing unsaved, an error box open, an edit
// half made, a restored text awaiting the user's save, a load under way, or a file changed on
// disk.
void Document::autosave()
{
    // While this document's error box is open (from an autosave, a save or a rename), it waits.
    if (!file || !modified || savingErrorShown || editingInSteps || autosaveHeldUntilSaved || loading() ||
        diskWatch->holdsAutosave())
        return;
    // After a failure the next try comes a whole delay after the box was closed, not at once.
    autosaving = true;
    // The flag makes writeTo tell an unencodable text in a notice rather than a box.
    const bool saved = save();
    autosaving = false;
    // After a failed save the next try waits a full delay.
    if (!saved && autosaveTimer.isActive())
        autosaveTimer.start();
}
