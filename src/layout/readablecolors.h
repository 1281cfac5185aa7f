#pragma once

#include <QColor>
#include <QList>
#include <QTextLayout>

class QPalette;
class QTextBlock;

// Colours that keep a document readable whatever the theme's text and base colours: a light
// theme draws black text, a dark one light text, and a document made in one is read in the
// other. Used only for drawing; the document and its file never change.
namespace ReadableColors {

// The contrast ratio of two colours, from 1 (the same) to 21 (black and white), after WCAG.
double contrast(const QColor& a, const QColor& b);
// The colour to draw text on background: text itself where it reads well enough, else black or
// white, whichever reads better.
QColor textOn(const QColor& background, const QColor& text);
// A horizontal bar without a colour of its own: the palette's Dark where it stands out from the
// page, else a colour halfway between the page and its text.
QColor ruleColor(const QPalette& palette);
// Ranges giving a readable colour to the characters of block that lie on a background (their
// own, their paragraph's or their table cell's) but have no colour of their own, when text does
// not read on it. Empty in the common case.
QList<QTextLayout::FormatRange> textOnBackgrounds(const QTextBlock& block, const QColor& text);

} // namespace ReadableColors
