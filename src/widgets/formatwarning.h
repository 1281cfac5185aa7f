#pragma once

class QWidget;

namespace NVKGlobal {

// The "Format warning" box asked before a document's formatting would be dropped by writing it as
// plain text (a rename or a "Save as" to a plain-text name); true when the user confirms.
bool confirmFormatLoss(QWidget* parent);

} // namespace NVKGlobal
