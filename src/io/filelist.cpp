#include "io/filelist.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace NVKGlobal {

bool isFileList(const QString& path)
{
    return path.endsWith(QStringLiteral(".nvkfl"), Qt::CaseInsensitive);
}

bool readFileList(const QString& path, QStringList* paths)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    *paths = QTextStream(&file).readAll().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return true;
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
