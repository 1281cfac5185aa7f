#include "mainwindow/mainwindow.h"

#include "dialogs/fileopening.h"
#include "dialogs/savingerror.h"
#include "editor/editor.h"
#include "io/atomicwrite.h"
#include "io/filelist.h"
#include "io/paths.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

void NVKMainWin::saveList()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save a list"), QString(), tr("File list (*.nvkfl)"));
    if (path.isEmpty())
        return;
    QStringList paths;
    for (const Editor* editor : documents.editors())
        if (editor->file)
            paths << NVKGlobal::absolutePath(editor->file->fileName());
    QString reason;
    if (!NVKGlobal::writeFileAtomically(path, NVKGlobal::fileListBytes(paths), &reason))
        NVKGlobal::showSavingError(this, path, reason);
}

bool NVKMainWin::openFileList(const QString& path, bool* stopAll)
{
    *stopAll = false;
    const QString identity = NVKGlobal::fileListIdentity(path);
    if (fileListsBeingOpened.contains(identity))
        return false;

    const bool ask = optAskFileListOpening ? optAskFileListOpening->isChecked() : params.askFileListOpening;
    if (ask) {
        fileListQuestion.exec();
        const QAbstractButton* answer = fileListQuestion.clickedButton();
        if (answer && answer == buttonOpenListAsIs)
            return true;
        if (!answer || (answer != buttonOpenFiles && answer != buttonOpenFilesNoAsk)) {
            *stopAll = true;
            return false;
        }
        // trigger() rather than setChecked(), so that the option's own handler stores the change.
        if (answer == buttonOpenFilesNoAsk && optAskFileListOpening && optAskFileListOpening->isChecked())
            optAskFileListOpening->trigger();
    }

    QFile source;
    QStringList paths;
    switch (NVKGlobal::openForReading(this, path, &source)) {
    case NVKGlobal::FileOpening::Opened:
        if (NVKGlobal::readFileList(&source, QFileInfo(path).absolutePath(), &paths))
            break;
        [[fallthrough]];
    case NVKGlobal::FileOpening::Failed:
        QMessageBox::critical(this, tr("Error"), tr("Could not open\n") + path);
        return false;
    case NVKGlobal::FileOpening::NotRegular:
        NVKGlobal::showOpeningError(this, path);
        return false;
    case NVKGlobal::FileOpening::Declined:
        return false;
    }
    fileListsBeingOpened.append(identity);
    open(paths);
    fileListsBeingOpened.removeOne(identity);
    return false;
}
