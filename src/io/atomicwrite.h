#pragma once

#include <QByteArray>
#include <QString>

namespace NVKGlobal {

// Writes bytes to path through a temporary file that replaces the old file only once everything
// was written, keeping its permissions; a symbolic link keeps pointing at the updated target.
// On failure the old file is untouched, false is returned and error says why. In a folder where
// no new file can be created, an existing writable file is written in place instead (a failure
// midway is still reported, but may leave the file cut short). Every file the program writes
// (documents, settings, the recent list, file lists) goes through here.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace NVKGlobal
