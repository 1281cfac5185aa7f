#include "mainwindow/mainwindow.h"

#include "editor/editor.h"
#include "dialogs/fontchoice.h"
#include "editor/textformatting.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QSignalBlocker>

void NVKMainWin::pasteWithoutFormatting()
{
    if (Editor* editor = currentTabEditor())
        NVKGlobal::pastePlainText(*editor, pasteBuffer);
}

void NVKMainWin::changeTabulationSize()
{
    tabSizeDialog.setIntValue(params.tabStopDistance);
    if (tabSizeDialog.exec() != QDialog::Accepted)
        return;
    params.tabStopDistance = tabSizeDialog.intValue();
    for (Editor* editor : documents.editors())
        editor->setTabStopDistance(params.tabStopDistance);
}

void NVKMainWin::changeDefaultFont()
{
    // A cancelled dialog returns the font it started with.
    defaultFont = NVKGlobal::chooseFont(nullptr, defaultFont, this, tr("Choose a font"));
    params.defaultFont = defaultFont.toString();
    if (tabs.count() > 0) {
        for (Editor* editor : documents.editors())
            editor->setFont(defaultFont);
    } else {
        showFontInToolbar(defaultFont);
    }
    params.save();
}

void NVKMainWin::changeSelectedTextFont()
{
    Editor* editor = currentTabEditor();
    if (!editor)
        return;
    bool accepted = false;
    const QFont font = NVKGlobal::chooseFont(&accepted, editor->currentFont(), this, tr("Choose a font"));
    if (accepted)
        editor->setCurrentFont(font);
}

void NVKMainWin::switchBold(bool bold)
{
    if (Editor* editor = currentTabEditor())
        NVKGlobal::setBold(*editor, bold);
}

void NVKMainWin::switchItalic(bool itl)
{
    if (Editor* editor = currentTabEditor())
        NVKGlobal::setItalic(*editor, itl);
}

void NVKMainWin::switchUnderline(bool und)
{
    if (Editor* editor = currentTabEditor())
        NVKGlobal::setUnderline(*editor, und);
}

void NVKMainWin::switchStrikeOut(bool striked)
{
    if (Editor* editor = currentTabEditor())
        NVKGlobal::setStrikeOut(*editor, striked);
}

void NVKMainWin::adjustFont()
{
    const Editor* editor = currentTabEditor();
    if (!editor)
        return;
    const QFont font = editor->currentFont();
    if (actions.actionBold)
        actions.actionBold->setChecked(font.weight() > 500);
    if (actions.actionItalic)
        actions.actionItalic->setChecked(font.style() != QFont::StyleNormal);
    if (actions.actionUnderline)
        actions.actionUnderline->setChecked(font.underline());
    if (actions.actionStrikeOut)
        actions.actionStrikeOut->setChecked(font.strikeOut());
    showFontInToolbar(font);
    adjustParagraph();
}

void NVKMainWin::showFontInToolbar(const QFont& font)
{
    // Silently: the boxes report only what the user confirms in them.
    if (fontBox) {
        const QSignalBlocker blocker(fontBox);
        fontBox->setCurrentFont(font);
    }
    if (fontSizeBox) {
        const QSignalBlocker blocker(fontSizeBox);
        fontSizeBox->setValue(font.pointSize());
    }
}

// The boxes apply a value once the user confirms it (Enter, leaving the box, a choice from the
// list, the spin arrows), not at each typed character: "20" typed at the first digit would set
// 2 pt and send the "0" into the text, over the selection.
void NVKMainWin::setFont(const QFont& font)
{
    Editor* editor = currentTabEditor();
    if (!editor)
        return;
    editor->setFontFamily(font.family());
    giveFocusBackToText(fontBox);
}

void NVKMainWin::setTextSize(double size)
{
    Editor* editor = currentTabEditor();
    if (!editor || size <= 0)
        return;
    editor->setFontPointSize(size);
    giveFocusBackToText(fontSizeBox);
}

void NVKMainWin::giveFocusBackToText(QWidget* box)
{
    // Only from the box itself: a box left for another widget leaves that widget its focus.
    Editor* editor = currentTabEditor();
    if (editor && box && (box->hasFocus() || box->isAncestorOf(QApplication::focusWidget())))
        editor->setFocus(Qt::OtherFocusReason);
}

void NVKMainWin::insertList(QTextListFormat::Style style)
{
    if (Editor* editor = currentTabEditor())
        NVKGlobal::insertList(*editor, style);
}
