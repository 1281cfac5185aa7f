#include "mainwindow/documentmanager.h"

#include "widgets/fileopening.h"
#include "widgets/savingerror.h"
#include "editor/editor.h"
#include "io/atomicwrite.h"
#include "io/filelist.h"
#include "io/paths.h"
#include "mainwindow/documenttabs.h"
#include "mainwindow/mainwindow.h"
#include "widgets/windowactions.h"
#include "settings/params.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

void DocumentManager::completeFileListQuestion()
{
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    QStringList paths;
    for (const Editor* editor : documents.editors())
        if (editor->file)
            paths << NVKGlobal::absolutePath(editor->file->fileName());
    QString reason;
    if (!NVKGlobal::writeFileAtomically(path, NVKGlobal::fileListBytes(paths), &reason))
        NVKGlobal::showSavingError(window, path, reason);
}

bool DocumentManager::openFileList(const QString& path, bool* stopAll)
{
    *stopAll = false;
    const QString identity = NVKGlobal::fileListIdentity(path);
    if (fileListsBeingOpened.contains(identity))
        return false;

    QAction* askOption = actions.optAskFileListOpening;
    if (askOption ? askOption->isChecked() : params.askFileListOpening) {
        fileListQuestion.exec();
        const QAbstractButton* answer = fileListQuestion.clickedButton();
        if (answer && answer == buttonOpenListAsIs)
            return true;
        if (!answer || (answer != buttonOpenFiles && answer != buttonOpenFilesNoAsk)) {
            *stopAll = true;
            return false;
        }
        // trigger() rather than setChecked(), so that the option's own handler stores the change.
        if (answer == buttonOpenFilesNoAsk && askOption && askOption->isChecked())
            askOption->trigger();
    }

    QFile source;
    QStringList paths;
    switch (NVKGlobal::openForReading(window, path, &source)) {
    case NVKGlobal::FileOpening::Opened:
        if (NVKGlobal::readFileList(&source, QFileInfo(path).absolutePath(), &paths))
            break;
        [[fallthrough]];
    case NVKGlobal::FileOpening::Failed:
        QMessageBox::critical(window, NVKMainWin::tr("Error"), NVKMainWin::tr("Could not open\n") + path);
        return false;
    case NVKGlobal::FileOpening::NotRegular:
        NVKGlobal::showOpeningError(window, path);
        return false;
    case NVKGlobal::FileOpening::Declined:
        return false;
    }
    fileListsBeingOpened.append(identity);
    open(paths);
    fileListsBeingOpened.removeOne(identity);
    return false;
}
