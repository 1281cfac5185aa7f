#include "document/guardedtextdocument.h"

#include "io/regularfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QThread>

#include <mutex>

namespace {

constexpr int unknownType = -1;

// Pixmaps belong to the GUI thread; a document built in the background gets images.
QVariant drawable(const QImage& image)
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread())
        return QPixmap::fromImage(image);
    return image;
}

QImage missingImage()
{
    // The picture Qt itself draws for an image it cannot find.
    QImage image(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
    if (image.isNull()) {
        image = QImage(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::lightGray);
    }
    return image;
}

// The picture bytes hold; null when they hold none, or one of more than imagePixelLimit pixels
// (its size then in tooLarge).
QImage decodedImage(const QByteArray& bytes, QSize* tooLarge)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size its header states, known without decoding; a format that cannot tell it meets
    // Qt's allocation limit instead.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > NVKGlobal::imagePixelLimit) {
        if (tooLarge)
            *tooLarge = size;
        return QImage();
    }
    return reader.read();
}

// The bytes a data: address holds, base64 or percent-encoded; false when it holds none, or more
// than a picture file may.
bool dataAddressBytes(const QUrl& url, QByteArray* bytes)
{
    // As few copies as can be: the address may be tens of megabytes.
    QByteArray payload = url.toEncoded();
    const qsizetype comma = payload.indexOf(',');
    if (comma < 0)
        return false;
    const bool base64 = QByteArrayView(payload).first(comma).endsWith(";base64");
    payload.remove(0, comma + 1);
    if (payload.contains('%'))
        payload = QByteArray::fromPercentEncoding(payload);
    *bytes = base64 ? QByteArray::fromBase64(payload) : std::move(payload);
    return bytes->size() <= NVKGlobal::imageFileLimit;
}

// The local file url names; empty for any other address. A relative name leads to base's folder,
// and nowhere without one: never to the program's current folder.
QString localPath(const QUrl& url, const QUrl& base)
{
    const QUrl absolute = url.isRelative() ? (base.isEmpty() ? QUrl() : base.resolved(url)) : url;
    return absolute.isLocalFile() ? absolute.toLocalFile() : QString();
}

bool isDataAddress(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0;
}

} // namespace

GuardedTextDocument::GuardedTextDocument(QObject* parent)
    : QTextDocument(parent)
{
    // Qt's own reading of a resource opens any path and reads it to its end (a FIFO blocks, a device
    // never ends). The documents Qt makes by itself (the copy of a selection, for other programs)
    // go through the default provider; this one answers through loadResource, which knows the kind.
    static std::once_flag installed;
    std::call_once(installed, [] {
        QTextDocument::setDefaultResourceProvider([](const QUrl& url) { return readResource(unknownType, url); });
        // Qt's own decoding (pictures pasted, formats that do not tell their size) keeps to the same limit.
        QImageReader::setAllocationLimit(NVKGlobal::imageAllocationLimitMiB);
    });
    setResourceProvider([](const QUrl&) { return QVariant(); });
}

QVariant GuardedTextDocument::readResource(int type, const QUrl& url, const QUrl& base, QSize* tooLarge)
{
    QByteArray bytes;
    bool read = false;
    if (isDataAddress(url)) {
        // Anything but a picture is decoded from the address by Qt (QTextDocument::loadResource).
        if (type != ImageResource)
            return QVariant();
        read = dataAddressBytes(url, &bytes);
    } else {
        const QString path = localPath(url, base);
        const qint64 limit = type == StyleSheetResource ? NVKGlobal::styleSheetFileLimit : NVKGlobal::imageFileLimit;
        read = !path.isEmpty() && NVKGlobal::readSmallFile(path, limit, &bytes) == NVKGlobal::SmallFileRead::Read;
    }
    if (type != ImageResource && type != unknownType)
        return read ? bytes : QByteArray();
    const QImage image = read ? decodedImage(bytes, tooLarge) : QImage();
    if (image.isNull() && read && type == unknownType)
        return bytes; // perhaps a style sheet
    return drawable(image.isNull() ? missingImage() : image);
}

QVariant GuardedTextDocument::loadResource(int type, const QUrl& name)
{
    QSize tooLarge;
    QVariant resource = isDataAddress(name) && type != ImageResource ? QTextDocument::loadResource(type, name)
                                                                     : readResource(type, name, baseUrl(), &tooLarge);
    if (tooLarge.isValid()) {
        refused = tooLarge;
        emit pictureTooLarge(tooLarge);
    }
    // Kept: the layout asks again at every paint.
    addResource(type, name, resource);
    return resource;
}
