#include "editor/editor.h"

#include "document/diskwatch.h"
#include "document/documentformat.h"
#include "editor/autoindent.h"
#include "editor/documentnotices.h"
#include "editor/editordialogs.h"
#include "editor/imageinsertion.h"
#include "editor/pastedhtml.h"
#include "editor/plaintextpaste.h"
#include "editor/paragraphformatting.h"
#include "editor/linenumbermargin.h"
#include "editor/readableoverlay.h"
#include "editor/richobjectpointer.h"
#include "editor/longedit.h"
#include "editor/links.h"
#include "editor/selectionmimedata.h"
#include "editor/spellingunderlines.h"
#include "editor/textinsteps.h"
#include "editor/undostepsizes.h"
#include "editor/usedformats.h"
#include "io/paths.h"
#include "layout/fastdocumentlayout.h"
#include "layout/zoomscale.h"
#include "spelling/spellingservice.h"
#include "widgets/messagebar.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>

QString Editor::defaultStyleSheet = QStringLiteral("a { color: %1; }").arg(NVKGlobal::linkColor());
QAction* Editor::saveAsRichTextByDefault = nullptr;

Editor::Editor(QWidget* parent, const QFont& font, int tabStopDistance)
    : QTextEdit(parent)
    , model(new Document(this))
    , file(model->file)
    , modified(model->modified)
    , savedUndoSteps(model->savedUndoSteps)
    , lastKeyWasUndoRedo(model->lastKeyWasUndoRedo)
    , autosaveTimer(model->autosaveTimer)
    , textFormat(model->textFormat)
    , savingErrorShown(model->savingErrorShown)
    , diskWatch(model->diskWatch)
    , dialogs(std::make_unique<EditorDialogs>(this))
    , notices(new DocumentNotices(model, this))
    , stepSizes(new UndoStepSizes(this))
    , formatsUsed(new UsedFormats(this))
{
    model->setQuestions(dialogs.get());
    model->setSettingsSource([this] { return DocumentSettings::of(*document(), textCursor().charFormat()); });
    setDocument(model->textDocument());
    stepSizes->follow(document());
    formatsUsed->follow(document());
    autosaveTimer.setParent(this); // the window's way to it; the document's member all the same

    setFont(font);
    setCurrentFont(font);
    setTabStopDistance(tabStopDistance);

    QPalette selectionPalette = palette();
    selectionPalette.setBrush(QPalette::Highlight, QBrush(QColor(QStringLiteral("#0078D7"))));
    selectionPalette.setBrush(QPalette::HighlightedText, QBrush(Qt::white));
    setPalette(selectionPalette);

    document()->setDefaultStyleSheet(defaultStyleSheet);
    setTextBackgroundColor(Qt::transparent);
    FastDocumentLayout::install(document(), layoutDevice());
    readable = new ReadableOverlay(this);
    spellingMarks = new SpellingUnderlines(this, NVKGlobal::SpellingService::instance());
    richPointer = new RichObjectPointer(this, [this] { emit imagePropertiesRequested(); });

    // A large selection is likely to be copied: the formats its copy asks about are walked meanwhile.
    connect(this, &QTextEdit::selectionChanged, this, [this] {
        const QTextCursor selection = textCursor();
        if (selection.selectionEnd() - selection.selectionStart() >= SelectionMimeData::largeSelection)
            formatsUsed->want();
    });
    connect(model, &Document::edited, this, [this] { reportTitle(); });
    connect(model, &Document::pathChanged, this, [this] { reportTitle(); });
    connect(model, &Document::modifiedChanged, this, [this] { reportTitle(); });
    connect(model, &Document::opened, this, [this] { reportTitle(); });
    connect(model, &Document::saved, this, [this] { reportTitle(QStringLiteral("*")); });
    connect(model, &Document::reloaded, this, [this] { reportTitle(QStringLiteral("*")); });
    connect(model, &Document::renamed, this, [this](const QString& oldPath) { reportTitle(oldPath); });
    connect(model, &Document::textDocumentReplaced, this, &Editor::showTextDocument);
    connect(model, &Document::loadingStarted, this, &Editor::loadingStarted);
    connect(model, &Document::loadEnded, this, &Editor::loadingEnded);
}

Editor::~Editor()
{
    model->setQuestions(nullptr);
    // The document and its layout outlive this part of the object, the zoom device does not.
    document()->documentLayout()->setPaintDevice(viewport());
}

void Editor::reportTitle(const QString& oldName)
{
    emit newName((modified ? QStringLiteral("* ") : QString()) + getFileName(file), index, oldName);
}

// ---- Files ----

