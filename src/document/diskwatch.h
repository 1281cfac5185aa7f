#pragma once

#include "document/notice.h"

#include <QObject>
#include <QString>
#include <QTimer>

class Document;
class DocumentQuestions;

// What a file on disk looks like from outside: enough to tell that another program wrote,
// replaced or deleted it since the document last read or wrote it.
struct DiskState {
    bool exists = false;
    qint64 size = -1;
    qint64 modified = 0; // nanoseconds since the epoch
    quint64 inode = 0;
    quint64 device = 0;
    bool regular = false; // a regular file, not a FIFO, a device or a folder

    // A regular file without a byte in it.
    bool empty() const { return regular && size == 0; }

    static DiskState of(const QString& path);
    bool operator==(const DiskState& other) const;
    bool operator!=(const DiskState& other) const { return !(*this == other); }
};

// Watches the file of one document for changes made by other programs and reacts to them:
// - a document without unsaved changes is reloaded, keeping the cursor and the scroll position as
//   far as the new text allows, and the message bar says so;
// - a document with unsaved changes keeps them; the message bar offers "Reload" (which asks
//   first) and "Keep my version";
// - an emptied file does not replace the text: the document keeps it, unsaved, with the same
//   choice; should the file be written again before anything was typed, it is reloaded;
// - a deleted file marks the document (deleted()); saving writes the file again.
// Every save asks confirmSave() right before writing and every autosave holdsAutosave(), which
// compare the file with what the document last read or wrote, since the watcher misses some
// replacements. The document's own writes never count as changes: remember() records them.
class DiskWatch : public QObject {
    Q_OBJECT

public:
    explicit DiskWatch(Document* document);
    ~DiskWatch() override;

    // The document has just read or written bytes at path: that is the file as it knows it now.
    void remember(const QString& path, const QByteArray& bytes);
    // The same, for bytes known by their fingerprint.
    void remember(const QString& path, size_t bytesFingerprint);
    // The file may have changed since the bytes remembered were read: the next look at it compares
    // its bytes, whatever its size and time say.
    void forgetState() { known = DiskState(); }
    // What the watch keeps of the bytes it compares the file with.
    static size_t fingerprint(QByteArrayView bytes);
    // The same fingerprint, of bytes that come in pieces of any sizes (a file read bit by bit).
    class Fingerprint {
    public:
        void add(QByteArrayView bytes);
        size_t value() const;

    private:
        QByteArray partial; // the start of the next block
        size_t hash = 0;
    };
    // Right before a save to the remembered file: true when the save may write. When the file was
    // changed by another program since, asks whether to overwrite it, reload it (the unsaved
    // changes are lost; nothing is written) or cancel.
    bool confirmSave(DocumentQuestions* questions);
    // Right before an autosave: true when it must not write, because the file was changed or
    // deleted since the document last read or wrote it. A notice tells it once.
    bool holdsAutosave();
    // The file was deleted (or moved away) by another program.
    bool deleted() const { return isDeleted; }
    // Looks at the file now and reacts to a change; the watcher calls it shortly after reporting.
    void check();

signals:
    void deletedChanged(bool deleted);
    // What the watch tells about the file, and a notice of its that no longer holds.
    void notice(const Notice& notice);
    void noticeWithdrawn(const QString& text);

private:
    enum class Change { None, Changed, Deleted };
    // How the file at the given path differs from the one the document knows.
    Change changeOnDisk(const QString& at);
    void react(Change change);
    // Reads the file again, keeping the cursor and the scroll position as far as the new text allows,
    // and shows one of the notices (none when empty) once it is in or could not be read.
    void reloadKeepingView(const QString& reloadedNotice, const QString& failureNotice);
    void offerChoice();
    void keepEmptiedText();
    // The text of an emptied file was kept, and nothing was typed since.
    bool untouchedSinceEmptied() const;
    void keepMyVersion();
    void setDeleted(bool deleted);
    void notify(const QString& text, Notice::Kind kind, const QList<Notice::Action>& actions = {});
    void dismissOwnNotice();
    void watch(const QString& path);
    void unwatch();
    void onWatcherReport(const QString& reported);

    Document* document;
    QString path; // empty while the document has no file
    DiskState known;
    size_t knownHash = 0;
    DiskState offered; // the version on disk the bar last offered a choice about
    QString shownText; // the bar's last notice from here
    bool isDeleted = false;
    bool asking = false;   // the question before a save is open
    int keptRevision = -1; // the document's revision when the text of an emptied file was kept
    QTimer settle;         // lets a writing program finish before the file is looked at
};
