#include "settings/errorlog.h"

#include "io/atomicwrite.h"
#include "io/paths.h"

#include <QDir>

namespace NVKGlobal {

bool logError(const QString& message, const QString& name)
{
    const QString dir = NVKGlobal::programPath(QStringLiteral("/error logs/"));
    QDir().mkdir(dir);

    // Through the safe writer: a log named after a device or a FIFO leaves it alone.
    return NVKGlobal::writeFileAtomically(dir + name + QStringLiteral(".log"), message.toUtf8());
}

} // namespace NVKGlobal
