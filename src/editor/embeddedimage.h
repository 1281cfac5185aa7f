#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class QMimeData;
class QTextCursor;
class QTextImageFormat;

// Pictures stored inside a rich document's HTML as data: addresses, so that a saved file is
// complete on its own and a browser shows it. A picture keeps its file's own bytes and type when
// browsers and Qt both read them; any other is stored as PNG.
namespace NVKGlobal {

struct EmbeddedImage {
    QByteArray bytes;
    QByteArray mimeType;
    QSize size; // in pixels

    QString dataAddress() const;
};

// Why a picture was not taken.
enum class ImageRefusal {
    None,
    Missing,
    NotRegular,    // a folder, a FIFO, a socket or a device
    FileTooLarge,  // over NVKGlobal::imageFileLimit
    Unreadable,    // not allowed, or a read error
    NotAPicture,   // no image format Qt reads
    TooManyPixels, // would take more memory than largestImagePixels allows once decoded
};

// About 256 MiB once decoded at four bytes a pixel, Qt's own allocation limit for a picture.
constexpr qint64 largestImagePixels = qint64(64) << 20;

// Reads the picture in the file at path (a regular file of at most NVKGlobal::imageFileLimit).
ImageRefusal readImageFile(const QString& path, EmbeddedImage* image);
// The picture these bytes hold, checked by its size before anything is decoded.
ImageRefusal imageFromBytes(const QByteArray& bytes, EmbeddedImage* image);
// A picture another program put on the clipboard or dragged (image/* data); None when taken.
ImageRefusal imageFromMimeData(const QMimeData& source, EmbeddedImage* image);
// Whether a dragged file is taken for a picture, by its name: its content is read only then.
bool looksLikeImageFile(const QString& path);
// The user's words for a refusal of the file at path (or of pasted data when path is empty).
QString refusalText(ImageRefusal refusal, const QString& path);

// The picture's width and alternative text as a document holds them; the height follows the width.
struct ImageProperties {
    int width = 0;
    QString alternativeText;
};
// Inserts image at the cursor, in place of its selection, as one undo step; the cursor ends after it.
void insertImage(QTextCursor* cursor, const EmbeddedImage& image, const ImageProperties& properties);
// The picture the cursor stands on: the selected one, else the one just after or before the
// cursor. False when there is none; cursor then selects it.
bool imageAtCursor(QTextCursor* cursor, QTextImageFormat* format);
// The width the picture is drawn at when its format gives none: its own.
QSize naturalImageSize(const QTextCursor& cursor, const QTextImageFormat& format);
// Changes the selected picture's width and alternative text, as one undo step.
void setImageProperties(QTextCursor cursor, const ImageProperties& properties);

} // namespace NVKGlobal
