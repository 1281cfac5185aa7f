#include "mainwindow/mainwindow.h"
#include "editor/documentformat.h"
#include "editor/editor.h"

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
    for (int i = 0; i < tabs.count(); ++i) {
        const Editor* editor = editorAt(i);
        if (editor && editor->file)
            text += editor->file->fileName() + QLatin1Char('\n');
    }
    // Written aside and swapped in at the end: a failed write never leaves a list truncated.
    const bool written = writeDocumentFile(path, text.toUtf8());
    if (!written)
        QMessageBox::critical(this, tr("Saving error"),
                              tr("Saving impossible at\n%1\nCheck that the device %2 has not been "
                                 "removed and that the file is not read-only.")
                                  .arg(path, path.left(2)));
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
