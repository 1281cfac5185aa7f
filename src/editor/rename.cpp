// Placeholder: being written.
#include "editor/editor.h"
bool Editor::rename() { return false; }
