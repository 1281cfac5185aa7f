/*
 * Answers a Document's questions for one Editor: each override of DocumentQuestions opens a modal
 * box or dialog parented to the view, waits for the user, and turns the button pressed into the
 * bool, enum or name the document expects. Boxes that need more than the standard buttons are
 * built by hand with added buttons, while the others use QMessageBox's static functions or
 * NVKGlobal helpers. In the boxes built here, each question whose answer drops changes has Cancel
 * as its default button, so Enter keeps the document as it is.
 */
#include "editor/editordialogs.h"

#include "widgets/fileopening.h"
#include "widgets/formatwarning.h"
#include "widgets/savedialog.h"
#include "widgets/savingerror.h"
#include "document/diskwatch.h"
#include "editor/editor.h"
#include "editor/renamewindow.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>

EditorDialogs::EditorDialogs(Editor* parentView)
    : view(parentView)
{
}

bool EditorDialogs::readLargeFile(const QString& path, qint64 size)
{
    return NVKGlobal::askToReadLargeFile(view, path, size);
}

QString EditorDialogs::saveFileName()
{
    // A null action counts as unchecked, so askSaveFileName then gets false, the same as when the
    // option is off.
    const QAction* richFirst = Editor::saveAsRichTextByDefault;
    return NVKGlobal::askSaveFileName(view, richFirst && richFirst->isChecked());
}

bool EditorDialogs::confirmFormatLoss()
{
    return NVKGlobal::confirmFormatLoss(view);
}

bool EditorDialogs::reloadDroppingChanges(const QString& name)
{
    const auto answer =
        QMessageBox::warning(view, Editor::tr("Reloading %1").arg(name),
                             Editor::tr("You have unsaved changes.\nAre you sure you want to reload the file?"),
                             QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
    // Only Yes allows the reload; Cancel, the default, and any other way of closing the box give
    // false.
    return answer == QMessageBox::Yes;
}

bool EditorDialogs::reopenDroppingChanges(const QString& name, const QString& encoding)
{
    QMessageBox box(QMessageBox::Warning, Editor::tr("Reopening %1").arg(name),
                    Editor::tr("%1 has unsaved changes. Reopening it as %2 discards them.").arg(name, encoding),
                    QMessageBox::NoButton, view);
    // The object name lets code find this box by name among the view's children while it is open.
    box.setObjectName(QStringLiteral("reopenWithEncodingQuestion"));
    QPushButton* discard = box.addButton(Editor::tr("&Discard changes and reopen"), QMessageBox::DestructiveRole);
    box.setDefaultButton(box.addButton(QMessageBox::Cancel));
    box.exec();
    // True only when the added Discard button was the one clicked; Cancel or any other way of
    // closing the box gives false.
    return box.clickedButton() == discard;
}

void EditorDialogs::tellUnencodable(const QString& path, const QString& message)
{
    QMessageBox box(QMessageBox::Warning, Editor::tr("Characters the encoding cannot hold"),
                    Editor::tr("%1 was not saved.").arg(path), QMessageBox::Ok, view);
    box.setObjectName(QStringLiteral("unencodableBox"));
    // The encoding's own explanation goes in the informative text, under the line that names the
    // path left unsaved.
    box.setInformativeText(message);
    box.exec();
}

DocumentQuestions::ChangedFile EditorDialogs::overwriteChangedFile(const QString& path)
{
    // These texts use DiskWatch's translation context rather than Editor's, so they are translated
    // with that class's strings.
    QMessageBox box(QMessageBox::Warning, DiskWatch::tr("File changed on disk"),
                    DiskWatch::tr("The file\n%1\nwas changed by another program since it was opened or saved.\nDo "
                                  "you want to overwrite it with this document, or reload it and lose the changes "
                                  "made here?")
                        .arg(path),
                    QMessageBox::NoButton, view);
    box.setObjectName(QStringLiteral("changedOnDiskQuestion"));
    QPushButton* overwrite = box.addButton(DiskWatch::tr("&Overwrite"), QMessageBox::AcceptRole);
    QPushButton* reload = box.addButton(DiskWatch::tr("&Reload"), QMessageBox::DestructiveRole);
    box.setDefaultButton(box.addButton(QMessageBox::Cancel));
    box.exec();
    // Overwrite and Reload map to their ChangedFile answers; Cancel or any other way of closing
    // the box falls through to ChangedFile::Cancel.
    if (box.clickedButton() == overwrite)
        return ChangedFile::Overwrite;
    if (box.clickedButton() == reload)
        return ChangedFile::Reload;
    return ChangedFile::Cancel;
}

QString EditorDialogs::newFileName(const QString& currentName)
{
    RenameWindow window(view, currentName);
    // A rejected or closed window gives an empty QString; only an accepted one gives the name
    // typed.
    if (window.exec() != QDialog::Accepted)
        return QString();
    return window.getName();
}

void EditorDialogs::tellSavingError(const QString& path, const QString& reason)
{
    NVKGlobal::showSavingError(view, path, reason);
}

void EditorDialogs::tell(Failure failure, const QString& detail)
{
    // Each case shows its message and returns. Detail is passed on for Opening and fills in the
    // name or the encoding for InvalidName, NameTaken and Decoding; the other cases ignore it.
    switch (failure) {
    case Failure::Reading:
        QMessageBox::critical(view, Editor::tr("Reading error"),
                              Editor::tr("Reading the file failed.\nMake sure you can access that file and that "
                                         "the device it is on was not removed."));
        return;
    case Failure::NoFileToReload:
        QMessageBox::critical(view, Editor::tr("Cannot reload"), Editor::tr("This tab has no associated file."));
        return;
    case Failure::Opening:
        NVKGlobal::showOpeningError(view, detail);
        return;
    case Failure::InvalidName:
        QMessageBox::critical(view, Editor::tr("Renaming impossible"),
                              Editor::tr("\"%1\" is not a valid file name.").arg(detail));
        return;
    case Failure::NameTaken:
        QMessageBox::critical(view, Editor::tr("Renaming impossible"),
                              Editor::tr("\"%1\" already exists in the same directory.").arg(detail));
        return;
    case Failure::Renaming:
        QMessageBox::critical(view, Editor::tr("Renaming error"), Editor::tr("The file could not be renamed."));
        return;
    case Failure::Decoding:
        QMessageBox::critical(view, Editor::tr("Reading error"),
                              Editor::tr("This file cannot be read as %1: its size is not a whole number of "
                                         "characters of that encoding. Nothing was changed.")
                                  .arg(detail));
        return;
    }
}
