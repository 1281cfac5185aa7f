#include "io/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

QString getFileName(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString getFileName(const QFile* file)
{
    if (!file)
        return QCoreApplication::translate("QObject", "New document");
    return getFileName(file->fileName());
}

namespace NVKGlobal {

QString absolutePath(const QString& path, const QString& base)
{
    if (path.isEmpty())
        return path;
    const QDir folder = base.isEmpty() ? QDir::current() : QDir(base);
    return QDir::cleanPath(folder.absoluteFilePath(path));
}

QString programPath(const QString& path)
{
    return QCoreApplication::applicationDirPath() + path;
}

QString resourcePath(const QString& relative)
{
    return programPath(QStringLiteral("/resources/") + relative);
}

} // namespace NVKGlobal
