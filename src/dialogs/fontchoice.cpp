#include "dialogs/fontchoice.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

namespace NVKGlobal {

QFont withDrawnStyleName(const QFont& font)
{
    const QString drawn = QFontInfo(font).styleName();
    if (drawn.isEmpty() || !QFontDatabase::styles(font.family()).contains(drawn))
        return font;
    QFont named = font;
    named.setStyleName(drawn);
    return named;
}

QFont withoutStyleName(const QFont& font)
{
    const QString style = font.styleName();
    if (style.isEmpty())
        return font;
    // The dialog's font states the weight and slant of the style it names; narrow or wide faces
    // ("Condensed") are reached through the stretch.
    QFont plain = font;
    plain.setStyleName(QString());
    for (const int stretch :
         {int(QFont::AnyStretch), int(QFont::Unstretched), int(QFont::Condensed), int(QFont::SemiCondensed),
          int(QFont::ExtraCondensed), int(QFont::UltraCondensed), int(QFont::SemiExpanded), int(QFont::Expanded),
          int(QFont::ExtraExpanded), int(QFont::UltraExpanded)}) {
        plain.setStretch(stretch);
        if (QFontInfo(plain).styleName() == style)
            return plain;
    }
    return font; // no description reaches that face: its name stays
}

QFont chooseFont(bool* accepted, const QFont& font, QWidget* parent, const QString& title)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, withDrawnStyleName(font), parent, title);
    if (accepted)
        *accepted = ok;
    return ok ? withoutStyleName(chosen) : font;
}

} // namespace NVKGlobal
