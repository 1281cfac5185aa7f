// Placeholder: being written.
#include "settings/errorlog.h"
namespace NVKGlobal { bool logError(const QString&, const QString&) { return false; } }
