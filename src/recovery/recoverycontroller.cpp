#include "recovery/recoverycontroller.h"

#include "document/documentformat.h"
#include "editor/editor.h"
#include "editor/usedformats.h"
#include "io/paths.h"
#include "io/temporaryrecords.h"
#include "settings/errorlog.h"
#include "widgets/messagebar.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <utility>

namespace {

// Exact, not a guess: Qt keeps one index per distinct format. Text whose blocks share one format
// without properties, and whose characters share the format a new editor types in (its font on a
// transparent background, as Editor sets it up), outside any table or frame, is plain text.
bool hasFormatting(const Editor* editor)
{
    const QTextDocument* document = editor->document();
    if (!document->rootFrame()->childFrames().isEmpty())
        return true;
    QTextCharFormat typed;
    typed.setFont(editor->font());
    typed.setBackground(Qt::transparent);
    // Told without a walk where the formats the text uses are one paragraph format without
    // properties and at most the typed character format; what is left to walk of them after an
    // edit is walked now, unless the edit was large (then they are walked for the next copy).
    constexpr qint64 mostWalkedNow = 1000000;
    UsedFormats* used = editor->usedFormats();
    used->want();
    if (used->unwalkedLength() <= mostWalkedNow)
        used->walkAll();
    if (const UsedFormats::Census* census = used->census();
        census && census->paragraphFormats.size() == 1 && census->characterFormats.size() <= 1) {
        const QList<QTextFormat> formats = document->allFormats();
        if (formats.at(census->paragraphFormats.front()).properties().isEmpty() &&
            (census->characterFormats.empty() || formats.at(census->characterFormats.front()) == typed))
            return false;
    }
    const QTextBlock first = document->begin();
    if (!first.blockFormat().properties().isEmpty())
        return true;
    const int blockFormat = first.blockFormatIndex();
    int charFormat = -1;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (block.blockFormatIndex() != blockFormat)
            return true;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (charFormat == fragment.charFormatIndex())
                continue;
            if (charFormat >= 0)
                return true;
            charFormat = fragment.charFormatIndex();
            if (fragment.charFormat() != typed)
                return true;
        }
    }
    return false;
}

// Entries are named after the second they happen in, like the program's other logs.
void logRecoveryError(const QString& message)
{
    NVKGlobal::logError(QStringLiteral("recovery: ") + message,
                        QDateTime::currentDateTime().toString(Qt::ISODate) + QStringLiteral(" recovery"));
}

QString displayName(const RecoveryEntry& entry)
{
    return entry.path.isEmpty() ? getFileName(static_cast<const QFile*>(nullptr)) : entry.path;
}

} // namespace

RecoveryController::RecoveryController(const QString& folder, QObject* parent)
    : QObject(parent)
    , recoveryStore(folder)
{
    workerThread.setObjectName(QStringLiteral("recoveryWriter"));
    worker = new QObject;
    worker->moveToThread(&workerThread);
    QObject::connect(&workerThread, &QThread::finished, worker, &QObject::deleteLater);
    workerThread.start(QThread::LowPriority);

    idleTimer.setSingleShot(true);
    QObject::connect(&idleTimer, &QTimer::timeout, this, &RecoveryController::writePending);
    // The temporary files of saves are recorded in this program's session, so that the next start
    // removes those a crash left beside the user's files.
    NVKGlobal::setTemporaryRecordFolder(
        this, [store = &recoveryStore](const QString& target) { return store->temporaryRecordFolder(target); });
}

RecoveryController::~RecoveryController()
{
    finish();
}

template <typename Function> void RecoveryController::onWorker(Function&& function)
{
    QMetaObject::invokeMethod(worker, std::forward<Function>(function), Qt::QueuedConnection);
}

void RecoveryController::waitForWorker()
{
    if (workerThread.isRunning())
        QMetaObject::invokeMethod(
            worker, [] {}, Qt::BlockingQueuedConnection);
}

void RecoveryController::finish()
{
    if (finished)
        return;
    finished = true;
    NVKGlobal::clearTemporaryRecordFolder(this);
    idleTimer.stop();
    for (auto it = tracked.cbegin(); it != tracked.cend(); ++it)
        QObject::disconnect(it.key(), nullptr, this, nullptr);
    tracked.clear();
    // quit() may end the worker's loop before it runs what is still queued: the session's data is
    // removed here, once no write can run any more.
    workerThread.quit();
    workerThread.wait();
    recoveryStore.removeSession();
}

