#pragma once

#include "io/regularfile.h"

#include <QtGlobal>

class QFile;
class QString;
class QWidget;

namespace NVKGlobal {

// Opens the document or file list at path for reading (openRegularFile), then, for a file larger
// than largeFileQuestionAbove, asks the user of parent's window whether to read it at all.
FileOpening openForReading(QWidget* parent, const QString& path, QFile* source);
// The question asked before reading such a large file; true when the user agrees.
bool askToReadLargeFile(QWidget* parent, const QString& path, qint64 size);

// The critical "Openning error" box for a path that could not be opened as a document.
void showOpeningError(QWidget* parent, const QString& path);

} // namespace NVKGlobal
