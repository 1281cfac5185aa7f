#include "editor/embeddedimage.h"

#include "io/regularfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <QPixmap>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace {

// The formats kept as they are: those that browsers show as well as Qt reads them back.
QByteArray browserType(const QByteArray& format)
{
    // Formats are matched by exact, lowercase name, so "jpeg" and "jpg" both give image/jpeg. A
    // format missing here, such as "tiff", returns an empty type, and imageFromBytes then stores a
    // PNG instead.
    static const struct {
        const char* format;
        const char* mimeType;
    } kept[] = {{"png", "image/png"},   {"jpeg", "image/jpeg"}, {"jpg", "image/jpeg"},   {"gif", "image/gif"},
                {"webp", "image/webp"}, {"bmp", "image/bmp"},   {"svg", "image/svg+xml"}};
    for (const auto& entry : kept)
        if (format == entry.format)
            return entry.mimeType;
    return {};
}

} // namespace

namespace NVKGlobal {

QString EmbeddedImage::dataAddress() const
{
    // For a PNG the result starts "data:image/png;base64," and is followed by the bytes in base64.
    // Both parts are ASCII, so the Latin-1 conversion loses nothing.
    return QStringLiteral("data:%1;base64,%2")
        .arg(QString::fromLatin1(mimeType), QString::fromLatin1(bytes.toBase64()));
}

ImageRefusal imageFromBytes(const QByteArray& bytes, EmbeddedImage* image)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return ImageRefusal::NotAPicture;
    // The product is taken in qint64 so that large sides cannot overflow int. A header declaring
    // 10000 × 10000 pixels (100 million, over the limit of 67 108 864) is refused before decoding,
    // and an invalid size skips this check.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > largestImagePixels)
        return ImageRefusal::TooManyPixels;
    const QByteArray format = reader.format();
    // Decoded once all the same: a file that only starts like a picture is refused here, not
    // drawn as a missing one later.
    const QImage decoded = reader.read();
    if (decoded.isNull())
        return ImageRefusal::NotAPicture;
    // Checked again on the decoded picture, for formats whose header gave no size or a size other
    // than the one decoded.
    if (qint64(decoded.width()) * decoded.height() > largestImagePixels)
        return ImageRefusal::TooManyPixels;
    image->size = decoded.size();
    // A format that browsers show keeps the caller's bytes unchanged, with no re-encoding, while
    // an empty type falls through to PNG.
    image->mimeType = browserType(format);
    if (!image->mimeType.isEmpty()) {
        image->bytes = bytes;
        return ImageRefusal::None;
    }
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    // A failed PNG encoding is reported as NotAPicture, the same as bytes that cannot be decoded.
    if (!decoded.save(&png, "PNG"))
        return ImageRefusal::NotAPicture;
    image->bytes = png.data();
    image->mimeType = "image/png";
    return ImageRefusal::None;
}

ImageRefusal readImageFile(const QString& path, EmbeddedImage* image)
{
    QByteArray bytes;
    // Each readSmallFile outcome maps onto one refusal, and only Read goes on to decoding.
    switch (readSmallFile(path, imageFileLimit, &bytes)) {
    case SmallFileRead::Read:
        return imageFromBytes(bytes, image);
    case SmallFileRead::Missing:
        return ImageRefusal::Missing;
    case SmallFileRead::NotRegular:
        return ImageRefusal::NotRegular;
    case SmallFileRead::TooLarge:
        return ImageRefusal::FileTooLarge;
    case SmallFileRead::Failed:
        break;
    }
    // Reached for Failed, and for any value outside the cases, which then counts as Unreadable.
    return ImageRefusal::Unreadable;
}

ImageRefusal imageFromMimeData(const QMimeData& source, EmbeddedImage* image)
{
    ImageRefusal refusal = ImageRefusal::NotAPicture;
    // The other program's own bytes first: a photograph stays a JPEG.
    for (const QString& type : source.formats()) {
        if (!type.startsWith(QLatin1String("image/")))
            continue;
        const QByteArray bytes = source.data(type);
        // An oversized type is skipped without decoding, but the loop goes on: when the first type
        // is too large and a later one is readable, the later one is taken.
        if (bytes.size() > imageFileLimit)
            refusal = ImageRefusal::FileTooLarge;
        else if ((refusal = imageFromBytes(bytes, image)) == ImageRefusal::None)
            return refusal;
    }
    // Only a decoded picture, from a program that offers no file format.
    if (refusal == ImageRefusal::NotAPicture && source.hasImage()) {
        const QImage decoded = qvariant_cast<QImage>(source.imageData());
        if (decoded.isNull())
            return refusal;
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        if (!decoded.save(&png, "PNG"))
            return refusal;
        image->bytes = png.data();
        image->mimeType = "image/png";
        image->size = decoded.size();
        return ImageRefusal::None;
    }
    return refusal;
}

