#include "layout/fastdocumentlayout.h"
#include "layout/longblockcache.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <memory>

namespace {

// Text without a break opportunity, as in base64 or a minified file.
QString run(int length, int seed = 0)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QString text(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        text[i] = QLatin1Char(digits[(i * 7 + i / 13 + seed) % 64]);
    return text;
}

std::unique_ptr<QTextEdit> fastEditor(const QString& text)
{
    auto editor = std::make_unique<QTextEdit>();
    editor->setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    editor->resize(600, 400);
    FastDocumentLayout::install(editor->document(), editor->viewport());
    editor->show();
    editor->setPlainText(text);
    QCoreApplication::processEvents();
    return editor;
}

bool keepsGlyphs(const QTextBlock& block)
{
    return block.layout()->cacheEnabled() && block.layout()->lineCount() > 0;
}

bool released(const QTextBlock& block)
{
    return !block.layout()->cacheEnabled() && block.layout()->lineCount() == 0;
}

} // namespace

class TestLongBlockCache : public QObject {
    Q_OBJECT

private slots:
    // The newest long blocks keep their glyphs; older ones give them back and come back unchanged,
    // whether they are asked for, drawn or hit.
    void keepsTheNewestLongBlocks()
    {
        const int count = LongBlockCache::maximumBlocks + 2;
        QStringList lines;
        for (int i = 0; i < count; ++i)
            lines << run(LongBlockCache::longBlock, i);
        lines << QStringLiteral("a short line");
        auto editor = fastEditor(lines.join(QLatin1Char('\n')));
        QTextDocument* doc = editor->document();
        QAbstractTextDocumentLayout* layout = doc->documentLayout();

        QList<QRectF> rects;
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
            rects << layout->blockBoundingRect(block);
        for (int i = 0; i < count; ++i) {
            const QTextBlock block = doc->findBlockByNumber(i);
            QVERIFY2(i < 2 ? released(block) : keepsGlyphs(block), qPrintable(QString::number(i)));
        }
        QVERIFY(!doc->lastBlock().layout()->cacheEnabled()); // short blocks are as Qt leaves them

        // Asked for again, the first comes back where it was and the oldest kept one gives way.
        QCOMPARE(layout->blockBoundingRect(doc->firstBlock()), rects.first());
        QVERIFY(keepsGlyphs(doc->firstBlock()));
        QVERIFY(released(doc->findBlockByNumber(2)));

        // Drawn: scrolling to a released block paints it, and a click lands in it.
        editor->verticalScrollBar()->setValue(int(rects.at(1).top()) + 10);
        editor->viewport()->repaint();
        QVERIFY(keepsGlyphs(doc->findBlockByNumber(1)));
        QCOMPARE(layout->blockBoundingRect(doc->findBlockByNumber(1)), rects.at(1));
        const int hit = layout->hitTest(rects.at(2).topLeft() + QPointF(5, 5), Qt::FuzzyHit);
        QCOMPARE(doc->findBlock(hit).blockNumber(), 2);
        QVERIFY(keepsGlyphs(doc->findBlockByNumber(2)));
    }

    // The kept places follow the document: blocks merged, removed and typed in never leave the cache
    // pointing at the wrong text, and a long block grown by typing is laid out as Qt lays it out.
    void followsEdits()
    {
        auto editor =
            fastEditor(run(LongBlockCache::longBlock) + QLatin1Char('\n') + run(LongBlockCache::longBlock, 5));
        QTextDocument* doc = editor->document();
        QAbstractTextDocumentLayout* layout = doc->documentLayout();
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
            layout->blockBoundingRect(block);

        QTextCursor cursor(doc->firstBlock());
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.deleteChar(); // the two long blocks become one
        QCOMPARE(doc->blockCount(), 1);
        cursor.insertText(QStringLiteral("\n"));
        editor->setTextCursor(cursor);
        QTest::keyClicks(editor.get(), QStringLiteral("typed"));
        cursor.select(QTextCursor::BlockUnderCursor);
        cursor.removeSelectedText(); // the second block goes away entirely
        QCOMPARE(doc->blockCount(), 1);
        editor->viewport()->repaint();

        QTextEdit qt;
        qt.setFont(editor->font());
        qt.setDocument(doc->clone(&qt));
        qt.resize(editor->size());
        qt.show();
        QCoreApplication::processEvents();
        QCOMPARE(layout->blockBoundingRect(doc->firstBlock()),
                 qt.document()->documentLayout()->blockBoundingRect(qt.document()->firstBlock()));
        QCOMPARE(doc->firstBlock().layout()->lineCount(), qt.document()->firstBlock().layout()->lineCount());
    }

    // However few blocks, their characters are limited too: only the newest of two huge ones stays.
    void limitsTheCharactersKept()
    {
        QTextDocument doc;
        const int huge = int(LongBlockCache::maximumChars / 2) + 1;
        doc.setPlainText(QString(huge, QLatin1Char('a')) + QLatin1Char('\n') + QString(huge, QLatin1Char('b')));
        LongBlockCache cache;
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
            block.layout()->setCacheEnabled(true);
            cache.keep(block);
        }
        QVERIFY(!doc.firstBlock().layout()->cacheEnabled());
        QVERIFY(doc.lastBlock().layout()->cacheEnabled());
        cache.releaseAll();
        QVERIFY(!doc.lastBlock().layout()->cacheEnabled());
    }
};

QTEST_MAIN(TestLongBlockCache)
#include "tst_longblockcache.moc"
