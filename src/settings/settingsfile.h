#pragma once

#include <QByteArray>
#include <QString>

namespace NVKGlobal {

// Writes one of the program's own files (params.set, recent.set, extra.set) through the safe
// writer. A failure, a device or FIFO in the file's place above all, is also put in the error
// log, since the saves at window close or after a check box have no one to tell.
bool writeSettingsFile(const QString& path, const QByteArray& bytes);

} // namespace NVKGlobal
