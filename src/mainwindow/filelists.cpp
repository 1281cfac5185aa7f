#include "mainwindow/mainwindow.h"
#include "editor/editor.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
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

    // Written aside and committed at the end, so that a failed write never leaves an existing
    // list truncated.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    if (written) {
        QTextStream stream(&file);
        for (int i = 0; i < tabs.count(); ++i) {
            const Editor* editor = editorAt(i);
            if (editor && editor->file)
                stream << editor->file->fileName() << '\n';
        }
        stream.flush();
        written = stream.status() == QTextStream::Ok && file.commit();
    }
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