bool Editor::open(const QString& path)
{
    return load(path, this) == NVKGlobal::FileOpening::Opened;
}

NVKGlobal::FileOpening Editor::load(const QString& path, QWidget* dialogParent)
{
    return model->load(path, dialogParent != nullptr);
}

bool Editor::savedAsRichText() const
{
    // A file opened as its HTML source is saved as text: the document decides.
    return file ? model->savesAsRichText() : saveAsRichTextByDefault && saveAsRichTextByDefault->isChecked();
}

void Editor::restoreUnsaved(const QString& path, const QString& content, bool rich, const TextFormat& format)
{
    model->restoreUnsaved(path, content, rich, format);
    // Tables or frames need Qt's own layout; a document without them gets the fast one back.
    FastDocumentLayout::install(document(), layoutDevice());
}

void Editor::showTextDocument(QTextDocument* next, bool keepView)
{
    // A view kept through a background reload is the one it had when the reload began.
    if (!reloadingInBackground)
        rememberView();
    // The width the view gives its document: the layout estimates the blocks once, at that width.
    next->setPageSize(document()->pageSize());
    // The layout first: the view connects to the layout the document has when it takes it.
    FastDocumentLayout::install(next, layoutDevice());
    next->documentLayout()->setPaintDevice(layoutDevice()); // Qt's layout, made by install, has none yet
    setDocument(next);
    stepSizes->follow(next);
    formatsUsed->follow(next);
    if (keepView)
        restoreView(true);
}

