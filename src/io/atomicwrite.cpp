#include "io/atomicwrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

} // namespace

namespace NVKGlobal {

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    const QString target = resolveLinks(path);
    const QFileInfo existing(target);
    const bool keepPermissions = existing.exists();
    const QFile::Permissions permissions = existing.permissions();

    QSaveFile file(target);
    // In a folder the user may not create files in, an existing file they may write is written
    // in place: not atomic, but the only way to save it; a failed write is still reported.
    file.setDirectWriteFallback(true);
    // Unbuffered: a short write must reach QSaveFile itself, or commit() would not see it.
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (ok)
        ok = file.write(bytes) == bytes.size();
    if (ok)
        ok = file.commit();
    else
        file.cancelWriting();
    if (!ok) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (keepPermissions && QFile::permissions(target) != permissions)
        QFile::setPermissions(target, permissions);
    return true;
}

} // namespace NVKGlobal
