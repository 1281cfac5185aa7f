#pragma once

#include <QString>

// The program's own texts that more than one test expects in its message boxes and dialog titles,
// written once. They are the expected values, typed here and not read from the program, so that a
// text changed by mistake in the program fails the tests.
namespace Messages {

// The box of a document or a file list that could not be written.
inline const QString savingErrorTitle = QStringLiteral("Saving error");
inline QString savingError(const QString& path)
{
    return QStringLiteral("Saving impossible at\n%1\nCheck that the device %2 has not been removed and that the file "
                          "is not read-only.")
        .arg(path, path.left(2));
}

// A document or file list that could not be read (titled "Error" or "Openning error" by the caller).
inline QString couldNotOpen(const QString& path)
{
    return QStringLiteral("Could not open\n") + path;
}

// Closing a tab whose document has unsaved changes.
inline const QString unsavedModificationsTitle = QStringLiteral("Unsaved modifications");
inline const QString unsavedModifications =
    QStringLiteral("Some modifications have not been saved.\nDo you want to save the file ?");

// Saving a document whose file another program changed since it was read or written.
inline const QString changedOnDiskTitle = QStringLiteral("File changed on disk");
inline QString changedOnDisk(const QString& path)
{
    return QStringLiteral("The file\n%1\nwas changed by another program since it was opened or saved.\nDo you want to "
                          "overwrite it with this document, or reload it and lose the changes made here?")
        .arg(path);
}

// Titles of the standard dialogs the program opens.
inline const QString saveFileTitle = QStringLiteral("Save a file");
inline const QString saveListTitle = QStringLiteral("Save a list");
inline const QString chooseFontTitle = QStringLiteral("Choose a font");
inline const QString chooseColorTitle = QStringLiteral("Choose a color");
inline const QString chooseBackgroundColorTitle = QStringLiteral("Choose a background color");

} // namespace Messages