bool looksLikeImageFile(const QString& path)
{
    // The suffix is lowercased to match Qt's lowercase format names, so "Photo.JPG" is looked up
    // as "jpg". A name without a suffix is never taken for a picture.
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    return !suffix.isEmpty() && QImageReader::supportedImageFormats().contains(suffix);
}

QString refusalText(ImageRefusal refusal, const QString& path)
{
    const QString name = QDir::toNativeSeparators(path);
    switch (refusal) {
    case ImageRefusal::None:
        // None has no text and falls out of the switch to an empty string.
        break;
    case ImageRefusal::Missing:
        return QCoreApplication::translate("Editor", "The picture \"%1\" does not exist.").arg(name);
    case ImageRefusal::NotRegular:
        return QCoreApplication::translate("Editor",
                                           "\"%1\" is not a regular file: only a picture file can be inserted.")
            .arg(name);
    case ImageRefusal::FileTooLarge:
        // The limit is shown in MiB: shifting its byte count right by 20 divides it by 1 048 576.
        return QCoreApplication::translate("Editor",
                                           "The picture is too large: pictures of more than %1 MiB are not inserted.")
            .arg(imageFileLimit >> 20);
    case ImageRefusal::Unreadable:
        return QCoreApplication::translate("Editor", "The picture \"%1\" cannot be read.").arg(name);
    case ImageRefusal::NotAPicture:
        return path.isEmpty()
                   ? QCoreApplication::translate("Editor",
                                                 "The pasted data is not a picture in a format that can be read.")
                   : QCoreApplication::translate("Editor", "\"%1\" is not a picture in a format that can be read.")
                         .arg(name);
    case ImageRefusal::TooManyPixels:
        // Integer division rounds down, so 67 108 864 pixels shows as 67 million.
        return QCoreApplication::translate("Editor",
                                           "The picture has too many pixels: at most %1 million are inserted.")
            .arg(largestImagePixels / 1000000);
    }
    return {};
}

void insertImage(QTextCursor* cursor, const EmbeddedImage& image, const ImageProperties& properties)
{
    QTextImageFormat format;
    format.setName(image.dataAddress());
    // A width of zero or less sets no width, so the picture is drawn at its own size. No height is
    // set here.
    if (properties.width > 0)
        format.setWidth(properties.width);
    if (!properties.alternativeText.isEmpty())
        format.setProperty(QTextFormat::ImageAltText, properties.alternativeText);
    cursor->insertImage(format);
}

bool imageAtCursor(QTextCursor* cursor, QTextImageFormat* format)
{
    // Selects the one character after position and keeps it only when it is the object replacement
    // character with an image format. At the end of the document movePosition fails and a null
    // cursor comes back.
    const auto imageAfter = [cursor](int position) {
        QTextCursor probe(cursor->document());
        probe.setPosition(position);
        if (!probe.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor))
            return QTextCursor();
        return probe.charFormat().isImageFormat() && probe.selectedText() == QString(QChar::ObjectReplacementCharacter)
                   ? probe
                   : QTextCursor();
    };
    QTextCursor found;
    if (cursor->hasSelection()) {
        // A selection counts only when it spans exactly one character, the picture itself.
        if (cursor->selectionEnd() - cursor->selectionStart() == 1)
            found = imageAfter(cursor->selectionStart());
    } else {
        found = imageAfter(cursor->position());
        // Without a selection the character after the cursor is tried first, then the one before
        // it. For example, a cursor at 5 just after a picture at 4 finds it on the second try, and
        // at position 0 there is nothing before.
        if (found.isNull() && cursor->position() > 0)
            found = imageAfter(cursor->position() - 1);
    }
    if (found.isNull())
        return false;
    *cursor = found;
    *format = found.charFormat().toImageFormat();
    return true;
}

QSize naturalImageSize(const QTextCursor& cursor, const QTextImageFormat& format)
{
    // The document's resource for the image name is used when it is a QPixmap or a QImage. Any
    // other result, including none, gives an invalid QSize.
    const QVariant resource = cursor.document()->resource(QTextDocument::ImageResource, QUrl(format.name()));
    if (resource.typeId() == QMetaType::QPixmap)
        return resource.value<QPixmap>().size();
    if (resource.typeId() == QMetaType::QImage)
        return resource.value<QImage>().size();
    return {};
}

void setImageProperties(QTextCursor cursor, const ImageProperties& properties)
{
    // The cursor is a copy, so the caller's own cursor stays where it was. The picture must be
    // selected for charFormat and setCharFormat to reach it.
    QTextImageFormat format = cursor.charFormat().toImageFormat();
    // A width of zero or less removes the stored width, so the picture goes back to its own size.
    if (properties.width > 0)
        format.setWidth(properties.width);
    else
        format.clearProperty(QTextFormat::ImageWidth);
    // The height follows the width.
    format.clearProperty(QTextFormat::ImageHeight);
    if (properties.alternativeText.isEmpty())
        format.clearProperty(QTextFormat::ImageAltText);
    else
        format.setProperty(QTextFormat::ImageAltText, properties.alternativeText);
    cursor.setCharFormat(format);
}

} // namespace NVKGlobal
