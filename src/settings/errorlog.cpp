#include "settings/errorlog.h"

#include "io/paths.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace NVKGlobal {

bool logError(const QString& message, const QString& name)
{
    const QString dir = NVKGlobal::programPath(QStringLiteral("/error logs/"));
    QDir().mkdir(dir);

    QFile file(dir + name + QStringLiteral(".log"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << message;
    out.flush();
    return out.status() == QTextStream::Ok;
}

} // namespace NVKGlobal
