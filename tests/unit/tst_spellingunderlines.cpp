/*
 * Draws spelling marks in a real QTextEdit and checks from the pixels that the wavy red line lies
 * under the misspelt word. MarkedView paints the text first and then hands the paint region to
 * SpellingUnderlines. redArea finds the bounding box of reddish pixels in a grab of the viewport.
 * Each data row gives HTML and whether FastDocumentLayout should still be the document's layout
 * after setHtml. The test then compares the red box with cursor rectangles taken at the two ends
 * of the word.
 */
#include "editor/spellingunderlines.h"
#include "layout/fastdocumentlayout.h"
#include "spelling/dictionaries.h"
#include "spelling/spellingservice.h"

#include "testenv.h"

#include <QImage>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {

// A view that draws the marks after its text, as the editor does.
class MarkedView : public QTextEdit {
public:
    // Stays null until the test links it, and paintEvent skips the marks until then.
    SpellingUnderlines* underlines = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The text is painted first, so the marks land on top of it.
        QTextEdit::paintEvent(event);
        if (underlines)
            underlines->paint(event->region());
    }
};

// The bounding box of the marks' red in an image of the view.
QRect redArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // A pixel counts as red when its red channel is above 150 and its green and blue are
            // below 120. For example, (200, 40, 40) counts, while black text and a white
            // background do not. Each match widens area to include it.
            if (pixel.red() > 150 && pixel.green() < 120 && pixel.blue() < 120)
                area |= QRect(x, y, 1, 1);
        }
    // Stays an invalid, empty QRect when no red is found, and markUnderTheWord's QTRY_VERIFY waits
    // until that changes.
    return area;
}

} // namespace

// The wavy line sits under its word whichever layout draws the document: the program's own, or
// Qt's for a document with a table, where a block's layout keeps its place in its cell.
class TestSpellingUnderlines : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::initTestCase(); }

    void markUnderTheWord_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("fast");
        // true means the program's layout must still be in place once the HTML is set. Both rows
        // with a table expect false.
        QTest::newRow("flowing text") << QStringLiteral("<p>hello world</p><p>text hello wrold</p>") << true;
        QTest::newRow("after a table")
            << QStringLiteral("<p>hello</p><table border=\"1\"><tr><td>hello</td></tr></table><p>text hello wrold</p>")
            << false;
        QTest::newRow("in a cell")
            << QStringLiteral("<p>hello</p><p>hello</p><table border=\"1\" cellpadding=\"4\"><tr><td>text</td>"
                              "<td>hello wrold</td></tr></table><p>text</p>")
            << false;
    }
    void markUnderTheWord()
    {
        QFETCH(QString, html);
        QFETCH(bool, fast);
        QTemporaryDir folder;
        const QString code = QStringLiteral("en_US");
        const NVKGlobal::Dictionary english{code, folder.filePath(QStringLiteral("en_US.aff")),
                                            folder.filePath(QStringLiteral("en_US.dic"))};
        QVERIFY(TestEnv::writeFile(english.affPath, "SET UTF-8\n"));
        QVERIFY(TestEnv::writeFile(english.dicPath, "3\nhello\nworld\ntext\n"));
        NVKGlobal::SpellingService service({english}, folder.filePath(QStringLiteral("words.txt")));

        MarkedView view;
        view.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        view.resize(500, 300);
        FastDocumentLayout::install(view.document(), view.viewport());
        view.setHtml(html);
        // Installed again after setHtml. The next line then expects Qt's own layout when the HTML
        // has a table, and the program's layout otherwise.
        FastDocumentLayout::install(view.document(), view.viewport());
        QCOMPARE(bool(qobject_cast<FastDocumentLayout*>(view.document()->documentLayout())), fast);
        SpellingUnderlines underlines(&view, &service);
        view.underlines = &underlines;
        underlines.setLanguage(code);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The word list only fills once the spelling thread reports, hence QTRY_COMPARE.
        QTRY_COMPARE(underlines.markedWordsInView(), QStringList{"wrold"});

        // "wrold" has 5 letters, so start + 5 puts the second cursor just after its last letter.
        const int start = view.toPlainText().indexOf(QLatin1String("wrold"));
        QTextCursor word(view.document());
        word.setPosition(start);
        const QRect left = view.cursorRect(word);
        word.setPosition(start + 5);
        const QRect right = view.cursorRect(word);
        // The ends of the red box are compared with the centres of the cursor rectangles at either
        // end of the word, with 2 pixels allowed either way.
        QRect red;
        // The viewport is grabbed again and again until some red shows up.
        QTRY_VERIFY((red = redArea(view.viewport()->grab().toImage())).isValid());
        // Under the word, from its first letter to its last, and just below its line.
        QVERIFY2(qAbs(red.left() - left.center().x()) <= 2 && qAbs(red.right() - right.center().x()) <= 2,
                 qPrintable(QStringLiteral("marks at x %1 to %2, word at %3 to %4")
                                .arg(red.left())
                                .arg(red.right())
                                .arg(left.center().x())
                                .arg(right.center().x())));
        // The red must start at or below the middle of the word's line and end no more than 4
        // pixels past its bottom. For a line from y 40 to 59 (height 20), red is allowed from y 50
        // to 63.
        QVERIFY2(red.top() >= left.top() + left.height() / 2 && red.bottom() <= left.bottom() + 4,
                 qPrintable(QStringLiteral("marks at y %1 to %2, line at %3 to %4")
                                .arg(red.top())
                                .arg(red.bottom())
                                .arg(left.top())
                                .arg(left.bottom())));
    }
};

QTEST_MAIN(TestSpellingUnderlines)
#include "tst_spellingunderlines.moc"
