#pragma once

#include <QString>

class QTextDocument;

// Holds a document's layout to Qt's QTextDocumentLayout: the same blocks must get the same rectangles,
// exactly (both work in 1/64 pixel, so there is nothing to round).
namespace LayoutComparison {

// Lays out every block of the document, in order, as a view that scrolls through it does.
void layOutAll(QTextDocument* document);
// Compares each block's bounding rectangle and the document size; false with the first difference
// in failure.
bool sameBlockRects(QTextDocument* stock, QTextDocument* ours, QString* failure);

} // namespace LayoutComparison
