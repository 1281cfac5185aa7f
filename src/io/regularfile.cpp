#include "io/regularfile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NVKGlobal {

FileOpening openRegularFile(const QString& path, QFile* source)
{
    const QByteArray name = QFile::encodeName(path);
    int descriptor = -1;
    do
        descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        // A socket cannot be opened at all: it is still not a file to read.
        struct stat named {};
        const bool special = errno == ENXIO && ::stat(name.constData(), &named) == 0 && !S_ISREG(named.st_mode);
        return special ? FileOpening::NotRegular : FileOpening::Failed;
    }
    struct stat opened {};
    const bool examined = ::fstat(descriptor, &opened) == 0;
    if (!examined || !S_ISREG(opened.st_mode)) {
        ::close(descriptor);
        return examined ? FileOpening::NotRegular : FileOpening::Failed;
    }
    // Reading a regular file never waits; the flag only mattered for opening.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        !source->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return FileOpening::Failed;
    }
    return FileOpening::Opened;
}

} // namespace NVKGlobal
