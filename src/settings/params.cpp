// Placeholder: being written.
#include "settings/params.h"
#include <QTextStream>
Params::Params() { for (bool& b : toolbarActions) b = true; }
bool Params::load() { return false; }
bool Params::save() const { return false; }
QTextStream& operator>>(QTextStream& s, bool& v) { int i = 0; s >> i; v = i != 0; return s; }
