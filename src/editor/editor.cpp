#include "editor/editor.h"
#include "editor/selectionmimedata.h"

#include "app/heap.h"
#include "dialogs/fileopening.h"
#include "dialogs/formatwarning.h"
#include "dialogs/savedialog.h"
#include "dialogs/savingerror.h"
#include "editor/diskwatch.h"
#include "editor/readableoverlay.h"
#include "editor/richcontent.h"
#include "editor/textformatting.h"
#include "io/atomicwrite.h"
#include "io/paths.h"
#include "layout/fastdocumentlayout.h"
#include "layout/longlineformat.h"
#include "widgets/messagebar.h"

#include <QAction>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QLocale>
#include <QMimeData>
#include <QPaintEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QScrollBar>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// How often a background load's progress is shown again, in milliseconds.
constexpr int progressInterval = 200;

} // namespace

QString Editor::defaultStyleSheet = QStringLiteral("a { color: #2A78CC; }");
QAction* Editor::saveAsRichTextByDefault = nullptr;

Editor::Editor(QWidget* parent, const QFont& font, int tabStopDistance)
    : QTextEdit(parent)
{
    autosaveTimer.setParent(this);

    setFont(font);
    setCurrentFont(font);
    setTabStopDistance(tabStopDistance);

    connect(document(), &QTextDocument::undoCommandAdded, this, &Editor::undoCommandAdded);
    connect(document(), &QTextDocument::redoAvailable, this, &Editor::redoAvailabilityChanged);
    connect(this, &QTextEdit::textChanged, this, &Editor::fileChanged);
    connect(&autosaveTimer, &QTimer::timeout, this, &Editor::autosave);
    diskWatch = new DiskWatch(this);
    loadingProgress.setSingleShot(true);
    connect(&loadingProgress, &QTimer::timeout, this, &Editor::showLoadingProgress);

    QPalette selectionPalette = palette();
    selectionPalette.setBrush(QPalette::Highlight, QBrush(QColor(QStringLiteral("#0078D7"))));
    selectionPalette.setBrush(QPalette::HighlightedText, QBrush(Qt::white));
    setPalette(selectionPalette);

    document()->setDefaultStyleSheet(defaultStyleSheet);
    setTextBackgroundColor(Qt::transparent);
    FastDocumentLayout::install(document(), layoutDevice());
    readable = new ReadableOverlay(this);
}

Editor::~Editor()
{
    delete loader;
    // The document and its layout outlive this part of the object, the zoom device does not.
    document()->documentLayout()->setPaintDevice(viewport());
    delete file;
}

// ---- Files ----

bool Editor::open(const QString& path)
{
    return load(path, this) == NVKGlobal::FileOpening::Opened;
}

NVKGlobal::FileOpening Editor::load(const QString& path, QWidget* dialogParent)
{
    const QString absolute = NVKGlobal::absolutePath(path);
    auto source = std::make_unique<QFile>();
    const NVKGlobal::FileOpening opening = openSource(absolute, dialogParent, source.get());
    if (opening != NVKGlobal::FileOpening::Opened)
        return opening;
    const bool rich = isRichText(absolute);
    if (source->size() <= DocumentLoader::backgroundAbove) {
        DocumentLoader::Result loaded = DocumentLoader::load(source.get(), rich, DocumentSettings::of(*this));
        if (loaded.readError)
            return NVKGlobal::FileOpening::Failed;
        cancelLoading();
        delete file;
        file = new QFile(absolute);
        showLoaded(std::move(loaded));
        emit newName(getFileName(file), index, QString());
        return opening;
    }
    cancelLoading();
    pathBeforeLoading = file ? file->fileName() : QString();
    delete file;
    file = new QFile(absolute);
    startLoading(std::move(source), rich);
    emit newName(getFileName(file), index, QString());
    return opening;
}

