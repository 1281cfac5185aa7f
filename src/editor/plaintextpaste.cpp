#include "editor/plaintextpaste.h"

#include <QMimeData>
#include <QTextCursor>

namespace NVKGlobal {

bool insertTextOnlyCopy(const QMimeData& copy, bool acceptRichText, QTextCursor* cursor)
{
    // The formats Qt's paste reads as rich text before it settles for the text.
    const QStringList formats = copy.formats();
    const bool rich = copy.hasHtml() || copy.hasFormat(QStringLiteral("application/x-qrichtext")) ||
                      (!formats.isEmpty() && formats.first() == QLatin1String("text/markdown"));
    if ((acceptRichText && rich) || !copy.hasText() || !cursor->blockFormat().properties().isEmpty())
        return false;
    const QString text = copy.text();
    if (text.isEmpty())
        return false;
    // One undo step also where the selection it replaces ends in another format.
    cursor->beginEditBlock();
    cursor->insertText(text);
    cursor->endEditBlock();
    return true;
}

} // namespace NVKGlobal
