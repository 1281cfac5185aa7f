#pragma once

#include <QByteArray>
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

// How reading a whole small file (settings, a file list, a recovery entry, a picture) ended.
enum class SmallFileRead {
    Read,
    Missing,    // nothing by that name
    NotRegular, // a folder, a FIFO, a socket or a device: refused without reading from it
    TooLarge,   // over the limit for its kind: refused without reading it
    Failed,     // not allowed, a read error, or a name no file can have
};

// Reads the whole regular file at path, opened as openRegularFile does, when it holds at most
// limit bytes; a file that grows past the limit while it is read is refused too. why, when given,
// says what went wrong in words for the error log.
SmallFileRead readSmallFile(const QString& path, qint64 limit, QByteArray* bytes, QString* why = nullptr);

// Size limits of the files the program reads whole. Its own files and file lists are small text:
// anything larger is not one of them.
constexpr qint64 settingsFileLimit = qint64(1) << 20;
constexpr qint64 fileListLimit = qint64(1) << 20;
// Pictures and style sheets a document names.
constexpr qint64 imageFileLimit = qint64(50) << 20;
constexpr qint64 styleSheetFileLimit = qint64(1) << 20;
// Pictures are decoded only up to this many pixels, 256 MiB at 32 bits a pixel: a file of a few
// kilobytes can describe a 30000 x 30000 picture, gigabytes once decoded. Every picture the program
// decodes (named by a document, pasted, dropped, inserted) stays within it.
constexpr qint64 imagePixelLimit = qint64(64) << 20;
// The same limit for Qt's decoders (QImageReader::setAllocationLimit), in MiB.
constexpr int imageAllocationLimitMiB = int(imagePixelLimit * 4 >> 20);

// Documents larger than this are read only after the user agreed: 1 GiB.
constexpr qint64 largeFileSize = qint64(1) << 30;
// The size above which the user is asked: largeFileSize, unless a test lowers it.
inline qint64 largeFileQuestionAbove = largeFileSize;

} // namespace NVKGlobal
