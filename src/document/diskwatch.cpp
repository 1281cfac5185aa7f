#include "document/diskwatch.h"

#include "document/document.h"
#include "document/documentquestions.h"
#include "io/regularfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QPointer>
#include <QTextDocument>
#include <QThreadPool>

#include <sys/stat.h>

#include <algorithm>

namespace {

// A writing program often truncates, then writes in several steps: the file is looked at once
// it has been quiet for this long.
constexpr int settleMilliseconds = 150;

// One watcher for every document: each QFileSystemWatcher holds an inotify instance, of which a
// user gets few. Paths are counted, since several documents may show the same file.
class SharedWatcher {
public:
    static QFileSystemWatcher* instance()
    {
        static QPointer<QFileSystemWatcher> watcher;
        if (!watcher) {
            watcher = new QFileSystemWatcher(QCoreApplication::instance());
            users().clear();
        }
        return watcher;
    }

    static void add(const QString& path)
    {
        ++users()[path];
        if (!instance()->files().contains(path) && !instance()->directories().contains(path) && QFileInfo::exists(path))
            instance()->addPath(path);
    }

    static void remove(const QString& path)
    {
        auto it = users().find(path);
        if (it == users().end())
            return;
        if (--it.value() == 0) {
            users().erase(it);
            if (instance()->files().contains(path) || instance()->directories().contains(path))
                instance()->removePath(path);
        }
    }

    // A file replaced by a rename, or deleted and written again, is a new file: watch it again.
    static void renew(const QString& path)
    {
        if (users().contains(path) && !instance()->files().contains(path) && QFileInfo::exists(path))
            instance()->addPath(path);
    }

private:
    static QHash<QString, int>& users()
    {
        static QHash<QString, int> counts;
        return counts;
    }
};

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

DiskState DiskState::of(const QString& path)
{
    DiskState state;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return state;
    state.exists = true;
    state.size = info.st_size;
    state.modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    state.inode = info.st_ino;
    state.device = info.st_dev;
    state.regular = S_ISREG(info.st_mode);
    return state;
}

bool DiskState::operator==(const DiskState& other) const
{
    return exists == other.exists && size == other.size && modified == other.modified && inode == other.inode &&
           device == other.device;
}

DiskWatch::DiskWatch(Document* watched)
    : QObject(watched)
    , document(watched)
{
    settle.setSingleShot(true);
    settle.setInterval(settleMilliseconds);
    connect(&settle, &QTimer::timeout, this, &DiskWatch::check);
    QFileSystemWatcher* watcher = SharedWatcher::instance();
    connect(watcher, &QFileSystemWatcher::fileChanged, this, &DiskWatch::onWatcherReport);
    connect(watcher, &QFileSystemWatcher::directoryChanged, this, &DiskWatch::onWatcherReport);
}

DiskWatch::~DiskWatch()
{
    unwatch();
}

void DiskWatch::watch(const QString& newPath)
{
    if (newPath == path)
        return;
    unwatch();
    path = newPath;
    SharedWatcher::add(path);
    // The folder tells when the file comes back, or is replaced by a rename.
    SharedWatcher::add(folderOf(path));
}

void DiskWatch::unwatch()
{
    if (path.isEmpty())
        return;
    SharedWatcher::remove(path);
    SharedWatcher::remove(folderOf(path));
    path.clear();
}

void DiskWatch::onWatcherReport(const QString& reported)
{
    if (!path.isEmpty() && (reported == path || reported == folderOf(path)))
        settle.start();
}

size_t DiskWatch::fingerprint(QByteArrayView bytes)
{
    Fingerprint whole;
    whole.add(bytes);
    return whole.value();
}

namespace {

// The bytes are hashed by blocks of this size, each hash seeding the next, so that pieces of any
// sizes give the same fingerprint.
constexpr qsizetype fingerprintBlock = qsizetype(1) << 20;

} // namespace

void DiskWatch::Fingerprint::add(QByteArrayView bytes)
{
    if (!partial.isEmpty()) {
        const qsizetype missing = std::min(fingerprintBlock - partial.size(), bytes.size());
        partial.append(bytes.first(missing));
        bytes = bytes.sliced(missing);
        if (partial.size() < fingerprintBlock)
            return;
        hash = qHash(QByteArrayView(partial), hash);
        partial.clear();
    }
    for (; bytes.size() >= fingerprintBlock; bytes = bytes.sliced(fingerprintBlock))
        hash = qHash(bytes.first(fingerprintBlock), hash);
    partial.append(bytes);
}

size_t DiskWatch::Fingerprint::value() const
{
    return qHash(QByteArrayView(partial), hash);
}

void DiskWatch::remember(const QString& newPath, const QByteArray& bytes)
{
    remember(newPath, fingerprint(bytes));
}

void DiskWatch::remember(const QString& newPath, size_t bytesFingerprint)
{
    watch(newPath);
    known = DiskState::of(path);
    knownHash = bytesFingerprint;
    offered = DiskState();
    keptRevision = -1;
    setDeleted(false);
    // What the bar said about the file on disk is settled by this read or write.
    dismissOwnNotice();
}

std::optional<size_t> DiskWatch::fingerprintOfFile(const QString& at)
{
    QFile file;
    if (NVKGlobal::openRegularFile(at, &file) != NVKGlobal::FileOpening::Opened)
        return std::nullopt;
    Fingerprint whole;
    QByteArray block(fingerprintBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 count = file.read(block.data(), block.size());
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            return whole.value();
        whole.add(QByteArrayView(block.constData(), count));
    }
}

DiskWatch::Change DiskWatch::changeOnDisk(const QString& at)
{
    const DiskState now = DiskState::of(at);
    if (!now.exists)
        return Change::Deleted;
    if (now == known)
        return Change::None;
    // The same bytes written again (a touch, a program saving what it read) change nothing.
    if (fingerprintOfFile(at) == knownHash) {
        known = now;
        return Change::None;
    }
    return Change::Changed;
}

void DiskWatch::check()
{
    const int generation = ++checks;
    // A load under way remembers the file it read once complete.
    if (path.isEmpty() || asking || document->loading())
        return;
    SharedWatcher::renew(path);
    const DiskState now = DiskState::of(path);
    if (!now.exists || now == known || !now.regular || now.size < fingerprintBlock) {
        react(changeOnDisk(path));
        return;
    }
    // Reading and hashing megabytes would stop the window: a worker does it. The program waits for
    // the global pool's workers before it ends, and the answer is dropped if the watch is gone.
    QPointer<DiskWatch> self(this);
    const QString at = path;
    QThreadPool::globalInstance()->start([self, generation, at, now] {
        const std::optional<size_t> hash = fingerprintOfFile(at);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, at, now, hash] {
                if (self)
                    self->fingerprinted(generation, at, now, hash);
            },
            Qt::QueuedConnection);
    });
}

