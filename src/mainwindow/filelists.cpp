#include "mainwindow/mainwindow.h"

#include "dialogs/savingerror.h"
#include "editor/editor.h"
#include "io/atomicwrite.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTextStream>

namespace {

// Lists that name each other through different spellings of a path (relative, symbolic link)
// must still be recognised as the same list.
QString listIdentity(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

void NVKMainWin::saveList()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save a list"), QString(), tr("File list (*.nvkfl)"));
    if (path.isEmpty())
        return;

    QString text;
    for (const Editor* editor : editors())
        if (editor->file)
            text += editor->file->fileName() + QLatin1Char('\n');
    if (!NVKGlobal::writeFileAtomically(path, text.toUtf8()))
        NVKGlobal::showSavingError(this, path);
}

bool NVKMainWin::openFileList(const QString& path, bool* stopAll)
{
    *stopAll = false;
    const QString identity = listIdentity(path);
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

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QMessageBox::critical(this, tr("Error"), tr("Could not open\n") + path);
        return false;
    }
    const QStringList paths = QTextStream(&file).readAll().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    file.close();

    fileListsBeingOpened.append(identity);
    open(paths);
    fileListsBeingOpened.removeOne(identity);
    return false;
}
