#include "recovery/recoverystore.h"

#include "io/atomicwrite.h"
#include "io/paths.h"
#include "io/temporaryrecords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString lockName = QStringLiteral("lock");
const QString entrySuffix = QStringLiteral(".entry");
const QString pendingSuffix = QStringLiteral(".pending");

// The names the store gives; nothing else is ever deleted.
const QRegularExpression sessionName(QStringLiteral("^[0-9]+-[0-9a-z]+$"));
const QRegularExpression entryName(QStringLiteral("^[0-9]+\\.entry$"));
// A finished entry not yet put in its place, and the writer's temporary files (see
// writeFileAtomically) of an entry: what a write cut short by a crash leaves.
const QRegularExpression leftoverName(QStringLiteral("^[0-9]+\\.(pending|(entry|pending)\\.[A-Za-z0-9]{6})$"));

enum class FolderState { Missing, Own, Foreign };

// A real folder (lstat: not a link) of the user's own.
FolderState folderState(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? FolderState::Missing : FolderState::Foreign;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() ? FolderState::Own : FolderState::Foreign;
}

} // namespace

RecoveryStore::RecoveryStore(const QString& folder)
    : root(folder)
    , ownFolder(folder + QLatin1Char('/') + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
                QString::number(QRandomGenerator::global()->generate64(), 36))
{
}

bool RecoveryStore::ensureSession(QString* error)
{
    if (ownLock.isHeld() && QFileInfo::exists(ownLock.path()))
        return true;
    // The folder is made before its lock, so another program may take it for an abandoned empty one
    // and delete it in between: then the lock cannot be made, and we try again.
    if (folderState(root) == FolderState::Foreign) {
        if (error)
            *error = QStringLiteral("the recovery folder is not a real folder of the user's own: ") + root;
        return false;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!NVKGlobal::makePrivateFolder(root) || !NVKGlobal::makePrivateFolder(ownFolder)) {
            if (error)
                *error = QStringLiteral("cannot create the folder ") + ownFolder;
            return false;
        }
        if (ownLock.create(ownFolder + QLatin1Char('/') + lockName))
            return true;
    }
    if (error)
        *error = QStringLiteral("cannot create the lock file in ") + ownFolder;
    return false;
}

bool RecoveryStore::mayWrite() const
{
    switch (folderState(root)) {
    case FolderState::Own:
        return ::access(QFile::encodeName(root).constData(), W_OK | X_OK) == 0;
    case FolderState::Foreign:
        return false;
    case FolderState::Missing:
        break;
    }
    QFileInfo folder(root);
    while (!folder.exists() && !folder.isRoot())
        folder.setFile(folder.path());
    return folder.isDir() && folder.isWritable() && folder.isExecutable();
}

QString RecoveryStore::damagedFolder() const
{
    return root + QStringLiteral("/damaged");
}

QString RecoveryStore::entryPath(int id) const
{
    return ownFolder + QLatin1Char('/') + QString::number(id) + entrySuffix;
}

bool RecoveryStore::writeEntry(int id, const RecoveryEntry& entry, QString* error, quint64 ticket)
{
    {
        QMutexLocker locker(&entriesMutex);
        if (!ensureSession(error))
            return false;
    }
    // Written whole under another name first: a removal meanwhile must be able to void it.
    const QString pending = ownFolder + QLatin1Char('/') + QString::number(id) + pendingSuffix;
    if (!NVKGlobal::writeFileAtomically(pending, entry.toBytes(), error))
        return false;
    // A new file gets what the umask leaves.
    NVKGlobal::makeFilePrivate(pending);
    const QByteArray pendingName = QFile::encodeName(pending);
    QMutexLocker locker(&entriesMutex);
    if (ticket != noTicket && ticket != tickets.value(id)) {
        ::unlink(pendingName.constData());
        return true;
    }
    if (::rename(pendingName.constData(), QFile::encodeName(entryPath(id)).constData()) != 0) {
        if (error)
            *error = qt_error_string(errno);
        ::unlink(pendingName.constData());
        return false;
    }
    return true;
}

QString RecoveryStore::temporaryRecordFolder(const QString& target)
{
    if (target.startsWith(root + QLatin1Char('/')))
        return QString();
    QMutexLocker locker(&entriesMutex);
    return ensureSession(nullptr) ? ownFolder : QString();
}

quint64 RecoveryStore::entryTicket(int id) const
{
    QMutexLocker locker(&entriesMutex);
    return tickets.value(id);
}

void RecoveryStore::removeEntry(int id)
{
    QMutexLocker locker(&entriesMutex);
    ++tickets[id];
    if (ownLock.isHeld())
        QFile::remove(entryPath(id));
}

void RecoveryStore::removeSession()
{
    QMutexLocker locker(&entriesMutex);
    if (!ownLock.isHeld())
        return;
    // The lock goes last: until then nobody takes the folder for an abandoned one.
    removeStoreFiles(ownFolder, &ownLock);
    QDir().rmdir(ownFolder);
    removeFolderIfEmpty();
}

