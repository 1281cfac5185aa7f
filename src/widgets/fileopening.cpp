/*
 * Opens a document for reading and reports when it cannot be opened, using Qt message boxes.
 * openForReading opens the file through openRegularFile. When the file opened and is larger than
 * largeFileQuestionAbove, it asks askToReadLargeFile before the caller reads it. showOpeningError
 * reports a path that could not be opened.
 */
#include "widgets/fileopening.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QMessageBox>

namespace NVKGlobal {

FileOpening openForReading(QWidget* parent, const QString& path, QFile* source)
{
    const FileOpening opening = openRegularFile(path, source);
    // Any result other than Opened is passed on as it is; when the user declines a large file, the
    // file is closed here and the caller gets Declined.
    if (opening != FileOpening::Opened || source->size() <= largeFileQuestionAbove ||
        askToReadLargeFile(parent, path, source->size()))
        return opening;
    source->close();
    return FileOpening::Declined;
}

bool askToReadLargeFile(QWidget* parent, const QString& path, qint64 size)
{
    // No is the default button, so pressing Enter alone does not start a long read.
    const auto answer = QMessageBox::question(
        parent, QCoreApplication::translate("NVKMainWin", "Large file"),
        QCoreApplication::translate("NVKMainWin",
                                    "The file\n%1\nis large (%2). Opening it can take a long time and much memory.\n"
                                    "Do you want to open it ?")
            .arg(path, QLocale().formattedDataSize(size)),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

void showOpeningError(QWidget* parent, const QString& path)
{
    // Translated in the main window's context, where the box always was.
    QMessageBox::critical(parent, QCoreApplication::translate("NVKMainWin", "Openning error"),
                          QCoreApplication::translate("NVKMainWin", "Could not open\n") + path);
}

} // namespace NVKGlobal
