#pragma once

#include <QString>

namespace NVKGlobal {

// Writes message, unchanged, to "<program dir>/error logs/<name>.log", replacing any file of
// that name. False when the file could not be written; callers go on regardless.
bool logError(const QString& message, const QString& name);

} // namespace NVKGlobal
