#pragma once

#include "io/regularfile.h"

#include <QtGlobal>

class QFile;
class QString;
class QWidget;

namespace NVKGlobal {

// Documents and file lists larger than this are read only after the user agreed: 1 GiB.
constexpr qint64 largeFileSize = qint64(1) << 30;
// The size above which openForReading asks: largeFileSize, unless a test lowers it.
inline qint64 largeFileQuestionAbove = largeFileSize;

// Opens the document or file list at path for reading (openRegularFile), then, for a file larger
// than largeFileQuestionAbove, asks the user of parent's window whether to read it at all.
FileOpening openForReading(QWidget* parent, const QString& path, QFile* source);

// The critical "Openning error" box for a path that could not be opened as a document.
void showOpeningError(QWidget* parent, const QString& path);

} // namespace NVKGlobal