void RecoveryController::watch(Editor* editor)
{
    if (finished || tracked.contains(editor))
        return;
    Tracked entry;
    entry.id = nextId++;
    tracked.insert(editor, entry);
    // Every edit, and every change of the unsaved mark or of the file: a save, a rename, a load.
    const Document* document = editor->documentModel();
    const auto mark = [this, editor] { changed(editor); };
    QObject::connect(document, &Document::edited, this, mark);
    QObject::connect(document, &Document::modifiedChanged, this, mark);
    QObject::connect(document, &Document::opened, this, mark);
    QObject::connect(document, &Document::saved, this, mark);
    QObject::connect(document, &Document::reloaded, this, mark);
    // The entry names the file: once the file has another name (a rename, before its save), it
    // must name the new one before anything else happens.
    const auto follow = [this, editor] { keepNow(editor); };
    QObject::connect(document, &Document::pathChanged, this, follow);
    QObject::connect(document, &Document::renamed, this, follow);
    QObject::connect(editor, &QObject::destroyed, this, &RecoveryController::forget);
    if (!recoveryStore.mayWrite())
        tellRecoveryOff(editor, tracked[editor]);
}

void RecoveryController::tellRecoveryOff(Editor* editor, Tracked& entry)
{
    if (entry.toldOff)
        return;
    entry.toldOff = true;
    editor->messageBar()->showMessage(tr("Crash recovery is off: the unsaved changes of this document cannot be kept "
                                         "in %1, so a crash would lose them. Save often.")
                                          .arg(QDir::toNativeSeparators(recoveryStore.folder())),
                                      MessageBar::Kind::Warning);
}

void RecoveryController::changed(Editor* editor)
{
    auto it = tracked.find(editor);
    if (it == tracked.end())
        return;
    it->dirty = true;
    // What has nothing unsaved any more goes at once: a crash right after a save must not bring
    // back the text as unsaved.
    if (!editor->modified) {
        drop(*it);
        return;
    }
    schedule();
}

void RecoveryController::schedule()
{
    if (!oldestChange.isValid())
        oldestChange.start();
    const qint64 left = qMax<qint64>(0, longestDelay - oldestChange.elapsed());
    idleTimer.start(int(qMin<qint64>(idleDelay, left)));
}

void RecoveryController::writePending()
{
    idleTimer.stop();
    oldestChange.invalidate();
    qint64 wait = -1;
    for (auto it = tracked.begin(); it != tracked.end(); ++it) {
        if (!it->dirty || it->inFlight)
            continue; // a change during a write waits for its end
        auto* editor = static_cast<Editor*>(it.key());
        if (!editor->modified) {
            drop(*it);
            continue;
        }
        // A copy that takes long (megabytes of HTML) takes at most a twentieth of the GUI thread's time.
        const qint64 early = it->sinceCopy.isValid() ? 20 * it->copyCost - it->sinceCopy.elapsed() : 0;
        if (early > 0) {
            wait = wait < 0 ? early : qMin(wait, early);
            continue;
        }
        keep(editor, *it);
    }
    if (wait >= 0)
        idleTimer.start(int(wait));
}

void RecoveryController::keepNow(Editor* editor)
{
    changed(editor);
    auto it = tracked.find(editor);
    if (it == tracked.end() || !it->dirty)
        return; // nothing unsaved: the entry is gone
    // The worker writes in order: once it is idle, the entry on disk is this one.
    keep(editor, *it);
    waitForWorker();
}

void RecoveryController::keep(Editor* editor, Tracked& entry)
{
    entry.dirty = false;
    entry.kept = true;
    entry.inFlight = true;

    // Only copies on this thread: QTextDocument belongs to it. The rest happens on the worker.
    entry.sinceCopy.start();
    RecoveryEntry snapshot;
    snapshot.path = editor->file ? QFileInfo(*editor->file).absoluteFilePath() : QString();
    // A new document with formatting keeps it, whatever it is saved as later. HTML costs seconds
    // for megabytes of text, so only a document that has any is kept as HTML.
    snapshot.rich = snapshot.path.isEmpty() ? hasFormatting(editor) : editor->documentModel()->savesAsRichText();
    snapshot.content = snapshot.rich ? editor->toHtml() : editor->document()->toRawText();
    snapshot.format = editor->textFormat;
    snapshot.order = editor->index;
    snapshot.written = QDateTime::currentDateTimeUtc();
    entry.copyCost = entry.sinceCopy.restart();

    RecoveryStore* store = &recoveryStore;
    QObject* key = editor;
    const int id = entry.id;
    const quint64 ticket = recoveryStore.entryTicket(id);
    onWorker([this, store, key, id, ticket, snapshot = std::move(snapshot)]() mutable {
        if (!snapshot.rich)
            snapshot.content = plainTextFromRaw(std::move(snapshot.content));
        QString error;
        const bool ok = store->writeEntry(id, snapshot, &error, ticket);
        if (!ok && error != lastWriteError)
            logRecoveryError(QStringLiteral("could not keep an unsaved document: ") + error);
        lastWriteError = ok ? QString() : error;
        QMetaObject::invokeMethod(
            this, [this, key, ok] { written(key, ok); }, Qt::QueuedConnection);
    });
}

