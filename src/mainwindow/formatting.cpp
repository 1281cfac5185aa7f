#include "mainwindow/mainwindow.h"

#include "editor/editor.h"
#include "editor/textformatting.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFontDialog>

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
    defaultFont = QFontDialog::getFont(nullptr, defaultFont, this, tr("Choose a font"));
    params.defaultFont = defaultFont.toString();
    if (tabs.count() > 0) {
        for (Editor* editor : documents.editors())
            editor->setFont(defaultFont);
    } else {
        if (fontBox)
            fontBox->setCurrentFont(defaultFont);
        if (fontSizeBox)
            fontSizeBox->setValue(defaultFont.pointSize());
    }
    params.save();
}

void NVKMainWin::changeSelectedTextFont()
{
    Editor* editor = currentTabEditor();
    if (!editor)
        return;
    bool accepted = false;
    const QFont font = QFontDialog::getFont(&accepted, editor->currentFont(), this, tr("Choose a font"));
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
    if (actionBold)
        actionBold->setChecked(font.weight() > 500);
    if (actionItalic)
        actionItalic->setChecked(font.style() != QFont::StyleNormal);
    if (actionUnderline)
        actionUnderline->setChecked(font.underline());
    if (actionStrikeOut)
        actionStrikeOut->setChecked(font.strikeOut());
    // setFont() and setTextSize() ignore these changes: the boxes do not have the focus.
    if (fontBox)
        fontBox->setCurrentFont(font);
    if (fontSizeBox)
        fontSizeBox->setValue(font.pointSize());
}

void NVKMainWin::setFont(const QFont& font)
{
    Editor* editor = currentTabEditor();
    if (!editor || !fontBox || !fontBox->hasFocus())
        return;
    editor->setFontFamily(font.family());
    editor->setFocus(Qt::OtherFocusReason);
}

void NVKMainWin::setTextSize(double size)
{
    Editor* editor = currentTabEditor();
    if (!editor || !fontSizeBox || !fontSizeBox->hasFocus() || size <= 0)
        return;
    editor->setFontPointSize(size);
    editor->setFocus(Qt::OtherFocusReason);
}

void NVKMainWin::insertList(QTextListFormat::Style style)
{
    if (Editor* editor = currentTabEditor())
        NVKGlobal::insertList(*editor, style);
}
