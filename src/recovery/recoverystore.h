#pragma once

#include "recovery/recoveryentry.h"
#include "recovery/sessionlock.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

// The recovery folder: one session folder per running program ("<pid>-<random>"), holding its lock
// file and one entry file per unsaved document ("<id>.entry"), each written atomically. Folders are
// 0700 and files 0600, whatever the umask: the entries hold the user's text. A session whose lock
// is free was left by a program that did not close normally; its entries can be restored.
//
// The folder is used only when it is a real folder of the user's (not a link, not another's), and
// only files named as the store names them are ever deleted: whatever else lies there is left
// alone. An entry that cannot be read is never deleted: it is moved aside into "damaged/".
//
// This program's own session is made on the first write. writeEntry runs on one thread at a time;
// removeEntry may run on another meanwhile. takeAbandoned and discard touch other sessions only.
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
    // Whether entries can be written: the folder is the user's own (or, missing, can be made: the
    // nearest folder that exists on its way may be written in by the user).
    bool mayWrite() const;
    // Where damaged entries are moved to.
    QString damagedFolder() const;
    QString sessionFolder() const { return ownFolder; }

    // Where the atomic writer records the temporary file it makes beside target (see
    // NVKGlobal::TemporaryRecord): this session's folder, made on first use. "" for the files of
    // the recovery folder itself, whose leftovers the store knows by name, or when it cannot be made.
    QString temporaryRecordFolder(const QString& target);

    // Writes the entry of document id (replacing its earlier one); false with error on failure.
    // ticket, from entryTicket() when the write was decided, voids the write when the entry was
    // removed since: the document was saved meanwhile, and its text must not come back as unsaved.
    static constexpr quint64 noTicket = ~quint64(0);
    bool writeEntry(int id, const RecoveryEntry& entry, QString* error = nullptr, quint64 ticket = noTicket);
    quint64 entryTicket(int id) const;
    // Removes the entry of document id now, and voids the writes of it decided before.
    void removeEntry(int id);
    // Removes this program's session, and the recovery folder when nothing else is left in it.
    void removeSession();

    // Takes the sessions of programs that are gone, oldest first, with their readable entries. Each
    // damaged entry (or unreadable file) is moved into damagedFolder(), described in problems (for
    // the log) and its new path put in keptAside (for the user). Nothing is taken from a recovery
    // folder that is not a real folder of the user's: problems says so. The temporary files their
    // saves cut short left beside the user's files are deleted (NVKGlobal::removeRecordedTemporaries),
    // and listed in leftovers with what was left alone, for the log.
    QList<AbandonedSession> takeAbandoned(QStringList* problems, QStringList* keptAside = nullptr,
                                          QStringList* leftovers = nullptr) const;
    // Deletes a taken session: its entries, what interrupted writes left, its lock, and the folder
    // when nothing else is left in it.
    void discard(AbandonedSession& session) const;

private:
    bool ensureSession(QString* error);
    QString entryPath(int id) const;
    void removeFolderIfEmpty() const;
    // Deletes the files of a session folder that the store writes, the lock last.
    static void removeStoreFiles(const QString& folder, SessionLock* lock);
    QString moveAside(const QString& entryPath, QString* error) const;

    QString root;
    QString ownFolder;
    SessionLock ownLock;
    mutable QMutex entriesMutex; // own lock and tickets: removeEntry may come from another thread
    QHash<int, quint64> tickets;
};