void Editor::rememberView()
{
    const QTextCursor cursor = textCursor();
    viewBefore = {cursor.anchor(), cursor.position(), horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void Editor::restoreView(bool scroll)
{
    const int last = document()->characterCount() - 1;
    QTextCursor cursor(document());
    cursor.setPosition(std::min(viewBefore.anchor, last));
    cursor.setPosition(std::min(viewBefore.position, last), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    if (scroll) {
        horizontalScrollBar()->setValue(viewBefore.horizontal);
        verticalScrollBar()->setValue(viewBefore.vertical);
    }
}

void Editor::loadingStarted(bool reload)
{
    reloadingInBackground = reload;
    rememberView();
    setReadOnly(true);
}

void Editor::loadingEnded(LoadEnd end, const QString& path)
{
    setReadOnly(false);
    // The cursor goes back where it was; clicks during the load may have moved it.
    if (end != LoadEnd::Loaded && reloadingInBackground)
        restoreView(false);
    reloadingInBackground = false;
    emit loadEnded(end, path);
}

MessageBar* Editor::messageBar()
{
    return notices->bar();
}

void Editor::copyFullPath()
{
    if (file)
        QGuiApplication::clipboard()->setText(QDir::toNativeSeparators(model->path()), QClipboard::Clipboard);
}

bool Editor::showInExplorer()
{
    if (!file)
        return false;
    // fromLocalFile, not "file:" + path: a '#', '?' or '%' in a path is part of the name.
    const QUrl folder = QUrl::fromLocalFile(model->path()).adjusted(QUrl::RemoveFilename);
    return QDesktopServices::openUrl(folder);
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
        undoOrRedo(false);
        return;
    }
    // Ctrl+Y redoes as the help says, besides the desktop's own redo key (Ctrl+Shift+Z on X11).
    if (event->matches(QKeySequence::Redo) || event->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y)) {
        undoOrRedo(true);
        return;
    }
    lastKeyWasUndoRedo = false;
    if (NVKGlobal::handleStructureKey(*this, *event))
        return;
    if (autoIndent && !savedAsRichText() && NVKGlobal::insertIndentedLineBreak(*this, *event))
        return;
    publishingSelection = !event->matches(QKeySequence::Copy) && !event->matches(QKeySequence::Cut);
    QTextEdit::keyPressEvent(event);
    publishingSelection = false;
}

void Editor::undoOrRedo(bool redoing)
{
    // About the text a step must change for its undo to take a noticeable moment.
    constexpr qint64 largeStep = 1000000;
    const auto edit = [this, redoing] { redoing ? redo() : undo(); };
    if ((redoing ? stepSizes->nextRedo() : stepSizes->nextUndo()) < largeStep)
        edit();
    else
        runWithBusyCursor(this, redoing ? tr("Redoing a large edit…") : tr("Undoing a large edit…"), edit);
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
    auto* mime = new SelectionMimeData(textCursor(), formatsUsed);
    if (!publishingSelection)
        mime->freeze();
    return mime;
}

void Editor::insertFromMimeData(const QMimeData* source)
{
    // A selection of this program is pasted as it was copied, fragment to fragment: its HTML would
    // be written and read back, seconds for a large selection, for the same formats at best.
    // Another program's text goes in as one piece, not built into a document of its own first.
    // A large text goes in by steps, the window answering meanwhile.
    const auto* selection = qobject_cast<const SelectionMimeData*>(source);
    QTextCursor cursor = textCursor();
    if (!source || isReadOnly()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    if (!selection && NVKGlobal::pasteImage(*this, *source))
        return;
    if (selection) {
        const auto pasted = selection->textPastedAt(cursor);
        if (!pasted)
            selection->insertAt(&cursor);
        else if (!NVKGlobal::insertTextInSteps(this, &cursor, pasted->text, pasted->format))
            return;
    } else if (const QString text = NVKGlobal::textOnlyCopy(*source, acceptRichText(), cursor); !text.isEmpty()) {
        if (!NVKGlobal::insertTextInSteps(this, &cursor, text))
            return;
    } else {
        insertRichCopy(*source);
        return;
    }
    ensureCursorVisible();
}

bool Editor::canInsertFromMimeData(const QMimeData* source) const
{
    return (savedAsRichText() && NVKGlobal::offersPastedImage(*source)) || QTextEdit::canInsertFromMimeData(source);
}

void Editor::insertRichCopy(const QMimeData& copy)
{
    HtmlNesting nesting;
    const std::unique_ptr<QMimeData> flattened =
        acceptRichText() ? NVKGlobal::withNestingLimited(copy, &nesting) : nullptr;
    QTextEdit::insertFromMimeData(flattened ? flattened.get() : &copy);
    if (flattened)
        messageBar()->showMessage(flattenedNestingNotice(nesting), MessageBar::Kind::Warning);
}

// ---- Commands ----

void Editor::dropEvent(QDropEvent* event)
{
    const QMimeData* dropped = event->mimeData();
    if (!dropped || !dropped->hasUrls()) {
        QTextEdit::dropEvent(event);
        return;
    }
    QStringList paths;
    for (const QUrl& url : dropped->urls())
        if (url.isLocalFile())
            paths << url.toString(QUrl::PreferLocalFile);
    if (paths.isEmpty()) {
        QTextEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    // Pictures dropped on a rich document go into it where they fall; other files open.
    paths = NVKGlobal::dropImages(*this, paths, cursorForPosition(event->position().toPoint()));
    if (!paths.isEmpty())
        emit filesDropped(paths);
}

// ---- Zoom ----

QPaintDevice* Editor::layoutDevice()
{
    return zoom == normalZoom ? static_cast<QPaintDevice*>(viewport()) : &zoomDevice;
}

void Editor::setZoomPercent(int percent)
{
    percent = ZoomScale::bounded(percent);
    if (percent == zoom)
        return;
    // The text at the top of the view stays there.
    const int topPosition = cursorForPosition(QPoint(0, 0)).position();
    zoom = percent;
    zoomDevice.setFactor(percent / qreal(normalZoom));
    if (lineNumbers)
        lineNumbers->setZoomPercent(percent);
    document()->documentLayout()->setPaintDevice(layoutDevice());
    document()->setPageSize(document()->pageSize()); // lays the document out again; changes nothing in it
    QTextCursor top(document());
    top.setPosition(topPosition);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + cursorRect(top).top());
    viewport()->update();
}

void Editor::setLineNumbersShown(bool shown)
{
    if (shown == lineNumbersShown())
        return;
    if (shown) {
        lineNumbers = new LineNumberMargin(this, [this](int width) { setViewportMargins(width, 0, 0, 0); });
        lineNumbers->setZoomPercent(zoom);
    } else {
        delete lineNumbers;
        lineNumbers = nullptr;
        setViewportMargins(0, 0, 0, 0);
    }
}

void Editor::zoomBy(int steps)
{
    setZoomPercent(ZoomScale::stepped(zoom, steps));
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
    spellingMarks->paint(event->region());
}

void Editor::contextMenuEvent(QContextMenuEvent* event)
{
    // A click reaches the text through its viewport; the menu key comes to the text itself and
    // means the word at the cursor.
    const bool byKey = event->reason() == QContextMenuEvent::Keyboard;
    const QPoint inView = byKey ? cursorRect().center() : event->pos();
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    std::unique_ptr<QMenu> menu(createStandardContextMenu(inView + scrolled));
    menu->setObjectName(QStringLiteral("textMenu"));
    spellingMarks->addEntries(menu.get(), inView);
    richPointer->addEntries(menu.get(), inView);
    menu->exec(byKey ? viewport()->mapToGlobal(cursorRect().bottomLeft()) : event->globalPos());
}
