/*
 * Switches the whole application between the dark style sheet from the resources and no style
 * sheet.
 */
#include "mainwindow/mainwindow.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>

void NVKMainWin::setDarkTheme(bool dark)
{
    if (!dark) {
        qApp->setStyleSheet(QString());
        return;
    }
    QFile sheet(QStringLiteral(":/qdarkstyle/style.qss"));
    sheet.open(QIODevice::ReadOnly | QIODevice::Text);
    QTextStream stream(&sheet);
    qApp->setStyleSheet(stream.readAll());
}
