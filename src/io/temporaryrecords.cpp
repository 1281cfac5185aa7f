/*
 * Keeps, for each temporary file a save is about to make, a small record file naming it, so that a
 * later start can delete what a killed program left. An owner registers, under a mutex, a function
 * that picks the record folder for each target. TemporaryRecord::note creates "<n>.temporary" and
 * writes the temporary's path into it, a later note rewrites that same record, and the destructor
 * unlinks it. removeRecordedTemporaries reads each record in a folder and deletes the named file
 * only when removeLeftover finds it still a single-named regular file of the user's, named as a
 * temporary; the record is deleted either way.
 */
#include "io/temporaryrecords.h"

#include "io/atomicwrite.h"
#include "io/regularfile.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QMutex recordsMutex; // the folder's owner and function, set on one thread and used on any
const void* recordsOwner = nullptr;
std::function<QString(const QString&)> recordFolderFor;
// Shared by every record in the process; atomic, so notes on different threads get distinct names.
std::atomic<quint64> nextRecord{1};

// Only names of this form are treated as records; other files in the folder are skipped.
const QRegularExpression recordName(QStringLiteral("^[0-9]+\\.temporary$"));

// write may take only part of the bytes, so it loops; EINTR is retried, while an error or a zero
// count fails.
bool writeAll(int descriptor, const QByteArray& bytes)
{
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t count = ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

// Deletes the temporary file at path if it is still one the writer left; otherwise why it was left
// alone. Empty when it was deleted or is gone.
QString removeLeftover(const QByteArray& path, bool* removed)
{
    *removed = false;
    const QString name = QFile::decodeName(path);
    // The path comes from a record's bytes and is passed to C calls, where a NUL would cut it
    // short.
    if (!path.startsWith('/') || path.contains('\0') || !NVKGlobal::isTemporaryFileName(name))
        return QStringLiteral("not named as a temporary file");
    const qsizetype slash = path.lastIndexOf('/');
    // "/notes.txt.Ab3dE9" gives the folder "/" and the base "notes.txt.Ab3dE9"; "/home/u/a.X"
    // gives "/home/u" and "a.X".
    const QByteArray folder = slash == 0 ? QByteArray("/") : path.left(slash);
    const QByteArray base = path.mid(slash + 1);
    // Examined and deleted through the same folder, without following a link in its place.
    const int directory = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that is gone or no longer a folder means the file is gone too: no reason to report.
    if (directory < 0)
        return errno == ENOENT || errno == ENOTDIR ? QString() : qt_error_string(errno);
    QString why;
    struct stat info {};
    // Without following links, a symbolic link in the file's place is not a regular file and is
    // left alone, as is a file with another hard link.
    if (::fstatat(directory, base.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        why = errno == ENOENT ? QString() : qt_error_string(errno);
    else if (!S_ISREG(info.st_mode))
        why = QStringLiteral("not a regular file");
    else if (info.st_uid != ::geteuid())
        why = QStringLiteral("another user's file");
    else if (info.st_nlink != 1)
        why = QStringLiteral("the file has other names");
    else if (::unlinkat(directory, base.constData(), 0) == 0)
        *removed = true;
    else
        why = qt_error_string(errno);
    ::close(directory);
    return why;
}

} // namespace

namespace NVKGlobal {

void setTemporaryRecordFolder(const void* owner, std::function<QString(const QString& target)> folderFor)
{
    QMutexLocker locker(&recordsMutex);
    recordsOwner = owner;
    recordFolderFor = std::move(folderFor);
}

void clearTemporaryRecordFolder(const void* owner)
{
    QMutexLocker locker(&recordsMutex);
    // Only the owner that set the folder may clear it, so an older owner's clear cannot undo a
    // newer setting.
    if (recordsOwner != owner)
        return;
    recordsOwner = nullptr;
    recordFolderFor = nullptr;
}

TemporaryRecord::~TemporaryRecord()
{
    if (!recordPath.isEmpty())
        ::unlink(recordPath.constData());
}

void TemporaryRecord::note(const QString& target, const QByteArray& temporary)
{
    // Later calls truncate and rewrite the existing record; O_NOFOLLOW refuses a link put in its
    // place.
    int flags = O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;
    if (recordPath.isEmpty()) {
        QString folder;
        {
            QMutexLocker locker(&recordsMutex);
            // Called under the mutex so the function cannot be replaced or cleared while it runs.
            if (recordFolderFor)
                folder = recordFolderFor(target);
        }
        if (folder.isEmpty())
            return;
        recordPath =
            QFile::encodeName(folder + QLatin1Char('/') + QString::number(nextRecord++) + QStringLiteral(".temporary"));
        // O_EXCL refuses to overwrite an existing record, which then leaves this temporary
        // unrecorded.
        flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    }
    const int descriptor = ::open(recordPath.constData(), flags, 0600);
    // Clearing the path keeps the destructor from unlinking a file this record does not own.
    if (descriptor < 0) {
        recordPath.clear();
        return;
    }
    const bool written = writeAll(descriptor, temporary);
    // A failed close counts as a failed write: a partial record is removed.
    if (::close(descriptor) != 0 || !written) {
        ::unlink(recordPath.constData());
        recordPath.clear();
    }
}

bool isTemporaryRecordName(const QString& name)
{
    return recordName.match(name).hasMatch();
}

void removeRecordedTemporaries(const QString& folder, QStringList* removed, QStringList* leftAlone)
{
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!isTemporaryRecordName(name))
            continue;
        const QString record = folder + QLatin1Char('/') + name;
        QByteArray path;
        // A record that cannot be read (missing, over PATH_MAX bytes) names nothing to delete, but
        // is still removed below.
        if (readSmallFile(record, PATH_MAX, &path) == SmallFileRead::Read) {
            bool deleted = false;
            const QString why = removeLeftover(path, &deleted);
            if (deleted)
                removed->append(QFile::decodeName(path));
            else if (!why.isEmpty())
                leftAlone->append(QFile::decodeName(path) + QStringLiteral(": ") + why);
        }
        // Every record is removed once handled, so a later start does not handle it again.
        QFile::remove(record);
    }
}

} // namespace NVKGlobal
