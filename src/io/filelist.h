#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A file list (".nvkfl"): the paths of documents, one a line, opened together.
namespace NVKGlobal {

// True when path names a file list, by its ending (any case).
bool isFileList(const QString& path);
// Reads the paths of the list at path, skipping empty lines; false when it cannot be read.
bool readFileList(const QString& path, QStringList* paths);
// The paths a list's bytes name, in file order: carriage returns are dropped and empty lines
// skipped, as a text-mode stream reads them.
QStringList fileListPaths(const QByteArray& bytes);
// The bytes of a list holding paths, each followed by a line break.
QByteArray fileListBytes(const QStringList& paths);
// One name for a list however its path is spelled (relative, through a symbolic link), so that
// lists naming each other are recognised.
QString fileListIdentity(const QString& path);

} // namespace NVKGlobal
