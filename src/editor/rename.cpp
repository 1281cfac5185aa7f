#include "editor/editor.h"
#include "dialogs/formatwarning.h"
#include "editor/renamewindow.h"
#include "io/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// A name that stays a file in the file's own directory: no directory part, not the directory
// itself nor its parent.
bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

// A dangling symbolic link counts as taken: saving through it would create its target elsewhere.
bool entryExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

bool Editor::rename()
{
    if (loading())
        return false;
    if (!file)
        return saveAs();
    const QString oldPath = file->fileName();
    const QString directory = oldPath.left(oldPath.lastIndexOf(QLatin1Char('/')) + 1);

    QString newPath;
    for (;;) {
        RenameWindow window(this, getFileName(file));
        if (window.exec() != QDialog::Accepted)
            return false;
        const QString name = window.getName();
        if (!isPlainFileName(name)) {
            QMessageBox::critical(this, tr("Renaming impossible"), tr("\"%1\" is not a valid file name.").arg(name));
            continue;
        }
        newPath = directory + name;
        if (newPath == oldPath)
            return save();
        if (!entryExists(newPath))
            break;
        QMessageBox::critical(this, tr("Renaming impossible"),
                              tr("\"%1\" already exists in the same directory.").arg(name));
    }

    if (isRichText(oldPath) && !isRichText(newPath) && !NVKGlobal::confirmFormatLoss(this))
        return false;

    // QFile::rename never replaces an existing file, so a name taken since the check is safe too.
    if (!file->rename(newPath)) {
        QMessageBox::critical(this, tr("Renaming error"), tr("The file could not be renamed."));
        return false;
    }

    const bool wasModified = modified;
    modified = true;
    if (save()) {
        emit newName(getFileName(file), index, oldPath);
        return true;
    }

    // The failed save left the file's old content untouched: giving it its old name back keeps
    // file, name and format consistent, and the document keeps its text either way.
    if (file->rename(oldPath)) {
        modified = wasModified;
        emit newName((modified ? QStringLiteral("* ") : QString()) + getFileName(file), index, QString());
    } else {
        // Something took the old name meanwhile: the file stays under its new one.
        emit newName(QStringLiteral("* ") + getFileName(file), index, oldPath);
    }
    return false;
}
