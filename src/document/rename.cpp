#include "document/document.h"

#include "document/documentquestions.h"
#include "io/paths.h"

#include <QFile>
#include <QFileInfo>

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

bool Document::rename()
{
    if (loading())
        return false;
    if (!file)
        return saveAs();
    if (!questions)
        return false;
    const QString oldPath = file->fileName();
    const QString directory = oldPath.left(oldPath.lastIndexOf(QLatin1Char('/')) + 1);

    QString newPath;
    for (;;) {
        const QString name = questions->newFileName(getFileName(file));
        if (name.isNull())
            return false;
        if (!isPlainFileName(name)) {
            questions->tell(DocumentQuestions::Failure::InvalidName, name);
            continue;
        }
        newPath = directory + name;
        if (newPath == oldPath)
            return save();
        if (!entryExists(newPath))
            break;
        questions->tell(DocumentQuestions::Failure::NameTaken, name);
    }

    if (savesAsRichText() && !isRichText(newPath) && !questions->confirmFormatLoss())
        return false;

    // QFile::rename never replaces an existing file, so a name taken since the check is safe too.
    if (!file->rename(newPath)) {
        questions->tell(DocumentQuestions::Failure::Renaming, newPath);
        return false;
    }
    // Before the save: whatever keeps the document's unsaved text (crash recovery) must name the
    // file as it is now called, or a crash during the save offers it under a name that is gone.
    emit pathChanged();

    const bool wasModified = modified;
    modified = true;
    if (save()) {
        emit renamed(oldPath);
        return true;
    }

    // The failed save left the file's old content untouched: giving it its old name back keeps
    // file, name and format consistent, and the document keeps its text either way.
    if (file->rename(oldPath)) {
        modified = wasModified;
        emit pathChanged();
        emit modifiedChanged(modified);
    } else {
        // Something took the old name meanwhile: the file stays under its new one.
        emit renamed(oldPath);
    }
    return false;
}
