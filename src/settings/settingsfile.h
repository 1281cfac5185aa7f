#pragma once

#include "io/regularfile.h"

#include <QByteArray>
#include <QString>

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

} // namespace NVKGlobal
