#pragma once

#include "document/htmlnesting.h"

#include <memory>

class QMimeData;

namespace NVKGlobal {

// Another program's copy as Qt's paste reads it as rich text (Qt's own rich text, or HTML), with
// what nests beyond the limits of an opened file flattened the same way, so that a hostile copy
// does not freeze the window; null when nothing had to be flattened, or the copy is not read as
// HTML. nesting says how deep it went.
std::unique_ptr<QMimeData> withNestingLimited(const QMimeData& copy, HtmlNesting* nesting);

} // namespace NVKGlobal
