#pragma once

#include <QString>

namespace NVKGlobal {

// Writes message, unchanged, to "<name>.log" in the error log folder (NVKGlobal::errorLogFolder()),
// replacing any file of that name; folder and file are private to the user. False when the file
// could not be written; callers go on regardless.
bool logError(const QString& message, const QString& name);

} // namespace NVKGlobal
