#pragma once

#include "recovery/recoverystore.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <functional>

class Editor;
class QWidget;

// Keeps the unsaved content of every watched document in the recovery folder a few seconds after
// its last edit, and offers at start what programs that did not close normally left there. The
// text is copied on the GUI thread; encoding and writing happen on a worker thread of its own, in
// the order they were asked for.
class RecoveryController : public QObject {
    Q_OBJECT

public:
    explicit RecoveryController(const QString& folder, QObject* parent = nullptr);
    // A clean end: see finish().
    ~RecoveryController() override;

    // Follows editor until it is destroyed: its unsaved content is kept after each pause in editing;
    // its entry goes as soon as it has no unsaved changes (saved, or undone to the saved text) and
    // when it is closed. Where nothing can be kept (a folder that cannot be written, a failed
    // write), the editor's message bar says that crash recovery is off.
    void watch(Editor* editor);
    // Asks once whether to restore what programs that did not close normally left; each restored
    // document goes, modified, into an editor made by newEditor. "No" deletes the data after a
    // second question. Nothing is asked when nothing was left.
    void offerRestore(QWidget* parent, const std::function<Editor*()>& newEditor);
    // Keeps every pending change now, without waiting for the pause.
    void writePending();
    // Returns once everything asked of the worker so far is done.
    void waitForWorker();
    // A clean end: waits for the worker and removes this program's recovery data; nothing is kept
    // afterwards. Called when the window closes.
    void finish();

    const RecoveryStore& store() const { return recoveryStore; }

    int idleDelay = 3000;     // milliseconds after the last edit before it is kept
    int longestDelay = 30000; // milliseconds an edit waits at most while editing goes on

signals:
    // The worker finished an entry's write (ok or not); for tests and benchmarks.
    void entryWritten(bool ok);

private:
    struct Tracked {
        int id = 0;
        bool dirty = false;    // changed since it was last kept
        bool kept = false;     // an entry exists or is being written
        bool inFlight = false; // a write is queued or running
        QElapsedTimer sinceCopy;
        qint64 copyCost = 0;  // milliseconds the last copy took on the GUI thread
        bool toldOff = false; // the editor's message bar says that recovery is off
    };

    void changed(Editor* editor);
    // Writes the entry of editor, if it has unsaved changes, before returning.
    void keepNow(Editor* editor);
    void schedule();
    void forget(QObject* editor);
    void keep(Editor* editor, Tracked& tracked);
    void drop(Tracked& tracked);
    void written(QObject* editor, bool ok);
    void tellRecoveryOff(Editor* editor, Tracked& tracked);
    template <typename Function> void onWorker(Function&& function);
    void logProblems(const QString& what, const QStringList& problems);
    // names one a line, the first dozen and how many more.
    static QString shortList(const QStringList& names);

    RecoveryStore recoveryStore;
    QThread workerThread;
    QObject* worker = nullptr; // lives in workerThread
    QHash<QObject*, Tracked> tracked;
    QTimer idleTimer;
    QElapsedTimer oldestChange;
    int nextId = 1;
    bool finished = false;
    QString lastWriteError; // worker side: one log per distinct failure
};
