#include "io/filemetadata.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cerrno>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// A file system without extended attributes has none to lose.
bool unsupported(int errorNumber)
{
    return errorNumber == ENOTSUP || errorNumber == ENOSYS;
}

// Calls fill(buffer, size) with a buffer large enough for what it reports, as the *xattr functions
// want: asked with size 0 they give the size needed, which may grow before the second call.
template <typename Fill> bool readSized(Fill fill, QByteArray* out)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t needed = fill(nullptr, 0);
        if (needed < 0)
            return false;
        out->resize(needed);
        const ssize_t got = fill(out->data(), size_t(needed));
        if (got >= 0) {
            out->resize(got);
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    errno = ERANGE;
    return false;
}

QList<QByteArray> names(const QByteArray& list)
{
    QList<QByteArray> result = list.split('\0');
    result.removeAll(QByteArray());
    return result;
}

} // namespace

namespace NVKGlobal {

bool carryMetadata(const QString& original, const struct stat& originalInfo, int descriptor, QString* why)
{
    const QByteArray path = QFile::encodeName(original);
    const auto fail = [why](const QString& what) {
        *why = what + QStringLiteral(": ") + qt_error_string(errno);
        return false;
    };

    // First the owner: a change of owner takes the set-user-ID bit and file capabilities away.
    if (::fchown(descriptor, originalInfo.st_uid, originalInfo.st_gid) != 0)
        return fail(QStringLiteral("owner %1, group %2").arg(originalInfo.st_uid).arg(originalInfo.st_gid));

    QByteArray list;
    if (!readSized([&](char* buffer, size_t size) { return ::listxattr(path.constData(), buffer, size); }, &list) &&
        !unsupported(errno))
        return fail(QStringLiteral("the list of extended attributes"));
    const QList<QByteArray> wanted = names(list);
    for (const QByteArray& name : wanted) {
        QByteArray value;
        if (!readSized(
                [&](char* buffer, size_t size) { return ::getxattr(path.constData(), name.constData(), buffer, size); },
                &value))
            return fail(QStringLiteral("reading the attribute ") + QString::fromUtf8(name));
        QByteArray present;
        const bool same =
            readSized(
                [&](char* buffer, size_t size) { return ::fgetxattr(descriptor, name.constData(), buffer, size); },
                &present) &&
            present == value;
        if (!same && ::fsetxattr(descriptor, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return fail(QStringLiteral("the attribute ") + QString::fromUtf8(name));
    }
    QByteArray own;
    if (!readSized([&](char* buffer, size_t size) { return ::flistxattr(descriptor, buffer, size); }, &own) &&
        !unsupported(errno))
        return fail(QStringLiteral("the new file's extended attributes"));
    for (const QByteArray& name : names(own)) {
        if (!wanted.contains(name) && ::fremovexattr(descriptor, name.constData()) != 0)
            return fail(QStringLiteral("removing the inherited attribute ") + QString::fromUtf8(name));
    }

    // Last the mode: an ACL set above rewrote the permission bits, and may have cleared set-group-ID.
    if (::fchmod(descriptor, originalInfo.st_mode & 07777) != 0)
        return fail(QStringLiteral("mode %1").arg(originalInfo.st_mode & 07777, 4, 8, QLatin1Char('0')));
    struct stat carried {};
    if (::fstat(descriptor, &carried) != 0)
        return fail(QStringLiteral("the new file's state"));
    if (carried.st_uid != originalInfo.st_uid || carried.st_gid != originalInfo.st_gid ||
        (carried.st_mode & 07777) != (originalInfo.st_mode & 07777)) {
        errno = EPERM;
        return fail(QStringLiteral("owner, group and mode as a whole"));
    }
    return true;
}

} // namespace NVKGlobal
