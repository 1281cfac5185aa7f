/*
 * Creates the document status bar, sends its encoding-menu request to the shared encoding menus,
 * and keeps its visibility in extra under one flag, shown by default; toggling the menu entry
 * writes and saves that flag at once.
 */
#include "mainwindow/mainwindow.h"

#include "mainwindow/documentstatusbar.h"

#include <QAction>
#include <QMenu>

namespace {
const QString statusBarKey = QStringLiteral("showStatusBar");
}

// The status bar and its entry at the end of the Display menu; shown or hidden as extra.set says.
void NVKMainWin::addStatusBarEntry(QMenu* menu)
{
    documentStatus = new DocumentStatusBar(this);
    setStatusBar(documentStatus);
    QObject::connect(documentStatus, &DocumentStatusBar::encodingMenuRequested, this,
                     [this](const QPoint& globalPos) { encodingMenus.popUp(globalPos); });
    // One flag sets both the bar and the check mark, so the two agree from the start.
    const bool shown = extra.flag(statusBarKey, true);
    documentStatus->setVisible(shown);

    actions.actionShowStatusBar = menu->addAction(tr("Show the status bar"));
    actions.actionShowStatusBar->setCheckable(true);
    actions.actionShowStatusBar->setChecked(shown);
    QObject::connect(actions.actionShowStatusBar, &QAction::toggled, this, [this](bool show) {
        extra.setFlag(statusBarKey, show);
        extra.save();
        documentStatus->setVisible(show);
    });
}
