/*
 * Builds the Insert menu for links and pictures and carries out its four commands on the current
 * tab's editor. Each command acts only when the current document is saved as rich text and is not
 * read-only. It reads the editor's cursor, asks through a modal dialog, writes the change back
 * through the NVKGlobal helpers, then hands the cursor and the focus back to the editor.
 * enableInsertCommands decides which entries are usable from the current document and the cursor
 * position, and can safely run before createInsertMenu has made the actions.
 */
#include "mainwindow/mainwindow.h"

#include "dialogs/imagedialog.h"
#include "dialogs/linkdialog.h"
#include "editor/editor.h"
#include "editor/embeddedimage.h"
#include "editor/links.h"
#include "widgets/messagebar.h"

#include <QAction>
#include <QFileDialog>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>
#include <QTextImageFormat>

namespace {

// "*.png *.jpg …" for every picture format Qt reads here.
QString imagePatterns()
{
    QStringList patterns;
    // One pattern per suffix the reader reports; the suffixes png and jpg give "*.png *.jpg".
    for (const QByteArray& suffix : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(suffix);
    return patterns.join(QLatin1Char(' '));
}

} // namespace

void NVKMainWin::createInsertMenu()
{
    // Right after the Paragraph menu, before Options: the menus reached by Alt keep their letters.
    auto* menu = new QMenu(tr("&Insert"), menuBar());
    menu->setObjectName(QStringLiteral("insertMenu"));
    // createMenu builds the Options menu before this one. If it were missing, a null before-action
    // would make insertMenu append the Insert menu at the end of the bar.
    const auto* options = menuBar()->findChild<QMenu*>(QStringLiteral("optionsMenu"));
    menuBar()->insertMenu(options ? options->menuAction() : nullptr, menu);

    actions.actionInsertLink = menu->addAction(tr("&Link…"), this, &NVKMainWin::editLink);
    actions.actionInsertLink->setShortcut(QKeySequence(QStringLiteral("CTRL+K")));
    actions.actionRemoveLink = menu->addAction(tr("&Remove the link"), this, &NVKMainWin::removeLink);
    menu->addSeparator();
    actions.actionInsertImage = menu->addAction(tr("&Picture…"), this, &NVKMainWin::insertImage);
    actions.actionImageProperties = menu->addAction(tr("Picture pr&operties…"), this, &NVKMainWin::editImageProperties);
    // Sets the entries' state at once, so they match the document that is current when the menu is
    // built.
    enableInsertCommands();
}

void NVKMainWin::enableInsertCommands()
{
    // Called before createInsertMenu has made the actions, it does nothing; every action is tested
    // through this one.
    if (!actions.actionInsertLink)
        return;
    Editor* editor = currentTabEditor();
    const bool rich = editor && editor->savedAsRichText();
    actions.actionInsertLink->setEnabled(rich);
    actions.actionInsertImage->setEnabled(rich);
    // The others only where they have something to act on. The view has no cursor while Qt
    // replaces its whole text.
    QTextCursor cursor = rich ? editor->textCursor() : QTextCursor();
    const bool placed = !cursor.isNull();
    QTextImageFormat image;
    actions.actionRemoveLink->setEnabled(placed && !NVKGlobal::linkUnder(cursor).isEmpty());
    // imageAtCursor gets a copy of the editor's cursor, so whatever it does to it leaves the view
    // untouched.
    actions.actionImageProperties->setEnabled(placed && NVKGlobal::imageAtCursor(&cursor, &image));
}

void NVKMainWin::editLink()
{
    Editor* editor = currentTabEditor();
    if (!editor || !editor->savedAsRichText() || editor->isReadOnly())
        return;
    QTextCursor cursor = editor->textCursor();
    const NVKGlobal::LinkSpan link = NVKGlobal::linkUnder(cursor);
    // The link under the cursor is edited whole; a selection becomes the link's text.
    if (!link.isEmpty() &&
        (!cursor.hasSelection() || (cursor.selectionStart() >= link.start && cursor.selectionEnd() <= link.end))) {
        cursor.setPosition(link.start);
        cursor.setPosition(link.end, QTextCursor::KeepAnchor);
    }
    // A selection over several paragraphs cannot be the text of one link: its first line is.
    QString text = cursor.selectedText();
    if (const qsizetype end = text.indexOf(QChar::ParagraphSeparator); end >= 0) {
        // setPosition without KeepAnchor drops the selection first. A selection "ab", paragraph
        // break, "cd" starting at 40 gives end 2 and reselects 40..42, with the text "ab".
        cursor.setPosition(cursor.selectionStart());
        cursor.setPosition(cursor.position() + int(end), QTextCursor::KeepAnchor);
        text.truncate(end);
    }
    // Without a link under the cursor, link.address is empty, so the dialog opens on the text
    // alone.
    LinkDialog dialog(text, link.address, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    NVKGlobal::setLink(cursor, dialog.text(), dialog.address());
    editor->setTextCursor(cursor);
    editor->setFocus(Qt::OtherFocusReason);
}

void NVKMainWin::removeLink()
{
    Editor* editor = currentTabEditor();
    if (editor && editor->savedAsRichText() && !editor->isReadOnly())
        NVKGlobal::removeLinks(editor->textCursor());
    // Runs even when nothing was removed, so Remove link turns off as soon as no link is left
    // under the cursor.
    enableInsertCommands();
}

void NVKMainWin::insertImage()
{
    Editor* editor = currentTabEditor();
    if (!editor || !editor->savedAsRichText() || editor->isReadOnly())
        return;
    const QString path = QFileDialog::getOpenFileName(this, tr("Insert a picture"), QString(),
                                                      tr("Pictures (%1);;All files (*)").arg(imagePatterns()));
    if (path.isEmpty())
        return;
    NVKGlobal::EmbeddedImage image;
    // On refusal nothing is inserted; the reason goes to the editor's message bar as a warning,
    // not to a dialog box.
    const NVKGlobal::ImageRefusal refusal = NVKGlobal::readImageFile(path, &image);
    if (refusal != NVKGlobal::ImageRefusal::None) {
        editor->messageBar()->showMessage(NVKGlobal::refusalText(refusal, path), MessageBar::Kind::Warning);
        return;
    }
    // A new picture starts from its read size, a width of 0 and no alternative text.
    ImageDialog dialog(image.size, 0, QString(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QTextCursor cursor = editor->textCursor();
    NVKGlobal::insertImage(&cursor, image, {dialog.width(), dialog.alternativeText()});
    editor->setTextCursor(cursor);
    editor->setFocus(Qt::OtherFocusReason);
}

void NVKMainWin::editImageProperties()
{
    Editor* editor = currentTabEditor();
    if (!editor || !editor->savedAsRichText() || editor->isReadOnly())
        return;
    QTextCursor cursor = editor->textCursor();
    QTextImageFormat format;
    if (!NVKGlobal::imageAtCursor(&cursor, &format))
        return;
    // The dialog is filled from the picture at the cursor: its natural size, its current width
    // rounded to whole pixels, and its alternative text.
    ImageDialog dialog(NVKGlobal::naturalImageSize(cursor, format), qRound(format.width()),
                       format.property(QTextFormat::ImageAltText).toString(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    NVKGlobal::setImageProperties(cursor, {dialog.width(), dialog.alternativeText()});
    editor->setTextCursor(cursor);
    editor->setFocus(Qt::OtherFocusReason);
}
