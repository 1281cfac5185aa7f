#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace NVKGlobal {

// The temporary files writeFileAtomically makes beside the files it replaces ("notes.txt.Ab3dE9"),
// each recorded before it is made and its record removed once it was renamed or deleted: a
// program killed in the middle of a save leaves a record naming what it left, and the next start
// removes that (removeRecordedTemporaries) instead of leaving megabytes beside the user's file.
//
// A record is a file of its own ("<n>.temporary") holding the temporary's path, in a folder
// private to the user that the program's crash recovery keeps for each running program.

// From now on, records go to the folder that folderFor gives for a file about to be written ("":
// none for that file; made on demand). owner identifies the caller, which alone stops it.
void setTemporaryRecordFolder(const void* owner, std::function<QString(const QString& target)> folderFor);
void clearTemporaryRecordFolder(const void* owner);

// The record of one temporary file while it exists: written by note() before the file is made,
// removed by the destructor, once the file was renamed or deleted.
class TemporaryRecord {
public:
    TemporaryRecord() = default;
    TemporaryRecord(const TemporaryRecord&) = delete;
    TemporaryRecord& operator=(const TemporaryRecord&) = delete;
    ~TemporaryRecord();

    // Records temporary, the name of a file about to be made beside target; a second call (the
    // name was taken) records the next name instead. Nothing stops a save: where no record can be
    // written, the file is made unrecorded.
    void note(const QString& target, const QByteArray& temporary);

private:
    QByteArray recordPath;
};

// Whether name is the file name of a record.
bool isTemporaryRecordName(const QString& name);

// Handles the records in folder, left by a program that is gone: the file each one names is
// deleted when it is still what the writer left, a regular file (not a link) of the user's own,
// with no other name, named as the writer names its temporary files; anything else is left alone.
// Each record is deleted once handled. removed and leftAlone get the paths, for the log.
void removeRecordedTemporaries(const QString& folder, QStringList* removed, QStringList* leftAlone);

} // namespace NVKGlobal
