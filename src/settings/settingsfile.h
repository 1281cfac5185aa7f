#pragma once

#include "io/regularfile.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace NVKGlobal {

// Writes one of the program's own files (params.set, recent.set, extra.set) through the safe
// writer. A failure, a device or FIFO in the file's place above all, is also put in the error
// log, since the saves at window close or after a check box have no one to tell.
bool writeSettingsFile(const QString& path, const QByteArray& bytes);

// Reads one of the program's own files whole, as text is read from a file opened in text mode
// (carriage returns dropped), at most settingsFileLimit bytes. Anything in the file's place that
// is no settings file (a FIFO, a device, a folder, a file over the limit) is left unread and put
// in the error log: the program then starts from the defaults without a word to the user. why,
// when given, says what went wrong.
SmallFileRead readSettingsFile(const QString& path, QByteArray* text, QString* why = nullptr);

// The text of one of the program's own files of UTF-8 lines (extra.set, session.set), read as
// readSettingsFile reads it. Nothing when the file is missing (missing is set) or cannot be used:
// a failed read and bytes that are no UTF-8 text are put in the error log too.
std::optional<QString> readSettingsText(const QString& path, bool* missing);

// An entry in the error log about one of the program's own files, which it names.
void logSettingsDamage(const QString& path, const QString& message);

} // namespace NVKGlobal
