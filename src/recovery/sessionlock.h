#pragma once

#include <QString>

// An exclusive hold on a lock file for as long as the object lives. The file holds the process id
// of its holder; the hold itself is a flock(), which the kernel drops when the process ends in any
// way (a crash, SIGKILL), so a lock file that can be locked belongs to nobody: it is stale. Two
// holds in one process exclude each other too, as two programs would.
class SessionLock {
public:
    SessionLock() = default;
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

    // Creates the lock file at path and holds it; false when it exists already or cannot be made.
    bool create(const QString& path);
    // Holds an existing lock file whose holder is gone, and writes our process id into it; false
    // while its holder runs, or when there is no such file.
    bool takeStale(const QString& path);
    // Deletes the lock file, then lets it go.
    void remove();
    bool isHeld() const { return fd >= 0; }
    QString path() const { return lockPath; }

    // The process id written in a lock file; 0 when it holds none.
    static qint64 ownerPid(const QString& path);

private:
    bool hold(int openFd, const QString& path);
    void release();

    int fd = -1;
    QString lockPath;
};
