#include "settings/settingsfile.h"

#include "io/atomicwrite.h"
#include "io/paths.h"
#include "settings/errorlog.h"

#include <QDateTime>

namespace NVKGlobal {

bool writeSettingsFile(const QString& path, const QByteArray& bytes)
{
    QString error;
    if (writeFileAtomically(path, bytes, &error))
        return true;
    const QString name = getFileName(path);
    // Named apart from the entries written while reading the same file, which may share the second.
    logError(name + QStringLiteral(": not saved: ") + error, QDateTime::currentDateTime().toString(Qt::ISODate) +
                                                                 QLatin1Char(' ') + name +
                                                                 QStringLiteral(" not saved"));
    return false;
}

SmallFileRead readSettingsFile(const QString& path, QByteArray* text, QString* why)
{
    QString reason;
    const SmallFileRead result = readSmallFile(path, settingsFileLimit, text, &reason);
    if (why)
        *why = reason;
    if (result == SmallFileRead::NotRegular || result == SmallFileRead::TooLarge) {
        const QString name = getFileName(path);
        logError(name + QStringLiteral(": not read, ") + reason + QStringLiteral("; the defaults are used"),
                 QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + name +
                     QStringLiteral(" not read"));
    }
    // What a text-mode device gives: every carriage return dropped.
    text->replace('\r', QByteArray());
    return result;
}

} // namespace NVKGlobal
