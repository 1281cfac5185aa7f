#include "editor/plaintextpaste.h"

#include <QMimeData>
#include <QTextCursor>

namespace NVKGlobal {

QString textOnlyCopy(const QMimeData& copy, bool acceptRichText, const QTextCursor& cursor)
{
    // The formats Qt's paste reads as rich text before it settles for the text.
    const QStringList formats = copy.formats();
    const bool rich = copy.hasHtml() || copy.hasFormat(QStringLiteral("application/x-qrichtext")) ||
                      (!formats.isEmpty() && formats.first() == QLatin1String("text/markdown"));
    if ((acceptRichText && rich) || !copy.hasText() || !cursor.blockFormat().properties().isEmpty())
        return QString();
    return copy.text();
}

} // namespace NVKGlobal
