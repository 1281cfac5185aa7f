/*
 * Decides whether a QTextDocument holds anything plain text would drop. carriesFormatting first
 * looks for child frames of the root frame. It then checks each block's format with formattedBlock
 * and each fragment's character format with formattedCharacters, returning at the first hit.
 */
#include "document/richcontent.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>

namespace {

bool visibleBrush(const QBrush& brush)
{
    // A brush with no style or a fully transparent colour draws nothing and counts as no
    // background.
    return brush.style() != Qt::NoBrush && brush.color().alpha() != 0;
}

bool formattedCharacters(const QTextCharFormat& format, const QFont& defaultFont)
{
    // A foreground brush counts as soon as the format sets one, even to the default colour.
    if (format.isImageFormat() || format.isAnchor() || format.hasProperty(QTextFormat::ForegroundBrush) ||
        visibleBrush(format.background()) || format.verticalAlignment() != QTextCharFormat::AlignNormal ||
        format.underlineStyle() != QTextCharFormat::NoUnderline)
        return true;
    // What the format does not state comes from the default font, as it would in plain text.
    const QFont font = format.font().resolve(defaultFont);
    // Each attribute is compared after resolving, so one set explicitly to the default font's
    // value counts as unformatted.
    return font.family() != defaultFont.family() || font.pointSizeF() != defaultFont.pointSizeF() ||
           font.pixelSize() != defaultFont.pixelSize() || font.weight() != defaultFont.weight() ||
           font.style() != defaultFont.style() || font.strikeOut() != defaultFont.strikeOut() ||
           font.overline() != defaultFont.overline() || font.capitalization() != defaultFont.capitalization();
}

bool formattedBlock(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    // Vertical flags and AlignAbsolute are masked off, so unset and left alignment count as plain,
    // absolute or not; centred, right or justified text counts.
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    return block.textList() || format.headingLevel() > 0 || format.indent() > 0 || format.textIndent() != 0 ||
           format.leftMargin() > 0 || format.rightMargin() > 0 || visibleBrush(format.background()) ||
           format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) ||
           (horizontal != 0 && horizontal != Qt::AlignLeft);
}

} // namespace

namespace NVKGlobal {

bool carriesFormatting(const QTextDocument& document)
{
    if (!document.rootFrame()->childFrames().isEmpty()) // tables and frames
        return true;
    const QFont defaultFont = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (formattedBlock(block))
            return true;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            if (formattedCharacters(it.fragment().charFormat(), defaultFont))
                return true;
    }
    return false;
}

} // namespace NVKGlobal
