#pragma once

#include <QFont>

class QString;
class QWidget;

namespace NVKGlobal {

// The font dialog, started on exactly the style that font is drawn with: the dialog matches a font
// without a style name to the first similar style of its family, so DejaVu Serif would open as
// "Condensed Italic". The chosen font comes back described by weight, slant and stretch, without a
// style name, so that bold and italic can still be switched on the text afterwards. A cancelled
// dialog returns font and sets *accepted to false.
QFont chooseFont(bool* accepted, const QFont& font, QWidget* parent, const QString& title);

// font with the style name of the face it is drawn with, when its family has such a style.
QFont withDrawnStyleName(const QFont& font);
// font without a style name, with the weight, slant and stretch of the style it named.
QFont withoutStyleName(const QFont& font);

} // namespace NVKGlobal
