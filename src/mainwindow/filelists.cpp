/*
 * Saves the files of all open documents as a list and opens such lists, after an optional
 * question. openFileList returns true only when the user chose to open the list as is; stopAll
 * asks the caller to give up the paths still to come. A list whose identity is already being
 * opened returns false at once, so a list naming itself is not read again while its entries open.
 * Reading is capped at fileListLimit, and lines refused for control characters are reported.
 */
#include "mainwindow/documentmanager.h"

#include "widgets/fileopening.h"
#include "widgets/savingerror.h"
#include "editor/editor.h"
#include "io/atomicwrite.h"
#include "io/filelist.h"
#include "io/paths.h"
#include "io/regularfile.h"
#include "mainwindow/documenttabs.h"
#include "mainwindow/mainwindow.h"
#include "widgets/windowactions.h"
#include "settings/params.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>

void DocumentManager::completeFileListQuestion()
{
    // Both open buttons take the accept role and the list-as-is button the reject role; Cancel is
    // the escape button, and openFileList treats it as stopping everything.
    buttonOpenFiles = fileListQuestion.addButton(NVKMainWin::tr("Open files"), QMessageBox::AcceptRole);
    buttonOpenFilesNoAsk =
        fileListQuestion.addButton(NVKMainWin::tr("Open files and do not ask again"), QMessageBox::AcceptRole);
    buttonOpenListAsIs = fileListQuestion.addButton(NVKMainWin::tr("Open the list as is"), QMessageBox::RejectRole);
    fileListQuestion.setEscapeButton(fileListQuestion.addButton(QMessageBox::Cancel));
    buttonOpenFiles->setObjectName(QStringLiteral("buttonOpenFiles"));
    buttonOpenFilesNoAsk->setObjectName(QStringLiteral("buttonOpenFilesNoAsk"));
    buttonOpenListAsIs->setObjectName(QStringLiteral("buttonOpenListAsIs"));
}

void DocumentManager::saveList()
{
    QFileDialog dialog(window, NVKMainWin::tr("Save a list"), QString(), NVKMainWin::tr("File list (*.nvkfl)"));
    dialog.setObjectName(QStringLiteral("saveListDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without extension gets ".nvkfl" before the dialog asks about replacing a file.
    dialog.setDefaultSuffix(QStringLiteral("nvkfl"));
    // A cancelled dialog, or one with no file chosen, writes nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    QStringList paths;
    // Untitled documents have no file and are left out; the others go in tab order as absolute
    // paths.
    for (const Editor* editor : documents.editors())
        if (editor->file)
            paths << NVKGlobal::absolutePath(editor->file->fileName());
    QString reason;
    // On failure the reason reported by writeFileAtomically is shown with the path.
    if (!NVKGlobal::writeFileAtomically(path, NVKGlobal::fileListBytes(paths), &reason))
        NVKGlobal::showSavingError(window, path, reason);
}

void DocumentManager::tellRefusedLines(const QString& listPath, const QList<int>& lines)
{
    // A list of garbage may refuse thousands of lines: the first ones say enough.
    constexpr int linesShown = 20;
    QStringList numbers;
    // Example: 25 refused lines show the first 20 numbers, in the locale's digits, then an
    // ellipsis.
    for (int i = 0; i < lines.size() && i < linesShown; ++i)
        numbers << QLocale().toString(lines.at(i));
    if (lines.size() > linesShown)
        numbers << QStringLiteral("…");
    QMessageBox::warning(window, NVKMainWin::tr("File list"),
                         NVKMainWin::tr("The file list\n%1\nnames paths that hold control characters, which no file "
                                        "name can hold. Lines skipped: %2")
                             .arg(NVKGlobal::visiblePath(listPath), numbers.join(QStringLiteral(", "))));
}

bool DocumentManager::openFileList(const QString& path, bool* stopAll)
{
    *stopAll = false;
    const QString identity = NVKGlobal::fileListIdentity(path);
    if (fileListsBeingOpened.contains(identity))
        return false;

    QAction* askOption = actions.optAskFileListOpening;
    // The menu option's check state decides when the action exists; otherwise the stored parameter
    // does.
    if (askOption ? askOption->isChecked() : params.askFileListOpening) {
        fileListQuestion.exec();
        const QAbstractButton* answer = fileListQuestion.clickedButton();
        // Opening the list as is skips reading it here.
        if (answer && answer == buttonOpenListAsIs)
            return true;
        // A closed dialog or Cancel stops this list and tells the caller to stop the rest.
        if (!answer || (answer != buttonOpenFiles && answer != buttonOpenFilesNoAsk)) {
            *stopAll = true;
            return false;
        }
        // trigger() rather than setChecked(), so that the option's own handler stores the change.
        if (answer == buttonOpenFilesNoAsk && askOption && askOption->isChecked())
            askOption->trigger();
    }

    QByteArray bytes;
    // Each outcome other than Read shows its own message and returns false, opening nothing.
    switch (NVKGlobal::readSmallFile(path, NVKGlobal::fileListLimit, &bytes)) {
    case NVKGlobal::SmallFileRead::Read:
        break;
    case NVKGlobal::SmallFileRead::NotRegular:
        NVKGlobal::showOpeningError(window, path);
        return false;
    case NVKGlobal::SmallFileRead::TooLarge:
        QMessageBox::critical(window, NVKMainWin::tr("Error"),
                              NVKMainWin::tr("The file list\n%1\nis larger than %2: it holds no list of files, and "
                                             "nothing was opened from it.")
                                  .arg(path, QLocale().formattedDataSize(NVKGlobal::fileListLimit, 0)));
        return false;
    case NVKGlobal::SmallFileRead::Missing:
    case NVKGlobal::SmallFileRead::Failed:
        QMessageBox::critical(window, NVKMainWin::tr("Error"), NVKMainWin::tr("Could not open\n") + path);
        return false;
    }
    QList<int> refusedLines;
    // Relative paths in the list are resolved against the list file's own directory.
    const QStringList paths = NVKGlobal::readFileList(bytes, QFileInfo(path).absolutePath(), &refusedLines);
    if (!refusedLines.isEmpty())
        tellRefusedLines(path, refusedLines);
    // The identity is held only while open runs, so the same list can be opened again later.
    fileListsBeingOpened.append(identity);
    open(paths);
    fileListsBeingOpened.removeOne(identity);
    // After its files are opened the result is false: the list itself is not opened as a document.
    return false;
}
