#include "layout/readablecolors.h"

#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <cmath>

namespace {

// Below this ratio text is hard to read; WCAG asks 3 for large text and 4.5 for body text, and
// a document's own choice of colours is kept wherever it is merely low.
constexpr double minimumContrast = 2.5;

double channel(double value)
{
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

// The colour a brush shows, or an invalid colour for no brush or a fully transparent one.
QColor shownColor(const QBrush& brush)
{
    if (brush.style() == Qt::NoBrush || brush.color().alpha() == 0)
        return QColor();
    return brush.color();
}

// The background of the table cell that holds block, if any.
QColor cellBackground(const QTextBlock& block)
{
    QTextCursor cursor(block);
    QTextTable* table = cursor.currentTable();
    if (!table)
        return QColor();
    const QTextTableCell cell = table->cellAt(block.position());
    return cell.isValid() ? shownColor(cell.format().background()) : QColor();
}

} // namespace

namespace ReadableColors {

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor textOn(const QColor& background, const QColor& text)
{
    if (contrast(background, text) >= minimumContrast)
        return text;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrast(background, black) >= contrast(background, white) ? black : white;
}

QColor ruleColor(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor dark = palette.color(QPalette::Dark);
    if (contrast(base, dark) >= 1.5)
        return dark;
    const QColor text = palette.color(QPalette::Text);
    return QColor((base.red() + text.red()) / 2, (base.green() + text.green()) / 2, (base.blue() + text.blue()) / 2);
}

QList<QTextLayout::FormatRange> textOnBackgrounds(const QTextBlock& block, const QColor& text)
{
    QList<QTextLayout::FormatRange> ranges;
    QColor ground = shownColor(block.blockFormat().background());
    bool groundLooked = ground.isValid();
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
            continue; // the document chose this colour
        QColor behind = shownColor(format.background());
        if (!behind.isValid()) {
            if (!groundLooked) { // the cell is looked up once, and only when needed
                ground = cellBackground(block);
                groundLooked = true;
            }
            behind = ground;
        }
        if (!behind.isValid())
            continue; // on the page itself, whose text colour the theme chose to match
        const QColor readable = textOn(behind, text);
        if (readable == text)
            continue;
        QTextLayout::FormatRange range;
        range.start = fragment.position() - block.position();
        range.length = fragment.length();
        range.format.setForeground(readable);
        ranges.append(range);
    }
    return ranges;
}

} // namespace ReadableColors
