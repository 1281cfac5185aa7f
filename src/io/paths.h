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

// A file that comes with the program, beside its executable: the program's directory followed by
// path, which starts with "/" ("/nvk_fr.qm").
QString programPath(const QString& path);
// A picture of the icon tree beside the program: relative is taken from "resources/" ("file/new.png").
QString resourcePath(const QString& relative);

// Whether path can name a file to open or create: not empty and without control characters. A NUL
// would end the name early and so name another, existing file; the others come from damaged lists.
bool isUsablePath(const QString& path);
// path for a message: each control character drawn as a visible sign (a NUL as "␀").
QString visiblePath(const QString& path);

// Where the program keeps the files it writes for itself. Beside the program when the user may
// write in its folder, so that a copy of the folder carries them along; otherwise (a program
// installed for every user) in the user's own folders under the XDG rules: the settings in
// $XDG_CONFIG_HOME/norvek-editor (~/.config/norvek-editor), recovery data and error logs in
// $XDG_STATE_HOME/norvek-editor (~/.local/state/norvek-editor). The program built for the Debian
// package always uses the user's folders.
struct OwnFolders {
    bool besideProgram = true;
    QString settings; // params.set, recent.set, extra.set
    QString state;    // recovery/ and "error logs/"

    // The decision for a program in programFolder, from the environment as it is now.
    static OwnFolders locate(const QString& programFolder);
};

// This program's folders, decided once, at their first use. Existing private folders (recovery
// data, error logs) that others may read are narrowed then, as left by an older version.
const OwnFolders& ownFolders();
// A settings file: name starts with "/" ("/params.set").
QString settingsPath(const QString& name);
// The folder of the recovery data, private to the user.
QString recoveryFolder();
// The folder of the error logs, with its trailing "/", private to the user.
QString errorLogFolder();

// Creates the settings folder with its missing parents, private to the user as the XDG rules ask,
// and answers whether the user may create and replace files in it.
bool makeSettingsFolder();
// Creates folder with its missing parents, each new one 0700, or narrows an existing folder to
// 0700; answers whether the user may create and replace files in it.
bool makePrivateFolder(const QString& folder);
// Narrows an existing folder of the user's to 0700 when others may enter it; nothing when it does
// not exist, is a link or is another's.
void narrowPrivateFolder(const QString& folder);
// Narrows a file to 0600, whatever the umask gave it.
bool makeFilePrivate(const QString& path);

} // namespace NVKGlobal
