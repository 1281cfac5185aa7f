/*
 * Makes Fusion the base style and draws disabled icons as the same picture at reduced opacity;
 * every other mode goes to Fusion unchanged.
 */
#include "widgets/programstyle.h"

#include <QPainter>
#include <QStyleFactory>

ProgramStyle::ProgramStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

QPixmap ProgramStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const
{
    if (mode != QIcon::Disabled || pixmap.isNull())
        return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    QPixmap faded(pixmap.size());
    // Keeps the device pixel ratio, so the faded copy is drawn at the same size on high-DPI
    // screens.
    faded.setDevicePixelRatio(pixmap.devicePixelRatio());
    // Starts fully transparent, so only the icon's own pixels show, faded.
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(disabledIconOpacity);
    painter.drawPixmap(0, 0, pixmap);
    return faded;
}
