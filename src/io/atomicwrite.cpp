#include "io/atomicwrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Writes bytes over the regular file at path, which stays the same file: its other names (hard
// links), owner and permissions are kept. Not atomic; only an error after the room was reserved
// (a failing device) can leave the file part old, part new.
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
    if (!S_ISREG(info.st_mode))
        return fail(EISDIR);
    if (const int reserved = reserve(descriptor, bytes.size(), info.st_size); reserved != 0)
        return fail(reserved);
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t count =
            ::pwrite(descriptor, bytes.constData() + written, size_t(bytes.size() - written), written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return fail(count < 0 ? errno : EIO);
        written += count;
    }
    if (::ftruncate(descriptor, bytes.size()) != 0 || ::fsync(descriptor) != 0)
        return fail(errno);
    if (::close(descriptor) != 0)
        return failed(errno, error);
    return true;
}

bool hasOtherNames(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink > 1;
}

} // namespace

namespace NVKGlobal {

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    const QString target = resolveLinks(path);
    // A new file in its place would leave the other names with the old text.
    if (hasOtherNames(target))
        return writeInPlace(target, bytes, error);

    const QFileInfo existing(target);
    const bool keepPermissions = existing.exists();
    const QFile::Permissions permissions = existing.permissions();

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // In a folder the user may not create files in, an existing file they may write is written
        // in place: the only way to save it.
        if (existing.isFile())
            return writeInPlace(target, bytes, error);
        if (error)
            *error = file.errorString();
        return false;
    }
    // Unbuffered: a short write must reach QSaveFile itself, or commit() would not see it.
    const bool ok = file.write(bytes) == bytes.size() && file.commit();
    if (!ok) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (keepPermissions && QFile::permissions(target) != permissions)
        QFile::setPermissions(target, permissions);
    return true;
}

} // namespace NVKGlobal
