#include "settings/errorlog.h"

#include "io/atomicwrite.h"
#include "io/paths.h"

namespace NVKGlobal {

bool logError(const QString& message, const QString& name)
{
    // A log may name the user's files or quote their text: the folder and its files are theirs alone.
    const QString dir = errorLogFolder();
    makePrivateFolder(dir);

    const QString path = dir + name + QStringLiteral(".log");
    // Through the safe writer: a log named after a device or a FIFO leaves it alone.
    if (!NVKGlobal::writeFileAtomically(path, message.toUtf8()))
        return false;
    makeFilePrivate(path);
    return true;
}

} // namespace NVKGlobal
