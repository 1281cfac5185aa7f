#include "editor/editor.h"
#include "layout/fastdocumentlayout.h"
#include "layout/readablecolors.h"
#include "widgets/programstyle.h"

#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

// A document stays readable on both themes: text on a background of its own but without a
// colour of its own, and horizontal bars without a colour, are drawn in colours that show on the
// page; disabled icons fade on any background. Nothing in the document changes.
class TestReadableColors : public QObject {
    Q_OBJECT

    // An editor drawn with the dark theme's page and text colours, its document loaded as a file
    // is: with tables, Qt's own layout draws it.
    static std::unique_ptr<Editor> darkEditor(const QString& html)
    {
        auto editor = std::make_unique<Editor>(nullptr, QFont(), 40);
        QPalette palette = editor->palette();
        palette.setColor(QPalette::Base, QColor(0x19, 0x23, 0x2D));
        palette.setColor(QPalette::Text, QColor(0xE0, 0xE1, 0xE3));
        palette.setColor(QPalette::Dark, QColor(0x1E, 0x26, 0x30));
        editor->setPalette(palette);
        editor->resize(500, 300);
        editor->setHtml(html);
        FastDocumentLayout::install(editor->document(), editor->viewport());
        editor->show();
        QCoreApplication::processEvents();
        return editor;
    }

    // The darkest and lightest pixels of the editor's view inside rect.
    static std::pair<int, int> grayRange(Editor& editor, const QRect& rect)
    {
        const QImage image = editor.viewport()->grab().toImage();
        int darkest = 255;
        int lightest = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const int gray = qGray(image.pixel(x, y));
                darkest = std::min(darkest, gray);
                lightest = std::max(lightest, gray);
            }
        return {darkest, lightest};
    }

    // The view's rectangle of the characters from..to of the document.
    static QRect textRect(Editor& editor, int from, int to)
    {
        QTextCursor cursor(editor.document());
        cursor.setPosition(from);
        QRect rect = editor.cursorRect(cursor);
        cursor.setPosition(to);
        return rect.united(editor.cursorRect(cursor)).adjusted(2, 1, -2, -1);
    }

private slots:
    void textColour_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("drawn");
        const QColor light(0xE0, 0xE1, 0xE3);
        QTest::newRow("black on yellow stays") << QColor(0xFF, 0xFF, 0x80) << QColor(Qt::black) << QColor(Qt::black);
        QTest::newRow("light on yellow turns black") << QColor(0xFF, 0xFF, 0x80) << light << QColor(Qt::black);
        QTest::newRow("light on dark blue stays") << QColor(0x20, 0x30, 0x60) << light << light;
        QTest::newRow("black on near-black turns white")
            << QColor(0x20, 0x20, 0x20) << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("a merely low contrast is kept")
            << QColor(0x80, 0x80, 0x80) << QColor(Qt::black) << QColor(Qt::black);
    }
    void textColour()
    {
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        QFETCH(QColor, drawn);
        QCOMPARE(ReadableColors::textOn(background, text), drawn);
    }

    // Light on light without the fix: the darkest pixel of the span would be the light text.
    void textOnALightBackgroundIsDarkOnTheDarkTheme_data()
    {
        QTest::addColumn<QString>("html");
        QTest::newRow("span") << "<p><span style=\"background-color:#ffff80\">Highlighted words</span></p>";
        QTest::newRow("paragraph") << "<p style=\"background-color:#e0f0ff\">Highlighted words</p>";
        QTest::newRow("table cell, drawn by Qt's layout")
            << "<table><tr><td style=\"background-color:#ffffff\">Highlighted words</td></tr></table>";
        QTest::newRow("span beside a table, drawn by Qt's layout")
            << "<table><tr><td>cell</td></tr></table><p><span style=\"background-color:#ffff80\">Highlighted "
               "words</span></p>";
    }
    void textOnALightBackgroundIsDarkOnTheDarkTheme()
    {
        QFETCH(QString, html);
        auto editor = darkEditor(html);
        const QString before = editor->toHtml();
        const int start = editor->document()->toPlainText().indexOf(QLatin1String("Highlighted"));
        const auto [darkest, lightest] = grayRange(*editor, textRect(*editor, start + 1, start + 16));
        QVERIFY2(darkest < 80, qPrintable(QStringLiteral("darkest pixel %1").arg(darkest)));
        QVERIFY(lightest > 200); // the background is still there
        QCOMPARE(editor->toHtml(), before);
        QVERIFY(!editor->document()->isModified());
    }

    void coloursOfTheDocumentAreKept()
    {
        auto editor =
            darkEditor("<p><span style=\"background-color:#ffff80; color:#ffffff\">Chosen colours</span></p>");
        const QList<QTextLayout::FormatRange> ranges = ReadableColors::textOnBackgrounds(
            editor->document()->firstBlock(), editor->palette().color(QPalette::Text));
        QVERIFY(ranges.isEmpty());
    }

    void ruleStandsOutFromThePage_data()
    {
        QTest::addColumn<QString>("html");
        QTest::newRow("flowing text") << "<p>above</p><hr/><p>below</p>";
        QTest::newRow("beside a table, drawn by Qt's layout")
            << "<table><tr><td>cell</td></tr></table><p>above</p><hr/><p>below</p>";
    }
    void ruleStandsOutFromThePage()
    {
        QFETCH(QString, html);
        auto editor = darkEditor(html);
        const QString before = editor->toHtml();
        const QColor base = editor->palette().color(QPalette::Base);
        const QColor rule = ReadableColors::ruleColor(editor->palette());
        QVERIFY(ReadableColors::contrast(rule, base) >= 1.5);
        // It is drawn: some pixel of the bar's block has that colour.
        QTextBlock ruleBlock = editor->document()->begin();
        while (!ruleBlock.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            ruleBlock = ruleBlock.next();
        QTextCursor cursor(ruleBlock);
        const QRect line = editor->cursorRect(cursor);
        const QImage image = editor->viewport()->grab().toImage();
        bool found = false;
        for (int y = line.top() - 4; y <= line.bottom() + 4 && !found; ++y)
            found = QColor(image.pixel(line.left() + 100, y)) == rule;
        QVERIFY(found);
        QCOMPARE(editor->toHtml(), before);
        // On a light page, the palette's own colour stays.
        QPalette light;
        light.setColor(QPalette::Base, Qt::white);
        light.setColor(QPalette::Dark, QColor(0xA0, 0xA0, 0xA0));
        QCOMPARE(ReadableColors::ruleColor(light), QColor(0xA0, 0xA0, 0xA0));
    }

    void disabledIconsFade()
    {
        QPixmap icon(16, 16);
        icon.fill(QColor(0xE0, 0xE1, 0xE3));
        ProgramStyle style;
        const QImage disabled = style.generatedIconPixmap(QIcon::Disabled, icon, nullptr).toImage();
        const int alpha = qAlpha(disabled.pixel(8, 8));
        QVERIFY(qAbs(alpha - qRound(255 * ProgramStyle::disabledIconOpacity)) <= 1);
        QCOMPARE(style.generatedIconPixmap(QIcon::Normal, icon, nullptr).toImage(), icon.toImage());
    }
};

QTEST_MAIN(TestReadableColors)
#include "tst_readablecolors.moc"
