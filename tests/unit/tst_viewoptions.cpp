#include "editor/editor.h"
#include "editor/linenumbermargin.h"
#include "io/paths.h"
#include "mainwindow/mainwindow.h"
#include "mainwindowfixture.h"
#include "testenv.h"

#include <QAction>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

using namespace WindowParts;

// The line numbers at the left of the text: where each number stands, what the margin follows
// (the paragraph count, the zoom, wrapped lines), and the Display entry that shows them in every tab.
class TestViewOptions : public QObject, private MainWindowFixture {
    Q_OBJECT

private:
    static LineNumberMargin* marginOf(const Editor& editor) { return editor.findChild<LineNumberMargin*>(); }
    // The vertical middle of the visual line at position, in the viewport.
    static int lineMiddle(Editor& editor, int position)
    {
        QTextCursor cursor(editor.document());
        cursor.setPosition(position);
        return editor.cursorRect(cursor).center().y();
    }
    // Dark pixels of the margin in the band of one visual line.
    static int inkAt(Editor& editor, int position)
    {
        LineNumberMargin* margin = marginOf(editor);
        QTextCursor cursor(editor.document());
        cursor.setPosition(position);
        const QRect band = editor.cursorRect(cursor);
        const QImage image = margin->grab(QRect(0, band.top(), margin->width(), band.height())).toImage();
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        return ink;
    }

private slots:
    void initTestCase() { TestEnv::initTestCase(); }
    void init() { start(); }
    void cleanup() { stop(); }

    void numbersStandBesideTheirParagraphs()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        Editor* editor = window->currentTabEditor();
        editor->setLineWrapMode(QTextEdit::WidgetWidth);
        QString longParagraph;
        for (int i = 0; i < 80; ++i)
            longParagraph += QStringLiteral("wrapped words ");
        editor->setPlainText(QStringLiteral("one\n") + longParagraph + QStringLiteral("\nthree"));
        QVERIFY(!marginOf(*editor));
        const int textLeft = editor->viewport()->x();
        editor->setLineNumbersShown(true);
        LineNumberMargin* margin = marginOf(*editor);
        QVERIFY(margin);
        QCOMPARE(editor->viewport()->x(), textLeft + margin->width());
        QCOMPARE(margin->x(), textLeft);

        const QTextBlock second = editor->document()->findBlockByNumber(1);
        QVERIFY(second.layout()->lineCount() > 1);
        QCOMPARE(margin->numberAt(lineMiddle(*editor, 0)), 1);
        QCOMPARE(margin->numberAt(lineMiddle(*editor, second.position())), 2);
        // Only the first visual line of a wrapped paragraph has its number.
        QCOMPARE(margin->numberAt(lineMiddle(*editor, second.position() + second.length() - 2)), 0);
        QCOMPARE(margin->numberAt(lineMiddle(*editor, second.next().position())), 3);

        // The cursor's paragraph stands out.
        QCOMPARE(editor->textCursor().blockNumber(), 0);
        QTRY_VERIFY(inkAt(*editor, 0) > 0);
        QTextCursor third(second.next());
        editor->setTextCursor(third);
        QTRY_VERIFY(inkAt(*editor, third.position()) > inkAt(*editor, 0));

        editor->setLineNumbersShown(false);
        QVERIFY(!marginOf(*editor));
        QCOMPARE(editor->viewport()->x(), textLeft);
        editor->document()->setModified(false);
    }

    // The margin is as wide as the largest number needs, at the zoom of the text.
    void widthFollowsTheCountAndTheZoom()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        Editor* editor = window->currentTabEditor();
        editor->setLineNumbersShown(true);
        const int twoDigits = marginOf(*editor)->width();
        editor->setPlainText(QString(99, QLatin1Char('\n')));
        QTRY_COMPARE(marginOf(*editor)->width(), twoDigits);
        editor->setPlainText(QString(100, QLatin1Char('\n')));
        QTRY_VERIFY(marginOf(*editor)->width() > twoDigits);
        const int threeDigits = marginOf(*editor)->width();
        QCOMPARE(editor->viewport()->x() - marginOf(*editor)->x(), threeDigits);
        editor->setZoomPercent(200);
        QVERIFY(marginOf(*editor)->width() > threeDigits * 3 / 2);
        editor->setZoomPercent(Editor::normalZoom);
        QCOMPARE(marginOf(*editor)->width(), threeDigits);
        editor->document()->setModified(false);
    }

    // Without wrapping a line runs to its end, reached by the horizontal scroll bar; a line long
    // enough for the long-line handling takes typing at its end either way.
    void wrappingToggles_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("paragraph") << 3000;
        QTest::newRow("long line") << 300000;
    }
    void wrappingToggles()
    {
        QFETCH(int, length);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QAction* entry = actionOf(*window, "optWrapLines");
        QVERIFY(entry->isChecked());
        const QString path = dir->filePath(QStringLiteral("line.txt"));
        QByteArray line;
        while (line.size() < length)
            line += "word AbCdEfGhIjKlMnOpQrStUvWxYz0123456789 ";
        line.truncate(length);
        QVERIFY(TestEnv::writeFile(path, "start\n" + line));
        window->open(QStringList{path});
        Editor* editor = window->currentTabEditor();
        QTRY_VERIFY(!editor->loading());
        const QTextBlock block = editor->document()->lastBlock();

        entry->toggle();
        QCOMPARE(editor->lineWrapMode(), QTextEdit::NoWrap);
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, QStringLiteral("xyz"));
        QTRY_VERIFY(editor->horizontalScrollBar()->maximum() > 0);
        QVERIFY(editor->horizontalScrollBar()->isVisible());
        QCOMPARE(editor->cursorRect().top(), editor->cursorRect(QTextCursor(block)).top());
        editor->save();
        QCOMPARE(TestEnv::readFile(path), "start\n" + line + "xyz");

        entry->toggle();
        QCOMPARE(editor->lineWrapMode(), QTextEdit::WidgetWidth);
        QTRY_COMPARE(editor->horizontalScrollBar()->maximum(), 0);
        // Wrapped again once laid out again: the end of the line stands below its start.
        QTRY_VERIFY(editor->cursorRect().top() > editor->cursorRect(QTextCursor(block)).top());
        QVERIFY(
            TestEnv::readFile(NVKGlobal::settingsPath(QStringLiteral("/extra.set"))).contains("wrapLongLines=true"));
    }

    // One setting for every tab, kept in extra.set for the next start.
    void displayEntryShowsThemInEveryTab()
    {
        QAction* entry = actionOf(*window, "optShowLineNumbers");
        QVERIFY(!entry->isChecked());
        QCOMPARE(entry->text(), QStringLiteral("Show line numbers"));
        window->newTab();
        entry->toggle();
        QVERIFY(window->editorAt(0)->lineNumbersShown());
        QVERIFY(window->editorAt(1)->lineNumbersShown());
        window->newTab();
        QVERIFY(window->editorAt(2)->lineNumbersShown());
        QVERIFY(
            TestEnv::readFile(NVKGlobal::settingsPath(QStringLiteral("/extra.set"))).contains("showLineNumbers=true"));
        restart();
        QVERIFY(actionOf(*window, "optShowLineNumbers")->isChecked());
        QVERIFY(window->currentTabEditor()->lineNumbersShown());
        actionOf(*window, "optShowLineNumbers")->toggle();
        QVERIFY(!window->currentTabEditor()->lineNumbersShown());
    }
};

QTEST_MAIN(TestViewOptions)
#include "tst_viewoptions.moc"
