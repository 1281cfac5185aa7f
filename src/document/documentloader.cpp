#include "document/documentloader.h"

#include "document/diskwatch.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTextDocument>
#include <QThread>

#include <algorithm>

namespace {

// How long a cancelled load may keep the window waiting for its thread, in milliseconds.
constexpr int detachAfter = 100;

// Reads plain text piece by piece while it is of the kind PlainTextBuilder builds, into result
// (no document once cancelled). False, with source back at its start, when it must be read whole.
bool loadByPieces(QFile* source, const DocumentSettings& settings, BuildProgress* progress,
                  DocumentLoader::Result* result)
{
    PlainTextBuilder builder(settings);
    DiskWatch::Fingerprint fingerprint;
    const qint64 size = source->size();
    qint64 done = 0;
    QByteArray piece(DocumentLoader::pieceSize, Qt::Uninitialized);
    for (;;) {
        if (progress && progress->cancelled.load(std::memory_order_relaxed))
            return true;
        const qint64 read = source->read(piece.data(), piece.size());
        if (read < 0) {
            result->readError = true;
            return true;
        }
        if (read == 0)
            break;
        result->bytesRead += read;
        const QByteArrayView bytes(piece.constData(), read);
        fingerprint.add(bytes);
        if (!builder.add(bytes))
            break;
        done += read;
        if (progress && size > 0)
            progress->permille.store(int(std::min(done, size) * 1000 / size), std::memory_order_relaxed);
    }
    result->built = builder.finish();
    if (result->built.document) {
        result->bytesHash = fingerprint.value();
        return true;
    }
    if (!source->seek(0)) {
        result->readError = true;
        return true;
    }
    result->bytesRead = 0;
    return false;
}

// Looked for here, off the window's thread for a large file: it takes a pass over all the text.
void findUnshown(DocumentLoader::Result* result)
{
    if (result->built.document)
        result->unshown = UnshownCharacters::in(*result->built.document);
}

void checkSize(QFile* source, DocumentLoader::Result* result)
{
    result->changedWhileRead = result->bytesRead != result->sizeAtStart || source->size() != result->sizeAtStart;
}

} // namespace

struct DocumentLoader::Work {
    std::unique_ptr<QFile> source;
    bool rich = false;
    DocumentSettings settings;
    BuildProgress progress;
    QThread* home = nullptr; // the thread the finished document goes to
    Result result;
};

DocumentLoader::Result DocumentLoader::load(QFile* source, bool rich, const DocumentSettings& settings,
                                            BuildProgress* progress)
{
    Result result;
    result.sizeAtStart = source->size();
    if (!rich && !settings.encoding && loadByPieces(source, settings, progress, &result)) {
        checkSize(source, &result);
        source->close();
        findUnshown(&result);
        return result;
    }
    // Rich text, plain text of another kind and text in a chosen encoding are decoded whole.
    QByteArray bytes = source->readAll();
    if (source->error() != QFileDevice::NoError) {
        result.readError = true;
        return result;
    }
    result.bytesRead = bytes.size();
    checkSize(source, &result);
    source->close();
    result.bytesHash = DiskWatch::fingerprint(bytes);
    result.built = buildDocument(std::move(bytes), rich, settings, progress);
    findUnshown(&result);
    return result;
}

DocumentLoader::DocumentLoader(std::unique_ptr<QFile> source, bool rich, DocumentSettings settings, QObject* parent)
    : QObject(parent)
    , work(std::make_shared<Work>())
{
    work->source = std::move(source);
    work->rich = rich;
    work->settings = std::move(settings);
    work->home = QThread::currentThread();
    // The file now belongs to the loading thread alone.
    work->source->moveToThread(nullptr);
    thread = QThread::create([work = work] {
        work->result = load(work->source.get(), work->rich, work->settings, &work->progress);
        work->source.reset();
        if (QTextDocument* document = work->result.built.document.get())
            document->moveToThread(work->home);
    });
    thread->setObjectName(QStringLiteral("documentLoader"));
    // finished is emitted on the loading thread and received here, once the result is complete.
    connect(thread, &QThread::finished, this, &DocumentLoader::finished);
    thread->start();
}

DocumentLoader::~DocumentLoader()
{
    work->progress.cancelled = true;
    // Plain text stops within a slice. The HTML parser cannot be stopped: rather than keep the
    // window waiting for it, the thread finishes alone and its work is thrown away.
    if (thread->wait(QDeadlineTimer(detachAfter))) {
        delete thread;
        return;
    }
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (thread->isFinished()) // it may have ended before the connection was made
        delete thread;
}

int DocumentLoader::permille() const
{
    return work->rich ? -1 : work->progress.permille.load(std::memory_order_relaxed);
}

DocumentLoader::Result DocumentLoader::takeResult()
{
    return std::move(work->result);
}
