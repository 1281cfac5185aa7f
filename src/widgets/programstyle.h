#pragma once

#include <QProxyStyle>

// The program's widget style: Fusion, with disabled icons drawn faded instead of Fusion's grey
// shades, which are worked out from the light palette and look the same as enabled icons on the
// dark theme's light-on-dark pictures.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT

public:
    ProgramStyle();

    // How much of a disabled icon shows through, on any background.
    static constexpr qreal disabledIconOpacity = 0.35;

    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const override;
};
