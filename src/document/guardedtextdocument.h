#pragma once

#include <QTextDocument>
#include <QUrl>
#include <QVariant>

// The QTextDocument of every open document. The pictures and style sheets its HTML names are read
// only from regular files of a size fitting their kind (NVKGlobal::readSmallFile: opened without
// waiting, never a FIFO or a device), or decoded from data: addresses; nothing is fetched from
// the network. A picture that cannot be had so is drawn as a missing one, a style sheet is empty.
class GuardedTextDocument : public QTextDocument {
    Q_OBJECT

public:
    explicit GuardedTextDocument(QObject* parent = nullptr);

    // What a document gets for the resource at url: for a picture (type ImageResource) always an
    // image, the missing-image picture when it cannot be read; for anything else the file's bytes,
    // or nothing. type -1: not known, as for the documents Qt makes on its own (copies of a
    // selection): a file that holds no picture then gives its bytes.
    static QVariant readResource(int type, const QUrl& url);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};
