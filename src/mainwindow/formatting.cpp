#include "mainwindow/mainwindow.h"
#include "editor/editor.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFontDialog>
#include <QTextCursor>

void NVKMainWin::pasteWithoutFormatting()
{
    Editor* editor = currentTabEditor();
    if (!editor)
        return;
    pasteBuffer.paste();
    // Pasted images and other embedded objects leave only a placeholder character behind.
    QString text = pasteBuffer.toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    editor->insertPlainText(text);
    editor->ensureCursorVisible();
    pasteBuffer.clear();
}

void NVKMainWin::changeTabulationSize()
{
    tabSizeDialog.setIntValue(params.tabStopDistance);
    if (tabSizeDialog.exec() != QDialog::Accepted)
        return;
    params.tabStopDistance = tabSizeDialog.intValue();
    for (Editor* editor : editors())
        editor->setTabStopDistance(params.tabStopDistance);
}

void NVKMainWin::changeDefaultFont()
{
    // A cancelled dialog returns the font it started with.
    defaultFont = QFontDialog::getFont(nullptr, defaultFont, this, tr("Choose a font"));
    params.defaultFont = defaultFont.toString();
    if (tabs.count() > 0) {
        for (Editor* editor : editors())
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

namespace {

// The whole font at the cursor is set again with one property changed.
template <typename Change> void changeCurrentFont(Editor* editor, Change change)
{
    if (!editor)
        return;
    QFont font = editor->currentFont();
    change(font);
    editor->setCurrentFont(font);
}

} // namespace

void NVKMainWin::switchBold(bool bold)
{
    changeCurrentFont(currentTabEditor(), [bold](QFont& font) { font.setWeight(bold ? QFont::Bold : QFont::Normal); });
}

void NVKMainWin::switchItalic(bool itl)
{
    changeCurrentFont(currentTabEditor(),
                      [itl](QFont& font) { font.setStyle(itl ? QFont::StyleItalic : QFont::StyleNormal); });
}

void NVKMainWin::switchUnderline(bool und)
{
    changeCurrentFont(currentTabEditor(), [und](QFont& font) { font.setUnderline(und); });
}

void NVKMainWin::switchStrikeOut(bool striked)
{
    changeCurrentFont(currentTabEditor(), [striked](QFont& font) { font.setStrikeOut(striked); });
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
    Editor* editor = currentTabEditor();
    if (!editor)
        return;
    QTextCursor cursor = editor->textCursor();
    cursor.insertList(style);
    editor->setTextCursor(cursor);
}
