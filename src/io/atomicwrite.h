#pragma once

#include <QByteArray>
#include <QString>

namespace NVKGlobal {

// Writes bytes to path, which must be (or become) a regular file; a symbolic link keeps pointing at
// the updated target. A device, FIFO, socket or folder is left alone: false, and error says so.
// The file is replaced by a new one only once everything was written, and only when the new one
// carries all the old one had: owner, group, mode, ACL and other extended attributes. When it
// cannot (another owner's file in a shared or sticky folder, a folder where no file can be
// created), or the file has other names (hard links), it is written in place instead, once room
// for the new bytes is reserved: a full disk or the file-size limit still leaves it untouched.
// On failure the old file is untouched, false is returned and error says why. Every file the
// program writes (documents, settings, the recent list, file lists, recovery data, error logs,
// PDF exports) goes through here.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Whether path is named as writeFileAtomically names the temporary file it makes beside a file it
// replaces: that file's name, a dot and six letters or digits.
bool isTemporaryFileName(const QString& path);

// Creates path as a new, empty regular file; never opens one that exists (O_EXCL), so a name
// taken meanwhile is left as it is. False with error when nothing was created (errorNumber, when
// given, is EEXIST for a name already taken).
bool createNewFile(const QString& path, QString* error = nullptr, int* errorNumber = nullptr);

// Whether writing to path would write a regular file: it leads (through links) to one, or to
// nothing yet. Otherwise false, and why says what is there. For writers that cannot go through
// writeFileAtomically (Qt's PDF engine printing to a file).
bool leadsToRegularFile(const QString& path, QString* why = nullptr);

} // namespace NVKGlobal
