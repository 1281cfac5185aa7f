#pragma once

#include <QSize>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

// The QTextDocument of every open document. The pictures and style sheets its HTML names are read
// only from regular files of a size fitting their kind (NVKGlobal::readSmallFile: opened without
// waiting, never a FIFO or a device), or from data: addresses; nothing is fetched from
// the network. Relative names lead to baseUrl(), the folder of the document's file. A picture that
// cannot be had so is drawn as a missing one, a style sheet is empty.
class GuardedTextDocument : public QTextDocument {
    Q_OBJECT

public:
    explicit GuardedTextDocument(QObject* parent = nullptr);

    // What a document gets for the resource at url: for a picture (type ImageResource) always an
    // image, the missing-image picture when it cannot be read or holds more than
    // NVKGlobal::imagePixelLimit pixels; for anything else the file's bytes, or nothing. type -1:
    // not known, as for the documents Qt makes on its own (copies of a selection): a file that
    // holds no picture then gives its bytes. A relative url is taken from base (the document's
    // baseUrl(): its file's folder), and leads nowhere without one.
    // tooLarge, when given, receives the size of a picture refused for its pixels.
    static QVariant readResource(int type, const QUrl& url, const QUrl& base = QUrl(), QSize* tooLarge = nullptr);

    // The size of the last picture refused for its pixels (its import may read it, before anyone
    // listens to pictureTooLarge); invalid when none was.
    QSize pictureRefused() const { return refused; }

signals:
    // A picture the document names holds more pixels than NVKGlobal::imagePixelLimit: it is drawn
    // as a missing one (the document keeps naming it).
    void pictureTooLarge(const QSize& size);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QSize refused;
};
