#include "recovery/recoverystore.h"

#include "io/atomicwrite.h"
#include "io/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

namespace {

const QString lockName = QStringLiteral("lock");
const QString entrySuffix = QStringLiteral(".entry");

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
    QFileInfo folder(root);
    while (!folder.exists() && !folder.isRoot())
        folder.setFile(folder.path());
    return folder.isDir() && folder.isWritable() && folder.isExecutable();
}

QString RecoveryStore::entryPath(int id) const
{
    return ownFolder + QLatin1Char('/') + QString::number(id) + entrySuffix;
}

bool RecoveryStore::writeEntry(int id, const RecoveryEntry& entry, QString* error)
{
    if (!ensureSession(error))
        return false;
    const QString path = entryPath(id);
    if (!NVKGlobal::writeFileAtomically(path, entry.toBytes(), error))
        return false;
    // A new file gets what the umask leaves; a replaced one keeps this.
    NVKGlobal::makeFilePrivate(path);
    return true;
}

void RecoveryStore::removeEntry(int id)
{
    if (ownLock.isHeld())
        QFile::remove(entryPath(id));
}

void RecoveryStore::removeSession()
{
    if (!ownLock.isHeld())
        return;
    const QStringList entries = QDir(ownFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : entries)
        if (name != lockName)
            QFile::remove(ownFolder + QLatin1Char('/') + name);
    // The lock goes last: until then nobody takes the folder for an abandoned one.
    ownLock.remove();
    QDir().rmdir(ownFolder);
    removeFolderIfEmpty();
}

QList<RecoveryStore::AbandonedSession> RecoveryStore::takeAbandoned(QStringList* problems) const
{
    QList<AbandonedSession> sessions;
    const QFileInfoList folders =
        QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Time | QDir::Reversed);
    for (const QFileInfo& info : folders) {
        const QString folder = info.absoluteFilePath();
        if (folder == QFileInfo(ownFolder).absoluteFilePath())
            continue;
        auto lock = std::make_shared<SessionLock>();
        const QString lockPath = folder + QLatin1Char('/') + lockName;
        const QStringList entryFilter{QLatin1Char('*') + entrySuffix};
        bool taken = false;
        if (QFileInfo::exists(lockPath)) {
            taken = lock->takeStale(lockPath);
        } else if (QDir(folder).entryList(entryFilter, QDir::Files).isEmpty()) {
            // Being made or deleted by another program, or left empty by a crash: removing it
            // empty is harmless, since its maker tries again.
            QDir().rmdir(folder);
        } else {
            // Entries without a lock: a lock of our own keeps others from taking them too.
            taken = lock->create(lockPath);
        }
        if (!taken)
            continue;
        AbandonedSession session{folder, lock, {}};
        const QFileInfoList files = QDir(folder).entryInfoList(entryFilter, QDir::Files);
        for (const QFileInfo& file : files) {
            QFile source(file.absoluteFilePath());
            QString error;
            std::optional<RecoveryEntry> entry;
            if (source.open(QIODevice::ReadOnly))
                entry = RecoveryEntry::fromBytes(source.readAll(), &error);
            else
                error = source.errorString();
            if (entry)
                session.entries.append(*entry);
            else if (problems)
                problems->append(file.absoluteFilePath() + QStringLiteral(": ") + error);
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
    const QStringList files = QDir(session.folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : files)
        if (name != lockName)
            QFile::remove(session.folder + QLatin1Char('/') + name);
    session.lock->remove();
    QDir().rmdir(session.folder);
    session.entries.clear();
    removeFolderIfEmpty();
}

void RecoveryStore::removeFolderIfEmpty() const
{
    QDir().rmdir(root); // fails, as it should, while anything is left in it
}
