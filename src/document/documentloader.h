#pragma once

#include "document/documentbuilder.h"
#include "document/unshowncharacters.h"

#include <QObject>

#include <algorithm>
#include <memory>

class QFile;
class QThread;

// Reads an opened file and builds its document (buildDocument) on a thread of its own, so that
// the window goes on answering while a large file loads. It can be cancelled at any time; the
// result, or the failure, is announced on the thread that made the loader.
class DocumentLoader : public QObject {
    Q_OBJECT

public:
    // What reading a file gave: the document (null on a read error or once cancelled), and a
    // hash of the bytes read, for noticing later changes on disk.
    struct Result {
        BuiltDocument built;
        size_t bytesHash = 0;
        bool readError = false;
        // Another program changed the file's size while it was read (truncated or extended it):
        // the text may be part of one version and part of another.
        bool changedWhileRead = false;
        qint64 sizeAtStart = 0; // the file's size when reading began
        qint64 bytesRead = 0;
        UnshownCharacters unshown; // kept, but drawn as replacement marks
    };

    // Files up to this size are read at once by load(); larger ones in the background. Tests
    // lower it to load small files in the background.
    static inline qint64 backgroundAbove = qint64(1) << 20;
    // HTML takes about ten times longer to import than plain text: rich text above this size is
    // read in the background too.
    static inline qint64 richBackgroundAbove = qint64(128) << 10;
    // Whether load() reads a file of that size in the background.
    static bool inBackground(qint64 size, bool rich)
    {
        return size > (rich ? std::min(backgroundAbove, richBackgroundAbove) : backgroundAbove);
    }
    // Plain text is read by pieces of this many bytes; tests make them small.
    static inline qsizetype pieceSize = qsizetype(1) << 20;

    // Reads source whole and builds the document, on the calling thread.
    static Result load(QFile* source, bool rich, const DocumentSettings& settings, BuildProgress* progress = nullptr);

    // Starts reading source, an opened file, in the background.
    DocumentLoader(std::unique_ptr<QFile> source, bool rich, DocumentSettings settings, QObject* parent = nullptr);
    // Cancels a load still running and waits for its thread (a slice of text at most, or the
    // HTML parser).
    ~DocumentLoader() override;

    // How far the load is, in thousandths; -1 while it cannot tell (rich text).
    int permille() const;
    // The result, once finished() was emitted.
    Result takeResult();

signals:
    // The load is over: takeResult() tells how it went.
    void finished();

private:
    struct Work;
    std::shared_ptr<Work> work;
    QThread* thread = nullptr;
};
