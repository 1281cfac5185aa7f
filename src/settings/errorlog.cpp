#include "settings/errorlog.h"

#include "io/paths.h"

#include <QFile>
#include <QTextStream>

namespace NVKGlobal {

bool logError(const QString& message, const QString& name)
{
    // A log may name the user's files or quote their text: the folder and its files are theirs alone.
    const QString dir = errorLogFolder();
    makePrivateFolder(dir);

    const QString path = dir + name + QStringLiteral(".log");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text, QFile::ReadOwner | QFile::WriteOwner))
        return false;
    makeFilePrivate(path);
    QTextStream out(&file);
    out << message;
    out.flush();
    return out.status() == QTextStream::Ok;
}

} // namespace NVKGlobal