void DiskWatch::fingerprinted(int generation, const QString& at, const DiskState& state, std::optional<size_t> hash)
{
    // A later check, a save, a load or a rename since then knows better.
    if (generation != checks || at != path || asking || document->loading())
        return;
    if (DiskState::of(path) != state) {
        check(); // written again while it was read
        return;
    }
    if (hash == knownHash) {
        known = state;
        react(Change::None);
        return;
    }
    react(known == state ? Change::None : Change::Changed);
}

void DiskWatch::react(Change change)
{
    switch (change) {
    case Change::None:
        if (isDeleted) { // back as it was
            setDeleted(false);
            dismissOwnNotice();
        }
        if (untouchedSinceEmptied()) // written again as it was: the text is the file's again
            reloadKeepingView(QString(), tr("The file was changed by another program but could not be read again."));
        return;
    case Change::Deleted:
        if (!isDeleted) {
            setDeleted(true);
            notify(tr("The file was deleted or moved by another program. Saving writes it again; autosave waits "
                      "until then."),
                   Notice::Kind::Warning);
        }
        return;
    case Change::Changed:
        setDeleted(false);
        // An emptied file is seldom meant to replace the text (a program that failed halfway, a slip
        // in a shell), and this document may hold the last copy of it.
        if (DiskState::of(path).empty() && !document->textDocument()->isEmpty())
            keepEmptiedText();
        else if (document->modified && !untouchedSinceEmptied())
            offerChoice();
        else
            reloadKeepingView(tr("The file was changed by another program and has been reloaded."),
                              tr("The file was changed by another program but could not be read again."));
        return;
    }
}

