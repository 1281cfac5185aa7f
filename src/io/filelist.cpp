/*
 * Splits a list's bytes into numbered non-empty lines, which fileListPaths and readFileList build
 * on; readFileList keeps lines passing isUsablePath and resolves them against the list's folder,
 * and fileListBytes writes paths back one a line in UTF-8.
 */
#include "io/filelist.h"

#include "io/paths.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTextStream>

namespace NVKGlobal {

bool isFileList(const QString& path)
{
    return path.endsWith(QStringLiteral(".nvkfl"), Qt::CaseInsensitive);
}

QStringList readFileList(const QByteArray& bytes, const QString& folder, QList<int>* refusedLines)
{
    QStringList paths;
    for (const auto& [number, path] : numberedFileListPaths(bytes)) {
        if (isUsablePath(path))
            paths.append(absolutePath(path, folder));
        else
            refusedLines->append(number);
    }
    return paths;
}

QStringList fileListPaths(const QByteArray& bytes)
{
    QStringList paths;
    for (const auto& line : numberedFileListPaths(bytes))
        paths.append(line.second);
    return paths;
}

QList<std::pair<int, QString>> numberedFileListPaths(const QByteArray& bytes)
{
    // QBuffer needs a modifiable array, hence the copy; Text mode turns each \r\n into \n before
    // the split.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    const QStringList lines = QTextStream(&buffer).readAll().split(QLatin1Char('\n'));
    QList<std::pair<int, QString>> numbered;
    // Empty lines are skipped but still counted, so numbers match the file: "a\r\n\r\nb" gives (1,
    // a) and (3, b).
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!lines.at(i).isEmpty())
            numbered.append({int(i + 1), lines.at(i)});
    return numbered;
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
    // canonicalFilePath is empty for a path that does not exist, so the absolute spelling is used
    // then.
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace NVKGlobal
