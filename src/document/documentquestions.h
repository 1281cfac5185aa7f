#pragma once

#include <QString>

// What a document asks its user, and the failures it reports to them. The window answers with its
// dialogs and message boxes; tests answer directly. Every question has a safe answer when nobody
// is there to ask: no, cancel, or an empty name.
class DocumentQuestions {
public:
    virtual ~DocumentQuestions() = default;

    // Reading a file of that many bytes can take long and much memory: read it all the same?
    virtual bool readLargeFile(const QString& path, qint64 size) = 0;
    // Where to save a document that has no file yet, or "Save as": an absolute or relative path,
    // empty when cancelled.
    virtual QString saveFileName() = 0;
    // Writing the document as plain text would lose its formatting: go on?
    virtual bool confirmFormatLoss() = 0;
    // Reloading the file drops the unsaved changes of the document named name: go on?
    virtual bool reloadDroppingChanges(const QString& name) = 0;
    // Reopening the file as encoding (its name) drops the unsaved changes of the document named
    // name: go on?
    virtual bool reopenDroppingChanges(const QString& name, const QString& encoding) = 0;
    // Nothing was written at path: the encoding chosen for the document cannot hold some of its
    // characters, which message names.
    virtual void tellUnencodable(const QString& path, const QString& message) = 0;

    // Another program changed the file at path since the document read or wrote it.
    enum class ChangedFile { Overwrite, Reload, Cancel };
    virtual ChangedFile overwriteChangedFile(const QString& path) = 0;

    // A new name for the file named currentName, in its own folder: empty when cancelled.
    virtual QString newFileName(const QString& currentName) = 0;

    // The document could not be written at path; reason says why when it is known.
    virtual void tellSavingError(const QString& path, const QString& reason) = 0;

    enum class Failure {
        Reading,        // the document's file could not be read again
        NoFileToReload, // a reload of a document that was never saved
        Opening,        // detail: a path that is not a file a document can be read from
        InvalidName,    // detail: a name chosen for a rename that is no plain file name
        NameTaken,      // detail: a name chosen for a rename that another file has
        Renaming,       // the file system refused the rename
        Decoding,       // detail: an encoding the file's bytes cannot be read as at all
    };
    virtual void tell(Failure failure, const QString& detail) = 0;
};
