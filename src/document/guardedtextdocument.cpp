#include "document/guardedtextdocument.h"

#include "io/regularfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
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

QImage decodedImage(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Qt's allocation limit refuses a picture too large to hold once decoded.
    QImageReader reader(&buffer);
    return reader.read();
}

// The local file url names; empty for any other address. A relative name is taken from the
// current folder, as Qt takes it for a document that has no address of its own.
QString localPath(const QUrl& url)
{
    const QUrl absolute =
        url.isRelative() ? QUrl::fromLocalFile(QDir::currentPath() + QLatin1Char('/')).resolved(url) : url;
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
    });
    setResourceProvider([](const QUrl&) { return QVariant(); });
}

QVariant GuardedTextDocument::readResource(int type, const QUrl& url)
{
    // Decoded from the address itself, by Qt (QTextDocument::loadResource).
    if (isDataAddress(url))
        return QVariant();
    const QString path = localPath(url);
    const qint64 limit = type == StyleSheetResource ? NVKGlobal::styleSheetFileLimit : NVKGlobal::imageFileLimit;
    QByteArray bytes;
    const bool read =
        !path.isEmpty() && NVKGlobal::readSmallFile(path, limit, &bytes) == NVKGlobal::SmallFileRead::Read;
    if (type != ImageResource && type != unknownType)
        return read ? bytes : QByteArray();
    const QImage image = read ? decodedImage(bytes) : QImage();
    if (image.isNull() && read && type == unknownType)
        return bytes; // perhaps a style sheet
    return drawable(image.isNull() ? missingImage() : image);
}

QVariant GuardedTextDocument::loadResource(int type, const QUrl& name)
{
    QVariant resource = isDataAddress(name) ? QTextDocument::loadResource(type, name) : readResource(type, name);
    if (type == ImageResource && resource.typeId() != QMetaType::QPixmap && resource.typeId() != QMetaType::QImage)
        resource = drawable(missingImage()); // a data: address that holds no picture
    // Kept: the layout asks again at every paint.
    addResource(type, name, resource);
    return resource;
}
