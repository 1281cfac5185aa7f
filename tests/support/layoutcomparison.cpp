/*
 * Checks that two documents get identical layouts. layOutAll forces layout by asking for the
 * document size and for every block's rectangle in order. sameBlockRects then compares the block
 * counts, each pair of rectangles and the total size, and stops at the first difference, which it
 * describes in failure.
 */
#include "layoutcomparison.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QTextBlock>
#include <QTextDocument>

void LayoutComparison::layOutAll(QTextDocument* document)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    // The results are discarded; the calls are made only so the layout computes them.
    layout->documentSize();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        layout->blockBoundingRect(block);
}

bool LayoutComparison::sameBlockRects(QTextDocument* stock, QTextDocument* ours, QString* failure)
{
    if (stock->blockCount() != ours->blockCount()) {
        *failure = QStringLiteral("block counts %1 and %2").arg(stock->blockCount()).arg(ours->blockCount());
        return false;
    }
    // y advances in step with x, and the equal block counts checked above keep it valid.
    for (QTextBlock x = stock->begin(), y = ours->begin(); x.isValid(); x = x.next(), y = y.next()) {
        const QRectF r1 = stock->documentLayout()->blockBoundingRect(x);
        const QRectF r2 = ours->documentLayout()->blockBoundingRect(y);
        if (r1 != r2) {
            // A QDebug built on a QString pointer appends its output to that string.
            QDebug(failure) << "block" << x.blockNumber() << x.text().left(30) << "Qt" << r1 << "ours" << r2;
            return false;
        }
    }
    if (stock->documentLayout()->documentSize() != ours->documentLayout()->documentSize()) {
        QDebug(failure) << "document size Qt" << stock->documentLayout()->documentSize() << "ours"
                        << ours->documentLayout()->documentSize();
        return false;
    }
    return true;
}
