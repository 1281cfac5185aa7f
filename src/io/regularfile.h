#pragma once

#include <QString>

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

} // namespace NVKGlobal
