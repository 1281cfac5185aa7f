/*
 * Takes pictures pasted or dropped into an Editor into its rich text. Both paths do nothing when
 * the document is not saved as rich text or is read-only. Otherwise they decode and insert through
 * the embeddedimage functions and show refusals as warnings in the editor's message bar.
 * pasteImage handles one clipboard offer, and dropImages inserts each dropped path that looks like
 * a picture at one cursor and returns the paths it left.
 */
#include "editor/imageinsertion.h"

#include "editor/editor.h"
#include "editor/embeddedimage.h"
#include "widgets/messagebar.h"

#include <QMimeData>
#include <QTextCursor>

#include <algorithm>

namespace NVKGlobal {

bool offersPastedImage(const QMimeData& source)
{
    // Data that also carries text is left to the normal paste, so text wins over any picture
    // offered with it.
    if (source.hasText())
        return false;
    if (source.hasImage())
        return true;
    const QStringList formats = source.formats();
    return std::any_of(formats.cbegin(), formats.cend(),
                       [](const QString& type) { return type.startsWith(QLatin1String("image/")); });
}

bool pasteImage(Editor& editor, const QMimeData& source)
{
    if (!editor.savedAsRichText() || editor.isReadOnly() || !offersPastedImage(source))
        return false;
    EmbeddedImage image;
    const ImageRefusal refusal = imageFromMimeData(source, &image);
    if (refusal == ImageRefusal::None) {
        QTextCursor cursor = editor.textCursor();
        insertImage(&cursor, image, {});
        editor.setTextCursor(cursor);
        editor.ensureCursorVisible();
    } else {
        editor.messageBar()->showMessage(refusalText(refusal, QString()), MessageBar::Kind::Warning);
    }
    return true;
}

QStringList dropImages(Editor& editor, const QStringList& paths, const QTextCursor& at)
{
    if (!editor.savedAsRichText() || editor.isReadOnly())
        return paths;
    QStringList others;
    QStringList refused;
    QTextCursor cursor = at;
    // One edit block, so a single undo removes every picture inserted by the drop.
    cursor.beginEditBlock();
    for (const QString& path : paths) {
        if (!looksLikeImageFile(path)) {
            others << path;
            continue;
        }
        EmbeddedImage image;
        const ImageRefusal refusal = readImageFile(path, &image);
        if (refusal == ImageRefusal::None)
            insertImage(&cursor, image, {});
        else
            refused << refusalText(refusal, path);
    }
    cursor.endEditBlock();
    if (!refused.isEmpty())
        editor.messageBar()->showMessage(refused.join(QLatin1Char('\n')), MessageBar::Kind::Warning);
    editor.setTextCursor(cursor);
    return others;
}

} // namespace NVKGlobal
