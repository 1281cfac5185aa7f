#include "io/atomicwrite.h"

#include "io/filemetadata.h"
#include "io/temporaryrecords.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Which way each save went and why: QT_LOGGING_RULES="nvk.saving.debug=true" shows it.
Q_LOGGING_CATEGORY(lcSaving, "nvk.saving", QtInfoMsg)

namespace {

// A symbolic link is replaced by nothing: its final target is what gets written.
QString resolveLinks(const QString& path)
{
    QString target = path;
    for (int depth = 0; depth < 40; ++depth) {
        const QFileInfo info(target);
        if (!info.isSymLink())
            break;
        target = info.symLinkTarget();
    }
    return target;
}

bool failed(int errorNumber, QString* error)
{
    if (error)
        *error = qt_error_string(errorNumber);
    return false;
}

// Why a name that is no regular file was not written to, for the user.
QString notAFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return QCoreApplication::translate("NVKGlobal", "This is a folder, not a file: nothing was written to it.");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("NVKGlobal", "This is a device, not a file: nothing was written to it.");
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("NVKGlobal",
                                           "This is a named pipe (FIFO), not a file: nothing was written to it.");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("NVKGlobal", "This is a socket, not a file: nothing was written to it.");
    return qt_error_string(ELOOP); // a link still: too many of them in a row
}

bool refused(const QString& target, mode_t mode, QString* error)
{
    qCDebug(lcSaving) << "refused, not a regular file:" << target;
    if (error)
        *error = notAFile(mode);
    return false;
}

// Room for size bytes in the open file, taken before anything in it changes: a full disk or the
// file-size limit (which bars writing past it even over old bytes) then fails the write while the
// old text is still whole.
int reserve(int descriptor, off_t size, off_t current)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && rlim_t(size) > limit.rlim_cur)
        return EFBIG;
    return size > current ? ::posix_fallocate(descriptor, 0, size) : 0;
}

// 0, or the error that stopped writing bytes from the start of the file.
int writeAll(int descriptor, const QByteArray& bytes)
{
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t count =
            ::pwrite(descriptor, bytes.constData() + written, size_t(bytes.size() - written), written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return count < 0 ? errno : EIO;
        written += count;
    }
    return 0;
}

// Writes bytes over the regular file at path, which stays the same file: its other names (hard
// links), owner, group, permissions and attributes are kept. Not atomic; only an error after the
// room was reserved (a failing device) can leave the file part old, part new.
bool writeInPlace(const QString& path, const QByteArray& bytes, QString* error)
{
    // Without waiting: a FIFO put in the file's place would block the opening for ever.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return failed(errno, error);
    const auto fail = [descriptor, error](int errorNumber) {
        ::close(descriptor);
        return failed(errorNumber, error);
    };
    struct stat info {};
    if (::fstat(descriptor, &info) != 0)
        return fail(errno);
    // Checked by name before, but something else may have taken the name since.
    if (!S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return refused(path, info.st_mode, error);
    }
    if (const int reserved = reserve(descriptor, bytes.size(), info.st_size); reserved != 0)
        return fail(reserved);
    if (const int written = writeAll(descriptor, bytes); written != 0)
        return fail(written);
    if (::ftruncate(descriptor, bytes.size()) != 0 || ::fsync(descriptor) != 0)
        return fail(errno);
    if (::close(descriptor) != 0)
        return failed(errno, error);
    return true;
}

enum class Replacement {
    Done,
    Failed,      // the old file, if any, is untouched; error says why
    NotPossible, // a new file could not take the old one's place without losing something; why says what
};

