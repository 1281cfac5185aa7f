/*
 * Re-emits QAction's plain triggered() as the overload carrying the list style fixed at
 * construction.
 */
#include "widgets/listaction.h"

ListAction::ListAction(const QIcon& icon, const QString& text, QTextListFormat::Style style, QObject* parent)
    : QAction(icon, text, parent)
    , listStyle(style)
{
    QObject::connect(this, &QAction::triggered, this, [this] { emit triggered(listStyle); });
}
