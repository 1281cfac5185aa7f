#pragma once

#include <QString>

class QFile;

// Names of files: the display name of a document's path, and where the program keeps its own files.

// The part of the path after its last "/".
QString getFileName(const QString& path);
// The same for a file's path; "New document" for a document without a file.
QString getFileName(const QFile* file);

namespace NVKGlobal {

// The path a document, the recent list or a file list keeps: absolute, taken from base when
// relative (the current folder when base is empty), with ".", ".." and doubled slashes cleaned
// away. Symbolic links are kept as named: the user's name for a file is the one shown and stored.
// An empty path stays empty.
QString absolutePath(const QString& path, const QString& base = QString());

// A file the program keeps beside its executable: the program's directory followed by path,
// which starts with "/" ("/params.set").
QString programPath(const QString& path);
// A picture of the icon tree beside the program: relative is taken from "resources/" ("file/new.png").
QString resourcePath(const QString& relative);

} // namespace NVKGlobal