void RecoveryController::written(QObject* editor, bool ok)
{
    auto it = tracked.find(editor);
    if (it != tracked.end()) {
        it->inFlight = false;
        if (!ok)
            tellRecoveryOff(static_cast<Editor*>(editor), *it);
        if (it->dirty)
            schedule();
    }
    emit entryWritten(ok);
}

void RecoveryController::drop(Tracked& entry)
{
    entry.dirty = false;
    if (!entry.kept)
        return;
    entry.kept = false;
    // At once, not after the writes queued: a crash right after a save must find no entry, and a
    // write still under way is voided.
    recoveryStore.removeEntry(entry.id);
}

void RecoveryController::forget(QObject* editor)
{
    auto it = tracked.find(editor);
    if (it == tracked.end())
        return;
    drop(*it);
    tracked.erase(it);
}

QString RecoveryController::shortList(const QStringList& names)
{
    constexpr int namesShown = 12;
    QStringList shown = names.mid(0, namesShown);
    if (names.size() > namesShown)
        shown << tr("and %n more", "", int(names.size() - namesShown));
    return shown.join(QLatin1Char('\n'));
}

void RecoveryController::logProblems(const QString& what, const QStringList& problems)
{
    if (!problems.isEmpty())
        logRecoveryError(what + QLatin1Char('\n') + problems.join(QLatin1Char('\n')));
}

void RecoveryController::offerRestore(QWidget* parent, const std::function<Editor*()>& newEditor)
{
    if (finished)
        return;
    QStringList problems;
    QStringList damaged;
    QStringList leftovers;
    QList<RecoveryStore::AbandonedSession> sessions = recoveryStore.takeAbandoned(&problems, &damaged, &leftovers);
    logProblems(QStringLiteral("entries that could not be read and were left out:"), problems);
    logProblems(QStringLiteral("temporary files of saves cut short:"), leftovers);
    const QString damagedNote =
        damaged.isEmpty() ? QString()
                          : tr("These unsaved documents were damaged and could not be restored. They were kept, as "
                               "they were, in %1:")
                                    .arg(QDir::toNativeSeparators(recoveryStore.damagedFolder())) +
                                QStringLiteral("\n\n") + shortList(damaged);
    QList<RecoveryEntry> entries;
    for (const RecoveryStore::AbandonedSession& session : std::as_const(sessions))
        entries += session.entries;

    const RecoveryStore* store = &recoveryStore;
    auto discardAll = [this, store, sessions]() mutable {
        onWorker([store, sessions]() mutable {
            for (RecoveryStore::AbandonedSession& session : sessions)
                store->discard(session);
        });
    };
    if (entries.isEmpty()) {
        discardAll();
        if (!damaged.isEmpty()) {
            QMessageBox notice(QMessageBox::Warning, tr("Restore unsaved documents"),
                               tr("The editor did not close normally last time.") + QStringLiteral("\n\n") +
                                   damagedNote,
                               QMessageBox::Ok, parent);
            notice.setObjectName(QStringLiteral("recoveryDamagedNotice"));
            notice.exec();
        }
        return;
    }

    QStringList names;
    for (const RecoveryEntry& entry : std::as_const(entries))
        names << displayName(entry);
    QMessageBox question(QMessageBox::Question, tr("Restore unsaved documents"),
                         tr("The editor did not close normally last time. These unsaved documents were kept:") +
                             QStringLiteral("\n\n") + shortList(names) + QStringLiteral("\n\n") +
                             (damagedNote.isEmpty() ? QString() : damagedNote + QStringLiteral("\n\n")) +
                             tr("Do you want to restore them? Nothing is written to their files until you save."),
                         QMessageBox::Yes | QMessageBox::No, parent);
    question.setObjectName(QStringLiteral("recoveryQuestion"));
    question.setDefaultButton(QMessageBox::Yes);
    if (question.exec() == QMessageBox::Yes) {
        for (const RecoveryEntry& entry : std::as_const(entries)) {
            Editor* editor = newEditor();
            if (!editor)
                continue;
            watch(editor);
            editor->restoreUnsaved(entry.path, entry.content, entry.rich, entry.format);
            changed(editor);
        }
        // Queued before the old entries are deleted: a crash in between loses nothing.
        writePending();
        discardAll();
        return;
    }
    QMessageBox confirmation(QMessageBox::Warning, tr("Delete unsaved documents"),
                             tr("The unsaved documents will be deleted for good.\nDo you really want to delete them?"),
                             QMessageBox::Yes | QMessageBox::No, parent);
    confirmation.setObjectName(QStringLiteral("recoveryDeleteQuestion"));
    confirmation.setDefaultButton(QMessageBox::No);
    if (confirmation.exec() == QMessageBox::Yes)
        discardAll();
    // Otherwise the sessions are let go as they are, and offered again at the next start.
}
