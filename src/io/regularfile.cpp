/*
 * Opens a named file for reading only when the opened descriptor is a regular file, and reads
 * small files whole on top of that. openRegularFile opens without blocking, checks the type with
 * fstat on the descriptor itself, clears the non-blocking flag and hands the descriptor to the
 * QFile, which closes it from then on. readSmallFile turns each outcome into its own result and
 * message, using errno as the failed opening left it.
 */
#include "io/regularfile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NVKGlobal {

FileOpening openRegularFile(const QString& path, QFile* source)
{
    // A NUL would end the name early: another file than the one named.
    if (path.contains(QChar(0))) {
        errno = EINVAL;
        return FileOpening::Failed;
    }
    const QByteArray name = QFile::encodeName(path);
    int descriptor = -1;
    do
        descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        // A socket cannot be opened at all: it is still not a file to read.
        struct stat named {};
        // Opening a socket fails with ENXIO; a stat by name then tells a non-regular file from a
        // real failure.
        const bool special = errno == ENXIO && ::stat(name.constData(), &named) == 0 && !S_ISREG(named.st_mode);
        return special ? FileOpening::NotRegular : FileOpening::Failed;
    }
    struct stat opened {};
    const bool examined = ::fstat(descriptor, &opened) == 0;
    if (!examined || !S_ISREG(opened.st_mode)) {
        ::close(descriptor);
        // A folder, FIFO or device that did open is closed unread; only a failed fstat counts as
        // Failed.
        return examined ? FileOpening::NotRegular : FileOpening::Failed;
    }
    // Reading a regular file never waits; the flag only mattered for opening.
    const int flags = ::fcntl(descriptor, F_GETFL);
    // On any failure here the QFile has not taken the descriptor, so it is closed by hand.
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        !source->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return FileOpening::Failed;
    }
    return FileOpening::Opened;
}

SmallFileRead readSmallFile(const QString& path, qint64 limit, QByteArray* bytes, QString* why)
{
    const auto explain = [why](SmallFileRead result, const QString& text) {
        if (why)
            *why = text;
        return result;
    };
    bytes->clear();
    QFile source;
    switch (openRegularFile(path, &source)) {
    case FileOpening::Opened:
        break;
    case FileOpening::NotRegular:
        return explain(SmallFileRead::NotRegular, QStringLiteral("not a regular file"));
    case FileOpening::Declined:
    case FileOpening::Failed:
        // Checked again so the log names the NUL rather than the text of EINVAL.
        if (path.contains(QChar(0)))
            return explain(SmallFileRead::Failed, QStringLiteral("the name holds a NUL character"));
        if (errno == ENOENT)
            return explain(SmallFileRead::Missing, qt_error_string(ENOENT));
        return explain(SmallFileRead::Failed, qt_error_string(errno));
    }
    const auto tooLarge = [&] {
        bytes->clear();
        return explain(SmallFileRead::TooLarge, QStringLiteral("larger than %1 bytes").arg(limit));
    };
    // The size comes from the open descriptor, so an oversized file is refused before any byte is
    // read.
    if (source.size() > limit)
        return tooLarge();
    // One byte more than allowed tells a file that grew meanwhile.
    *bytes = source.read(limit + 1);
    if (source.error() != QFileDevice::NoError) {
        bytes->clear();
        return explain(SmallFileRead::Failed, source.errorString());
    }
    // With limit 1048576, a file that grew to 1048577 bytes since the size check yields 1048577
    // bytes here and is refused.
    if (bytes->size() > limit)
        return tooLarge();
    return SmallFileRead::Read;
}

} // namespace NVKGlobal
