#include "recovery/sessionlock.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Without flock() (some network file systems) the process id is all there is to go by.
bool processRuns(qint64 pid)
{
    return pid > 0 && pid != qint64(::getpid()) && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

} // namespace

SessionLock::~SessionLock()
{
    release();
}

bool SessionLock::create(const QString& path)
{
    release();
    const int openFd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (openFd < 0)
        return false;
    // Another program may have found the new file before our lock and taken it as stale.
    if (::flock(openFd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(openFd);
        return false;
    }
    return hold(openFd, path);
}

bool SessionLock::takeStale(const QString& path)
{
    release();
    const qint64 pid = ownerPid(path);
    const int openFd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (openFd < 0)
        return false;
    if (::flock(openFd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || processRuns(pid))) {
        ::close(openFd);
        return false;
    }
    return hold(openFd, path);
}

bool SessionLock::hold(int openFd, const QString& path)
{
    // Private whatever the umask took away, and whatever an older version left on a stale one.
    ::fchmod(openFd, 0600);
    // Another program may have deleted the stale file between our open and our lock: the lock then
    // holds a file that no longer has this name. Only a regular file is written to.
    struct stat held {};
    struct stat named {};
    if (::fstat(openFd, &held) != 0 || !S_ISREG(held.st_mode) ||
        ::stat(QFile::encodeName(path).constData(), &named) != 0 || held.st_dev != named.st_dev ||
        held.st_ino != named.st_ino) {
        ::close(openFd);
        return false;
    }
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(openFd, 0) != 0 || ::pwrite(openFd, pid.constData(), size_t(pid.size()), 0) != pid.size()) {
        ::close(openFd);
        return false;
    }
    fd = openFd;
    lockPath = path;
    return true;
}

void SessionLock::remove()
{
    if (fd < 0)
        return;
    // Unlinked while still held: whoever opens the name from now on finds nothing to take.
    ::unlink(QFile::encodeName(lockPath).constData());
    release();
}

void SessionLock::release()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    lockPath.clear();
}

qint64 SessionLock::ownerPid(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readLine(32).trimmed().toLongLong();
}
