/*
 * Wraps a copy for Qt's paste only when its markup had to be flattened. It reads the same format
 * Qt's paste would read, runs limitNesting over it, and builds a new QMimeData that carries the
 * limited markup in that format, along with the copy's plain text.
 */
#include "editor/pastedhtml.h"

#include <QMimeData>

namespace NVKGlobal {

std::unique_ptr<QMimeData> withNestingLimited(const QMimeData& copy, HtmlNesting* nesting)
{
    // The order of Qt's paste: Markdown first in the list, then Qt's rich text, then HTML.
    const QString qtRichText = QStringLiteral("application/x-qrichtext");
    const QStringList formats = copy.formats();
    if (!formats.isEmpty() && formats.first() == QLatin1String("text/markdown"))
        return nullptr;
    const bool qtOwn = copy.hasFormat(qtRichText);
    if (!qtOwn && !copy.hasHtml())
        return nullptr;
    const QString html = qtOwn ? QString::fromUtf8(copy.data(qtRichText)) : copy.html();
    const QString limited = limitNesting(html, nesting);
    // nesting must not be null, since its count is read here; a null result leaves the copy to be
    // pasted as it came.
    if (nesting->flattened == 0)
        return nullptr;
    auto flattened = std::make_unique<QMimeData>();
    if (qtOwn)
        flattened->setData(qtRichText, limited.toUtf8());
    else
        flattened->setHtml(limited);
    if (copy.hasText())
        flattened->setText(copy.text());
    return flattened;
}

} // namespace NVKGlobal