void RecoveryStore::removeStoreFiles(const QString& folder, SessionLock* lock)
{
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        if (entryName.match(name).hasMatch() || leftoverName.match(name).hasMatch() ||
            NVKGlobal::isTemporaryRecordName(name))
            QFile::remove(folder + QLatin1Char('/') + name);
    lock->remove();
}

QString RecoveryStore::moveAside(const QString& path, QString* error) const
{
    const QString folder = damagedFolder();
    if (folderState(folder) == FolderState::Foreign || !NVKGlobal::makePrivateFolder(folder)) {
        *error = QStringLiteral("cannot make the folder ") + folder;
        return QString();
    }
    const QFileInfo entry(path);
    // Named after its session, never over another kept one.
    const QString base = folder + QLatin1Char('/') + entry.dir().dirName() + QLatin1Char('-') + entry.fileName();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const QString target = attempt == 1 ? base : base + QLatin1Char('-') + QString::number(attempt);
        if (folderState(target) != FolderState::Missing)
            continue;
        if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) == 0)
            return target;
        *error = qt_error_string(errno);
        return QString();
    }
    *error = QStringLiteral("too many damaged entries of that name in ") + folder;
    return QString();
}

QList<RecoveryStore::AbandonedSession> RecoveryStore::takeAbandoned(QStringList* problems, QStringList* keptAside,
                                                                    QStringList* leftovers) const
{
    QList<AbandonedSession> sessions;
    if (folderState(root) != FolderState::Own) {
        // A link to another folder, or someone else's: its files are not ours to read or delete.
        if (folderState(root) == FolderState::Foreign && problems)
            problems->append(root + QStringLiteral(": not a real folder of the user's own, left alone"));
        return sessions;
    }
    const QFileInfoList folders =
        QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Time | QDir::Reversed);
    for (const QFileInfo& info : folders) {
        const QString folder = info.absoluteFilePath();
        if (folder == QFileInfo(ownFolder).absoluteFilePath() || !sessionName.match(info.fileName()).hasMatch() ||
            folderState(folder) != FolderState::Own)
            continue;
        auto lock = std::make_shared<SessionLock>();
        const QString lockPath = folder + QLatin1Char('/') + lockName;
        QStringList entryFiles = QDir(folder).entryList({QLatin1Char('*') + entrySuffix}, QDir::Files | QDir::System);
        entryFiles.removeIf([](const QString& name) { return !entryName.match(name).hasMatch(); });
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::System);
        const bool recordsTemporaries = std::any_of(files.cbegin(), files.cend(), NVKGlobal::isTemporaryRecordName);
        bool taken = false;
        if (QFileInfo::exists(lockPath)) {
            taken = lock->takeStale(lockPath);
        } else if (entryFiles.isEmpty() && !recordsTemporaries) {
            // Being made or deleted by another program, or left empty by a crash: removing it
            // empty is harmless, since its maker tries again.
            QDir().rmdir(folder);
        } else {
            // Entries (or records) without a lock: a lock of our own keeps others from taking them too.
            taken = lock->create(lockPath);
        }
        if (!taken)
            continue;
        QStringList removed;
        QStringList leftAlone;
        NVKGlobal::removeRecordedTemporaries(folder, &removed, &leftAlone);
        if (leftovers) {
            for (const QString& path : std::as_const(removed))
                leftovers->append(QStringLiteral("removed ") + path);
            for (const QString& path : std::as_const(leftAlone))
                leftovers->append(QStringLiteral("left alone ") + path);
        }
        AbandonedSession session{folder, lock, {}};
        for (const QString& name : std::as_const(entryFiles)) {
            const QString path = folder + QLatin1Char('/') + name;
            QString error;
            if (std::optional<RecoveryEntry> entry = RecoveryEntry::readFile(path, &error)) {
                session.entries.append(*entry);
                continue;
            }
            // Kept for the user to look at, out of the way of the next starts.
            QString why;
            const QString keptAt = moveAside(path, &why);
            if (!keptAt.isEmpty() && keptAside)
                keptAside->append(keptAt);
            if (problems)
                problems->append(path + QStringLiteral(": ") + error +
                                 (keptAt.isEmpty() ? QStringLiteral("; could not be moved aside: ") + why
                                                   : QStringLiteral("; kept as ") + keptAt));
        }
        std::stable_sort(session.entries.begin(), session.entries.end(),
                         [](const RecoveryEntry& a, const RecoveryEntry& b) { return a.order < b.order; });
        sessions.append(session);
    }
    return sessions;
}

void RecoveryStore::discard(AbandonedSession& session) const
{
    if (!session.lock || !session.lock->isHeld())
        return;
    removeStoreFiles(session.folder, session.lock.get());
    QDir().rmdir(session.folder);
    session.entries.clear();
    removeFolderIfEmpty();
}

void RecoveryStore::removeFolderIfEmpty() const
{
    QDir().rmdir(root); // fails, as it should, while anything is left in it
}
