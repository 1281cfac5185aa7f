#include "io/filelist.h"

#include "io/paths.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace NVKGlobal {

bool isFileList(const QString& path)
{
    return path.endsWith(QStringLiteral(".nvkfl"), Qt::CaseInsensitive);
}

bool readFileList(QIODevice* source, const QString& folder, QStringList* paths)
{
    const QByteArray bytes = source->readAll();
    const auto* file = qobject_cast<const QFileDevice*>(source);
    if (file && file->error() != QFileDevice::NoError)
        return false;
    paths->clear();
    for (const QString& path : fileListPaths(bytes))
        paths->append(absolutePath(path, folder));
    return true;
}

QStringList fileListPaths(const QByteArray& bytes)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    return QTextStream(&buffer).readAll().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray fileListBytes(const QStringList& paths)
{
    QString text;
    for (const QString& path : paths)
        text += path + QLatin1Char('\n');
    return text.toUtf8();
}

QString fileListIdentity(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace NVKGlobal
