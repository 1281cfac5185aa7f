// Placeholder: being written.
#include "mainwindow/mainwindow.h"
#include "editor/editor.h"

void NVKMainWin::pasteWithoutFormatting() {}
void NVKMainWin::changeTabulationSize() {}
void NVKMainWin::changeDefaultFont() {}
void NVKMainWin::changeSelectedTextFont() {}
void NVKMainWin::switchBold(bool) {}
void NVKMainWin::switchItalic(bool) {}
void NVKMainWin::switchUnderline(bool) {}
void NVKMainWin::switchStrikeOut(bool) {}
void NVKMainWin::adjustFont() {}
void NVKMainWin::setFont(const QFont&) {}
void NVKMainWin::setTextSize(double) {}
void NVKMainWin::insertList(QTextListFormat::Style) {}
