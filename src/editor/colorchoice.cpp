#include "editor/colorchoice.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTextEdit>

namespace NVKGlobal {

void chooseTextColor(QTextEdit& target)
{
    const QColor color =
        QColorDialog::getColor(target.textColor(), &target, QCoreApplication::translate("Editor", "Choose a color"));
    if (color.isValid())
        target.setTextColor(color);
}

void chooseBackgroundColor(QTextEdit& target)
{
    const QBrush background = target.currentCharFormat().background();
    QColor color = background.color();
    // Text without a background brush reports opaque black; only a visible brush counts.
    if (background.style() != Qt::NoBrush && color.alpha() != 0) {
        const auto answer =
            QMessageBox::question(&target, QCoreApplication::translate("Editor", "Background color"),
                                  QCoreApplication::translate("Editor", "Do you want to remove the background color ?"),
                                  QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            target.setTextBackgroundColor(Qt::transparent);
            return;
        }
    }
    // The dialog offers no alpha channel: starting from a transparent colour would keep the
    // picked colour invisible.
    color.setAlpha(255);
    const QColor chosen =
        QColorDialog::getColor(color, &target, QCoreApplication::translate("Editor", "Choose a background color"));
    if (chosen.isValid())
        target.setTextBackgroundColor(chosen);
}

} // namespace NVKGlobal
