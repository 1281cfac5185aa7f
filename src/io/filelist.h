#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// A file list (".nvkfl"): the paths of documents, one a line, opened together.
namespace NVKGlobal {

// True when path names a file list, by its ending (any case).
bool isFileList(const QString& path);
// The paths a list's bytes name, in file order, ready to open. A relative path is taken from
// folder, the list's own, so a list means the same files wherever the program runs; every path
// comes out absolute and clean. A line that no file can be named by (control characters, a NUL
// above all) is left out, and its number, from 1, goes to refusedLines.
QStringList readFileList(const QByteArray& bytes, const QString& folder, QList<int>* refusedLines);
// The paths a list's bytes name, in file order: carriage returns are dropped and empty lines
// skipped, as a text-mode stream reads them.
QStringList fileListPaths(const QByteArray& bytes);
// The same, each with its line number (from 1).
QList<std::pair<int, QString>> numberedFileListPaths(const QByteArray& bytes);
// The bytes of a list holding paths, each followed by a line break.
QByteArray fileListBytes(const QStringList& paths);
// One name for a list however its path is spelled (relative, through a symbolic link), so that
// lists naming each other are recognised.
QString fileListIdentity(const QString& path);

} // namespace NVKGlobal