void Editor::startLoading(std::unique_ptr<QFile> source, bool rich)
{
    loader = new DocumentLoader(std::move(source), rich, DocumentSettings::of(*this), this);
    connect(loader, &DocumentLoader::finished, this, &Editor::backgroundLoadFinished);
    changedWhileLoading = false;
    setReadOnly(true);
    loadingProgress.start(progressDelay);
}

void Editor::cancelLoading()
{
    if (loading())
        endLoading(LoadEnd::Cancelled);
}

void Editor::backgroundLoadFinished()
{
    DocumentLoader::Result loaded = loader->takeResult();
    if (!loaded.built.document) {
        endLoading(LoadEnd::Failed);
        return;
    }
    const bool reload = reloading;
    endLoading(LoadEnd::Loaded);
    showLoaded(std::move(loaded));
    // As a reload at once tells it: the file goes to the top of the recent files.
    emit newName(getFileName(file), index, reload ? QStringLiteral("*") : QString());
    emit loadEnded(LoadEnd::Loaded, file->fileName());
}

void Editor::endLoading(LoadEnd end)
{
    const QString path = file->fileName();
    delete loader;
    loader = nullptr;
    loadingProgress.stop();
    setReadOnly(false);
    if (bar)
        bar->dismiss();
    const bool reload = std::exchange(reloading, false);
    if (end == LoadEnd::Loaded)
        return;
    delete file;
    file = pathBeforeLoading.isEmpty() ? nullptr : new QFile(pathBeforeLoading);
    if (reload) {
        // The cursor goes back where it was; clicks during the load may have moved it.
        const int last = document()->characterCount() - 1;
        QTextCursor cursor(document());
        cursor.setPosition(std::min(cursorBeforeReload.anchor, last));
        cursor.setPosition(std::min(cursorBeforeReload.position, last), QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
    // A command (not typing) may have changed the text meanwhile: it stays, and is unsaved.
    if (changedWhileLoading)
        modified = true;
    emit newName((modified ? QStringLiteral("* ") : QString()) + getFileName(file), index, QString());
    emit loadEnded(end, path);
}

void Editor::showLoadingProgress()
{
    const int permille = loader->permille();
    const QString text =
        permille < 0 ? tr("Loading the file…") : tr("Loading the file: %1 %").arg(QLocale().toString(permille / 10));
    if (bar && bar->isVisible() && bar->findChild<QPushButton*>(QStringLiteral("cancelLoadingButton"))) {
        bar->setText(text);
    } else {
        messageBar()->showMessage(text);
        bar->addAction(tr("Cancel"), QStringLiteral("cancelLoadingButton"), [this] { cancelLoading(); });
    }
    loadingProgress.start(progressInterval);
}

void Editor::restoreUnsaved(const QString& path, const QString& content, bool rich, const TextFormat& format)
{
    delete file;
    file = path.isEmpty() ? nullptr : new QFile(NVKGlobal::absolutePath(path));
    textFormat = format;
    setDocumentText(content, rich);
    markUnsaved();
}

void Editor::markUnsaved()
{
    // No undo or redo leads back to the file's text: only a save clears the unsaved mark.
    savedUndoSteps = -1;
    document()->setModified(true);
    modified = true;
    emit newName(QStringLiteral("* ") + getFileName(file), index, QString());
}

NVKGlobal::FileOpening Editor::openSource(const QString& path, QWidget* dialogParent, QFile* source)
{
    return dialogParent ? NVKGlobal::openForReading(dialogParent, path, source)
                        : NVKGlobal::openRegularFile(path, source);
}

void Editor::showLoaded(DocumentLoader::Result loaded)
{
    QTextDocument* previous = document();
    // The view deletes the document it made itself as it takes the new one; a loaded one is ours.
    const bool previousIsOurs = previous->parent() == this;
    QTextDocument* next = loaded.built.document.release();
    next->setParent(this);
    // The width the view gives its document: the layout estimates the blocks once, at that width.
    next->setPageSize(previous->pageSize());
    // The layout first: the view connects to the layout the document has when it takes it.
    FastDocumentLayout::install(next, layoutDevice());
    next->documentLayout()->setPaintDevice(layoutDevice()); // Qt's layout, made by install, has none yet
    replacingDocument = true;
    setDocument(next);
    replacingDocument = false;
    if (previousIsOurs) {
        delete previous;
        Heap::returnFreeMemory();
    }
    connect(next, &QTextDocument::undoCommandAdded, this, &Editor::undoCommandAdded);
    connect(next, &QTextDocument::redoAvailable, this, &Editor::redoAvailabilityChanged);
    textFormat = loaded.built.format;
    diskWatch->remember(file->fileName(), loaded.bytesHash);
    markSavePoint();
    // Notices were about the text that was there before.
    if (bar)
        bar->dismiss();
    if (textFormat.keptBytes > 0)
        messageBar()->showMessage(tr("This file is not entirely valid UTF-8: %1 of its bytes could not be read as "
                                     "text. They are shown as \uFFFD and saved unchanged.")
                                      .arg(textFormat.keptBytes),
                                  MessageBar::Kind::Warning);
    else
        tellAboutLongLine(loaded.built.longestLine);
}

void Editor::tellAboutLongLine(qsizetype length)
{
    if (length > 0)
        Heap::reuseLargeBlocks(); // each edit in the line lays it out again, in blocks of ~35 bytes a character
    if (length >= slowLine)
        messageBar()->showMessage(
            tr("This file has a line of %1 characters: each change in that line takes a moment to show.")
                .arg(QLocale().toString(length)));
}

MessageBar* Editor::messageBar()
{
    if (!bar) {
        bar = new MessageBar(parentWidget() ? parentWidget() : this);
        bar->attachAbove(this);
    }
    return bar;
}

void Editor::setDocumentText(const QString& text, bool rich)
{
    if (rich) {
        setHtml(text);
    } else {
        setPlainText(text);
        if (LongLineFormat::hasLongLine(text))
            tellAboutLongLine(LongLineFormat::apply(document()));
    }
    // Tables or frames need Qt's own layout; a document without them gets the fast one back.
    FastDocumentLayout::install(document(), layoutDevice());
}

QString Editor::plainTextForSaving() const
{
    return plainTextFromRaw(document()->toRawText());
}

QByteArray Editor::bytesForSaving(TextFormat* format) const
{
    return bytesForSaving(file ? file->fileName() : QString(), format);
}

QByteArray Editor::bytesForSaving(const QString& path, TextFormat* format) const
{
    if (isRichText(path)) {
        // Always UTF-8, which keeps the bytes of a damaged file as they were.
        TextFormat utf8;
        return encodeDocument(cleanupHTML(toHtml()), &utf8);
    }
    return encodeDocument(plainTextForSaving(), format);
}

bool Editor::save()
{
    if (loading())
        return false; // the file is not in the editor yet: there is nothing of it to write
    if (!file)
        return saveAs();
    if (!diskWatch->confirmSave())
        return false;
    if (!writeTo(file->fileName())) {
        if (modified)
            emit newName(QStringLiteral("* ") + getFileName(file), index, QString());
        return false;
    }
    finishSave();
    return true;
}

bool Editor::writeTo(const QString& path)
{
    TextFormat format = textFormat;
    const QByteArray bytes = bytesForSaving(path, &format);
    QString reason;
    if (!NVKGlobal::writeFileAtomically(path, bytes, &reason)) {
        // One box at a time: autosave stays away from this document while it is open.
        savingErrorShown = true;
        NVKGlobal::showSavingError(this, path, reason);
        savingErrorShown = false;
        return false;
    }
    if (format.encoding != textFormat.encoding)
        tellEncodingChange(format.encoding);
    textFormat = format;
    diskWatch->remember(path, bytes);
    return true;
}

void Editor::finishSave()
{
    markSavePoint();
    emit newName(getFileName(file), index, QStringLiteral("*"));
    if (autosaveTimer.isActive())
        autosaveTimer.start();
}

void Editor::tellEncodingChange(TextFormat::Encoding encoding)
{
    const QString name =
        encoding == TextFormat::Encoding::Utf8Bom ? tr("UTF-8 with a byte order mark") : QStringLiteral("UTF-8");
    messageBar()->showMessage(tr("This document is now saved as %1: its former encoding could not hold the "
                                 "text, or would have read it back differently.")
                                  .arg(name));
}

void Editor::markSavePoint()
{
    // An unmodified document is Qt's save point: it never merges the next edit into the step before
    // it, and tells on every undo or redo whether the text is back at it.
    document()->setModified(false);
    savedUndoSteps = document()->availableUndoSteps();
    modified = false;
}

bool Editor::saveAs()
{
    if (loading())
        return false;
    const bool richFirst = saveAsRichTextByDefault && saveAsRichTextByDefault->isChecked();
    const QString name = NVKGlobal::absolutePath(NVKGlobal::askSaveFileName(this, richFirst));
    if (name.isEmpty())
        return false;
    const bool rich = (file && isRichText(file->fileName())) || NVKGlobal::carriesFormatting(*document());
    if (rich && !isRichText(name) && !NVKGlobal::confirmFormatLoss(this))
        return false;
    // The document takes the new name only once it is written there: a failed save keeps the
    // file, the title and the autosave target it had.
    if (!writeTo(name))
        return false;
    if (!file || file->fileName() != name) {
        delete file;
        file = new QFile(name);
    }
    finishSave();
    return true;
}

bool Editor::reload()
{
    if (loading())
        return false;
    if (!file) {
        QMessageBox::critical(this, tr("Cannot reload"), tr("This tab has no associated file."));
        return false;
    }
    const QString name = getFileName(file);
    if (modified) {
        const auto answer =
            QMessageBox::warning(this, tr("Reloading %1").arg(name),
                                 tr("You have unsaved changes.\nAre you sure you want to reload the file?"),
                                 QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Yes)
            return false;
    }
    switch (readAgain(this)) {
    case NVKGlobal::FileOpening::Opened:
        if (loading())
            connect(
                this, &Editor::loadEnded, this,
                [this](LoadEnd end) {
                    if (end == LoadEnd::Failed)
                        showReadingError();
                },
                Qt::SingleShotConnection);
        return true;
    case NVKGlobal::FileOpening::NotRegular:
        NVKGlobal::showOpeningError(this, file->fileName());
        return false;
    case NVKGlobal::FileOpening::Declined:
        return false;
    case NVKGlobal::FileOpening::Failed:
        showReadingError();
        return false;
    }
    return false;
}

void Editor::showReadingError()
{
    QMessageBox::critical(this, tr("Reading error"),
                          tr("Reading the file failed.\nMake sure you can access that file and that "
                             "the device it is on was not removed."));
}

bool Editor::reloadFromDisk()
{
    return file && !loading() && readAgain(nullptr) == NVKGlobal::FileOpening::Opened;
}

NVKGlobal::FileOpening Editor::readAgain(QWidget* dialogParent)
{
    auto source = std::make_unique<QFile>();
    const NVKGlobal::FileOpening opening = openSource(file->fileName(), dialogParent, source.get());
    if (opening != NVKGlobal::FileOpening::Opened)
        return opening;
    const bool rich = isRichText(file->fileName());
    if (source->size() > DocumentLoader::backgroundAbove) {
        // The document stays as it is until the new one is complete: a cancel leaves it untouched.
        pathBeforeLoading = file->fileName();
        reloading = true;
        const QTextCursor cursor = textCursor();
        cursorBeforeReload = {cursor.anchor(), cursor.position()};
        startLoading(std::move(source), rich);
        return opening;
    }
    DocumentLoader::Result loaded = DocumentLoader::load(source.get(), rich, DocumentSettings::of(*this));
    if (loaded.readError)
        return NVKGlobal::FileOpening::Failed;
    showLoaded(std::move(loaded));
    emit newName(getFileName(file), index, QStringLiteral("*"));
    return opening;
}

QString Editor::absolutePath() const
{
    return QFileInfo(*file).absoluteFilePath();
}

void Editor::copyFullPath()
{
    if (file)
        QGuiApplication::clipboard()->setText(QDir::toNativeSeparators(absolutePath()), QClipboard::Clipboard);
}

bool Editor::showInExplorer()
{
    if (!file)
        return false;
    // fromLocalFile, not "file:" + path: a '#', '?' or '%' in a path is part of the name.
    const QUrl folder = QUrl::fromLocalFile(absolutePath()).adjusted(QUrl::RemoveFilename);
    return QDesktopServices::openUrl(folder);
}

// ---- Unsaved changes ----

void Editor::fileChanged()
{
    // Neither a loaded document taking the view nor the text shown while loading is an edit.
    if (replacingDocument)
        return;
    if (loading()) {
        changedWhileLoading = true;
        return;
    }
    // Qt updates the modification state before it reports the change. Counting undo steps instead
    // would miss Qt's merging of adjacent edits into one step, and report unsaved text as saved.
    if (lastKeyWasUndoRedo && !document()->isModified()) {
        modified = false;
        emit newName(getFileName(file), index, QString());
    } else {
        modified = true;
        emit newName(QStringLiteral("* ") + getFileName(file), index, QString());
    }
}

void Editor::undoCommandAdded()
{
    if (document()->availableUndoSteps() == savedUndoSteps)
        savedUndoSteps = -1;
}

void Editor::redoAvailabilityChanged(bool available)
{
    // Qt drops the steps that could be redone when a new one comes; if the save point was among
    // them, no undo or redo reaches it any more.
    if (!available && document()->availableUndoSteps() < savedUndoSteps)
        savedUndoSteps = -1;
}

void Editor::keyPressEvent(QKeyEvent* event)
{
    // Escape stops a load, as the bar's button does.
    if (loading() && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancelLoading();
        return;
    }
    lastKeyWasUndoRedo = true;
    if (event->matches(QKeySequence::Undo)) {
        undo();
        return;
    }
    // Ctrl+Y redoes as the help says, besides the desktop's own redo key (Ctrl+Shift+Z on X11).
    if (event->matches(QKeySequence::Redo) || event->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y)) {
        redo();
        return;
    }
    lastKeyWasUndoRedo = false;
    publishingSelection = !event->matches(QKeySequence::Copy) && !event->matches(QKeySequence::Cut);
    QTextEdit::keyPressEvent(event);
    publishingSelection = false;
}

void Editor::mouseReleaseEvent(QMouseEvent* event)
{
    publishingSelection = true;
    QTextEdit::mouseReleaseEvent(event);
    publishingSelection = false;
}

QMimeData* Editor::createMimeDataFromSelection() const
{
    // Qt would copy the whole selection into a fragment at once, at every selection change on X11:
    // for Ctrl+A in a large document that is nearly all the time the key takes.
    auto* data = new SelectionMimeData(textCursor());
    if (!publishingSelection)
        data->freeze();
    return data;
}

void Editor::insertFromMimeData(const QMimeData* source)
{
    // A selection of this program is pasted as it was copied, fragment to fragment: its HTML would
    // be written and read back, seconds for a large selection, for the same formats at best.
    const auto* selection = qobject_cast<const SelectionMimeData*>(source);
    if (!selection || isReadOnly()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor cursor = textCursor();
    selection->insertAt(&cursor);
    ensureCursorVisible();
}

// ---- Commands ----

void Editor::changeColor()
{
    const QColor color = QColorDialog::getColor(textColor(), this, tr("Choose a color"));
    if (color.isValid())
        setTextColor(color);
}

void Editor::changeBackgroundColor()
{
    const QBrush background = currentCharFormat().background();
    QColor color = background.color();
    // Text without a background brush reports opaque black; only a visible brush counts.
    if (background.style() != Qt::NoBrush && color.alpha() != 0) {
        const auto answer =
            QMessageBox::question(this, tr("Background color"), tr("Do you want to remove the background color ?"),
                                  QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            setTextBackgroundColor(Qt::transparent);
            return;
        }
    }
    // The dialog offers no alpha channel: starting from a transparent colour would keep the
    // picked colour invisible.
    color.setAlpha(255);
    const QColor chosen = QColorDialog::getColor(color, this, tr("Choose a background color"));
    if (chosen.isValid())
        setTextBackgroundColor(chosen);
}

void Editor::upper()
{
    NVKGlobal::changeSelectionCase(*this, true);
}

void Editor::lower()
{
    NVKGlobal::changeSelectionCase(*this, false);
}

void Editor::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasUrls()) {
        QTextEdit::dropEvent(event);
        return;
    }
    QStringList paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths << url.toString(QUrl::PreferLocalFile);
    if (paths.isEmpty()) {
        QTextEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    emit filesDropped(paths);
}

// ---- Autosave ----

void Editor::changeAutosaveDelay(int milliseconds)
{
    autosaveTimer.stop();
    if (milliseconds > 0) {
        autosaveTimer.setInterval(milliseconds);
        autosaveTimer.start();
    }
}

void Editor::autosave()
{
    // While this document's error box is open (from an autosave, a save or a rename), it waits.
    if (!file || !modified || savingErrorShown || loading() || diskWatch->holdsAutosave())
        return;
    // After a failure the next try comes a whole delay after the box was closed, not at once.
    if (!save() && autosaveTimer.isActive())
        autosaveTimer.start();
}

// ---- Zoom ----

namespace {

// The zoom scale, in percent, as browsers and other editors step it.
constexpr int zoomSteps[] = {30, 50, 67, 80, 90, 100, 110, 120, 133, 150, 170, 200, 240, 300, 400};

} // namespace

QPaintDevice* Editor::layoutDevice()
{
    return zoom == normalZoom ? static_cast<QPaintDevice*>(viewport()) : &zoomDevice;
}

void Editor::setZoomPercent(int percent)
{
    percent = qBound(zoomSteps[0], percent, zoomSteps[std::size(zoomSteps) - 1]);
    if (percent == zoom)
        return;
    // The text at the top of the view stays there.
    const int topPosition = cursorForPosition(QPoint(0, 0)).position();
    zoom = percent;
    zoomDevice.setFactor(percent / qreal(normalZoom));
    document()->documentLayout()->setPaintDevice(layoutDevice());
    document()->setPageSize(document()->pageSize()); // lays the document out again; changes nothing in it
    QTextCursor top(document());
    top.setPosition(topPosition);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + cursorRect(top).top());
    viewport()->update();
}

void Editor::zoomBy(int steps)
{
    const int* const begin = std::begin(zoomSteps);
    const int* const end = std::end(zoomSteps);
    const int* const above = std::lower_bound(begin, end, zoom);
    std::ptrdiff_t target = (above - begin) + steps;
    // Between two steps, the one above is the first step up.
    if ((above == end || *above != zoom) && steps > 0)
        --target;
    target = qBound<std::ptrdiff_t>(0, target, std::ptrdiff_t(std::size(zoomSteps)) - 1);
    setZoomPercent(zoomSteps[target]);
}

void Editor::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        wheelAngle = 0;
        QTextEdit::wheelEvent(event);
        return;
    }
    wheelAngle += event->angleDelta().y();
    const int steps = wheelAngle / QWheelEvent::DefaultDeltasPerStep;
    wheelAngle -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0)
        zoomBy(steps);
    event->accept();
}

void Editor::paintEvent(QPaintEvent* event)
{
    QTextEdit::paintEvent(event);
    readable->paintRules(event->region());
}
