#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// A file list (".nvkfl"): the paths of documents, one a line, opened together.
namespace NVKGlobal {

// True when path names a file list, by its ending (any case).
bool isFileList(const QString& path);
// Reads the paths of the list that source is open on, skipping empty lines. A relative path is
// taken from folder, the list's own, so a list means the same files wherever the program runs;
// every path comes out absolute and clean. False on a read error.
bool readFileList(QIODevice* source, const QString& folder, QStringList* paths);
// The paths a list's bytes name, in file order: carriage returns are dropped and empty lines
// skipped, as a text-mode stream reads them.
QStringList fileListPaths(const QByteArray& bytes);
// The bytes of a list holding paths, each followed by a line break.
QByteArray fileListBytes(const QStringList& paths);
// One name for a list however its path is spelled (relative, through a symbolic link), so that
// lists naming each other are recognised.
QString fileListIdentity(const QString& path);

} // namespace NVKGlobal
