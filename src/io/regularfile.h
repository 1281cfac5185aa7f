#pragma once

#include <QString>
#include <QtGlobal>

class QFile;

namespace NVKGlobal {

// How opening a file to read it as a document or a file list ended.
enum class FileOpening {
    Opened,     // the file is open and nothing was read yet
    NotRegular, // a folder, a FIFO, a socket or a device: refused without reading from it
    Declined,   // the user chose not to read a large file
    Failed,     // missing, not allowed, or a read error
};

// Opens path for reading when it leads to a regular file (a symbolic link to one is fine). The
// path is opened without waiting (a FIFO without a writer would block for ever) and its type is
// checked on the opened descriptor, so a file swapped for another kind after any check by name is
// still caught. On Opened, source reads the file and gives its size.
FileOpening openRegularFile(const QString& path, QFile* source);

// Documents and file lists larger than this are read only after the user agreed: 1 GiB.
constexpr qint64 largeFileSize = qint64(1) << 30;
// The size above which the user is asked: largeFileSize, unless a test lowers it.
inline qint64 largeFileQuestionAbove = largeFileSize;

} // namespace NVKGlobal