// The suffix of a temporary file: a dot and this many of these.
constexpr int temporarySuffixLetters = 6;
const char temporaryLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// A new file beside target, open for writing; -1 with errno set when the folder allows none.
// Private until filled: an existing file's rights are given to it once it holds the text. Its
// name is in record before it exists, so that a save killed meanwhile leaves it known.
int createBeside(const QString& target, bool replacing, QByteArray* name, NVKGlobal::TemporaryRecord* record)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray suffix(1 + temporarySuffixLetters, '.');
        for (int i = 1; i < suffix.size(); ++i)
            suffix[i] = temporaryLetters[QRandomGenerator::global()->bounded(int(sizeof temporaryLetters) - 1)];
        *name = QFile::encodeName(target) + suffix;
        record->note(target, *name);
        // A new document gets the rights any new file gets there (umask, the folder's default ACL).
        const int descriptor =
            ::open(name->constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, replacing ? 0600 : 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

Replacement failure(int errorNumber, QString* error)
{
    failed(errorNumber, error);
    return Replacement::Failed;
}

// Writes bytes into a new file beside target and renames it over target. existing is target's
// state when there is a file to replace, which the new one must match in every right first.
Replacement replaceWithNewFile(const QString& target, const struct stat* existing, const QByteArray& bytes,
                               QString* error, QString* why)
{
    QByteArray name;
    NVKGlobal::TemporaryRecord record; // gone with the temporary file, on every way out
    const int descriptor = createBeside(target, existing != nullptr, &name, &record);
    if (descriptor < 0) {
        const int errorNumber = errno;
        // A folder the user may not create files in: an existing file they may write is written in place.
        if (!existing || (errorNumber != EACCES && errorNumber != EPERM && errorNumber != ENAMETOOLONG))
            return failure(errorNumber, error);
        *why = QStringLiteral("no new file can be made in the folder: ") + qt_error_string(errorNumber);
        return Replacement::NotPossible;
    }
    const auto discard = [&](int errorNumber) {
        ::close(descriptor);
        ::unlink(name.constData());
        return failure(errorNumber, error);
    };
    const auto giveUp = [&](const QString& reason) {
        ::close(descriptor);
        ::unlink(name.constData());
        *why = QStringLiteral("the new file cannot carry the old one's ") + reason;
        return Replacement::NotPossible;
    };
    if (QString reason; existing && !NVKGlobal::carryMetadata(target, *existing, descriptor, &reason))
        return giveUp(reason);
    if (const int reserved = reserve(descriptor, bytes.size(), 0); reserved != 0)
        return discard(reserved);
    if (const int written = writeAll(descriptor, bytes); written != 0)
        return discard(written);
    // Writing may have taken a set-user-ID or set-group-ID bit away again.
    struct stat filled {};
    if (existing && ::fstat(descriptor, &filled) == 0 && filled.st_mode != existing->st_mode &&
        ::fchmod(descriptor, existing->st_mode & 07777) != 0)
        return giveUp(QStringLiteral("mode after writing: ") + qt_error_string(errno));
    if (::fsync(descriptor) != 0)
        return discard(errno);
    if (::close(descriptor) != 0) {
        const int errorNumber = errno;
        ::unlink(name.constData());
        return failure(errorNumber, error);
    }
    if (::rename(name.constData(), QFile::encodeName(target).constData()) != 0) {
        const int errorNumber = errno;
        ::unlink(name.constData());
        // A sticky folder keeps others' files from being replaced; writing them may still be allowed.
        if (!existing || (errorNumber != EPERM && errorNumber != EACCES))
            return failure(errorNumber, error);
        *why = QStringLiteral("the folder forbids replacing the file: ") + qt_error_string(errorNumber);
        return Replacement::NotPossible;
    }
    return Replacement::Done;
}

} // namespace

namespace NVKGlobal {

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    // A NUL would end the name early, and another file would be replaced.
    if (path.contains(QChar(0)))
        return failed(EINVAL, error);
    const QString target = resolveLinks(path);
    struct stat info {};
    const bool exists = ::lstat(QFile::encodeName(target).constData(), &info) == 0;
    if (!exists && errno != ENOENT)
        return failed(errno, error);
    if (exists && !S_ISREG(info.st_mode))
        return refused(target, info.st_mode, error);

    QString why;
    if (exists && info.st_nlink > 1) {
        why = QStringLiteral("it has other names (hard links), which a new file would leave with the old text");
    } else {
        switch (replaceWithNewFile(target, exists ? &info : nullptr, bytes, error, &why)) {
        case Replacement::Done:
            qCDebug(lcSaving) << "replaced atomically:" << target;
            return true;
        case Replacement::Failed:
            return false;
        case Replacement::NotPossible:
            break;
        }
    }
    qCDebug(lcSaving).noquote() << "written in place:" << target << "because" << why;
    return writeInPlace(target, bytes, error);
}

bool isTemporaryFileName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.size() - 1 - temporarySuffixLetters;
    if (dot < 1 || name.at(dot) != QLatin1Char('.'))
        return false;
    for (qsizetype i = dot + 1; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (c == 0 || c > 127 || !std::strchr(temporaryLetters, char(c)))
            return false;
    }
    return true;
}

bool createNewFile(const QString& path, QString* error, int* errorNumber)
{
    const auto fail = [&](int number) {
        if (errorNumber)
            *errorNumber = number;
        return failed(number, error);
    };
    if (path.isEmpty() || path.contains(QChar(0)))
        return fail(EINVAL);
    // Not following a link: a dangling one would create its target elsewhere.
    const int descriptor = ::open(QFile::encodeName(path).constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return fail(errno);
    if (::close(descriptor) != 0)
        return fail(errno);
    return true;
}

bool leadsToRegularFile(const QString& path, QString* why)
{
    const QString target = resolveLinks(path);
    struct stat info {};
    if (::lstat(QFile::encodeName(target).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return true;
    return refused(target, info.st_mode, why);
}

} // namespace NVKGlobal
