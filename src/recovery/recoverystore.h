#pragma once

#include "recovery/recoveryentry.h"
#include "recovery/sessionlock.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The recovery folder: one session folder per running program, holding its lock file and one entry
// file per unsaved document, each written atomically. Folders are 0700 and files 0600, whatever the
// umask: the entries hold the user's text. A session whose lock is free was left by a
// program that did not close normally; its entries can be restored.
//
// This program's own session (writeEntry, removeEntry, removeSession) is made on the first write and
// used from one thread at a time; takeAbandoned and discard touch other sessions only.
class RecoveryStore {
public:
    // Another program's session, held by us until the object (its lock) goes.
    struct AbandonedSession {
        QString folder;
        std::shared_ptr<SessionLock> lock;
        QList<RecoveryEntry> entries; // in tab order
    };

    explicit RecoveryStore(const QString& folder);

    QString folder() const { return root; }
    // Whether entries can be written: the folder, or the nearest folder that exists on its way, may
    // be written in by the user.
    bool mayWrite() const;
    QString sessionFolder() const { return ownFolder; }

    // Writes the entry of document id (replacing its earlier one); false with error on failure.
    bool writeEntry(int id, const RecoveryEntry& entry, QString* error = nullptr);
    void removeEntry(int id);
    // Removes this program's session, and the recovery folder when nothing else is left in it.
    void removeSession();

    // Takes the sessions of programs that are gone, oldest first, with their readable entries; each
    // damaged entry (or unreadable file) is described in problems and left out.
    QList<AbandonedSession> takeAbandoned(QStringList* problems) const;
    // Deletes a taken session with everything in it.
    void discard(AbandonedSession& session) const;

private:
    bool ensureSession(QString* error);
    QString entryPath(int id) const;
    void removeFolderIfEmpty() const;

    QString root;
    QString ownFolder;
    SessionLock ownLock;
};
