/*
 * Reads and writes the program's small settings files and sends every failure to the error log
 * rather than to the user. writeSettingsFile replaces a file in one atomic step. readSettingsFile
 * reads a file under a size limit and strips carriage returns. readSettingsText builds on
 * readSettingsFile and refuses anything that is not UTF-8 text. logSettingsDamage files reports
 * under the current second and the file name.
 */
#include "settings/settingsfile.h"

#include "io/atomicwrite.h"
#include "io/paths.h"
#include "settings/errorlog.h"

#include <QDateTime>
#include <QStringDecoder>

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
    // Missing and Failed are not logged here: each caller decides, as readSettingsText logs Failed
    // and treats Missing as an empty file.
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

std::optional<QString> readSettingsText(const QString& path, bool* missing)
{
    *missing = false;
    QByteArray bytes;
    QString why;
    switch (readSettingsFile(path, &bytes, &why)) {
    case SmallFileRead::Read:
        break;
    // Missing sets the flag so that LastSession::load can answer true for a session that was never
    // written.
    case SmallFileRead::Missing:
        *missing = true;
        return std::nullopt;
    case SmallFileRead::NotRegular:
    case SmallFileRead::TooLarge:
        return std::nullopt; // logged by the reader
    case SmallFileRead::Failed:
        logSettingsDamage(path, QStringLiteral("could not be read: ") + why);
        return std::nullopt;
    }
    // Stateless: a bad byte sets hasError rather than being carried over. A NUL byte is valid
    // UTF-8, so it is checked on its own.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError() || bytes.contains('\0')) {
        logSettingsDamage(path, QStringLiteral("not UTF-8 text, ignored"));
        return std::nullopt;
    }
    return text;
}

void logSettingsDamage(const QString& path, const QString& message)
{
    const QString name = getFileName(path);
    // A later damage report on the same file in the same second replaces the earlier one.
    logError(name + QStringLiteral(": ") + message,
             QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + name);
}

} // namespace NVKGlobal