void DiskWatch::offerChoice()
{
    // Once for each version on disk: autosave asks again at every interval.
    const DiskState now = DiskState::of(path);
    if (now == offered)
        return;
    offered = now;
    const auto reload = [this] {
        // Document::reload asks before dropping the unsaved changes; a "Cancel" there, or of the
        // load, offers the choice again.
        const auto offerAgain = [this] {
            offered = DiskState();
            offerChoice();
        };
        if (!document->reload())
            offerAgain();
        else if (document->loading())
            connect(
                document, &Document::loadEnded, this,
                [offerAgain](Document::LoadEnd end) {
                    if (end != Document::LoadEnd::Loaded)
                        offerAgain();
                },
                Qt::SingleShotConnection);
    };
    notify(now.empty() ? tr("The file was emptied by another program. This document keeps its text until you "
                            "choose; autosave waits meanwhile.")
                       : tr("The file was changed by another program. This document keeps your unsaved changes "
                            "until you choose; autosave waits meanwhile."),
           Notice::Kind::Warning,
           {{tr("Reload"), QStringLiteral("reloadFromDiskButton"), reload},
            {tr("Keep my version"), QStringLiteral("keepMyVersionButton"), [this] { keepMyVersion(); }}});
}

void DiskWatch::keepEmptiedText()
{
    if (!document->modified) {
        document->markUnsaved();
        keptRevision = document->textDocument()->revision();
    }
    offerChoice();
}

bool DiskWatch::untouchedSinceEmptied() const
{
    return keptRevision >= 0 && document->textDocument()->revision() == keptRevision;
}

void DiskWatch::keepMyVersion()
{
    keptRevision = -1;
    // The version on disk is known now: the next save overwrites it without asking, autosave goes on.
    known = DiskState::of(path);
    if (const std::optional<size_t> hash = fingerprintOfFile(path))
        knownHash = *hash;
    offered = DiskState();
}

bool DiskWatch::confirmSave(DocumentQuestions* questions)
{
    if (path.isEmpty() || !document->file)
        return true;
    // A rename moved the file itself: what counts is the file under its present name.
    const QString current = document->file->fileName();
    const Change change = changeOnDisk(current);
    if (change != Change::Changed)
        return true; // unchanged, or deleted: saving writes it again
    asking = true;
    const auto answer = questions ? questions->overwriteChangedFile(current) : DocumentQuestions::ChangedFile::Cancel;
    asking = false;
    if (answer == DocumentQuestions::ChangedFile::Overwrite)
        return true;
    if (answer == DocumentQuestions::ChangedFile::Reload)
        reloadKeepingView(QString(), tr("The file could not be read again."));
    return false;
}

bool DiskWatch::holdsAutosave()
{
    if (path.isEmpty())
        return false;
    const Change change = changeOnDisk(path);
    if (change == Change::None)
        return false;
    react(change);
    return true;
}

void DiskWatch::reloadKeepingView(const QString& reloadedNotice, const QString& failureNotice)
{
    // Read first: a file that cannot be read leaves the text alone, and no modal box comes from a timer.
    QFile file;
    if (NVKGlobal::openRegularFile(path, &file) != NVKGlobal::FileOpening::Opened) {
        notify(failureNotice, Notice::Kind::Error);
        return;
    }
    const auto reloaded = [this, reloadedNotice] {
        if (!reloadedNotice.isEmpty())
            notify(reloadedNotice, Notice::Kind::Information);
    };
    if (!document->reloadFromDisk(true)) {
        notify(failureNotice, Notice::Kind::Error);
    } else if (!document->loading()) {
        reloaded();
    } else {
        // A large file comes in the background: the notice follows it. A cancelled load leaves the
        // text as it was; the file stays changed on disk, which a save will tell.
        connect(
            document, &Document::loadEnded, this,
            [this, reloaded, failureNotice](Document::LoadEnd end) {
                if (end == Document::LoadEnd::Loaded)
                    reloaded();
                else if (end == Document::LoadEnd::Failed)
                    notify(failureNotice, Notice::Kind::Error);
            },
            Qt::SingleShotConnection);
    }
}

void DiskWatch::setDeleted(bool deleted)
{
    if (deleted == isDeleted)
        return;
    isDeleted = deleted;
    emit deletedChanged(deleted);
}

void DiskWatch::notify(const QString& text, Notice::Kind kind, const QList<Notice::Action>& actions)
{
    shownText = text;
    emit notice(Notice{text, kind, actions});
}

void DiskWatch::dismissOwnNotice()
{
    if (!shownText.isEmpty())
        emit noticeWithdrawn(shownText);
}
