#pragma once

#include <QByteArray>
#include <QString>

namespace NVKGlobal {

// Writes bytes to path through a temporary file that replaces the old file only once everything
// was written, keeping its permissions; a symbolic link keeps pointing at the updated target.
// On failure the old file is untouched, false is returned and error says why. A file with other
// names (hard links), or in a folder where no new file can be created, is written in place
// instead, once room for the new bytes is reserved: a full disk or the file-size limit still
// leaves it untouched. Every file the program writes (documents, settings, the recent list,
// file lists) goes through here.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace NVKGlobal
