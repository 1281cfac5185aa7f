#include "editor/editor.h"
#include "mainwindow/mainwindow.h"
#include "mainwindowfixture.h"
#include "testenv.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QWheelEvent>

using namespace WindowParts;

namespace {

const QString tableDocument = QStringLiteral("<p>before</p><table border=\"1\"><tr><td>a1</td><td>b1</td></tr>"
                                             "<tr><td>a2</td><td>b2</td></tr></table><p>after</p>");

// The box around everything dark in a picture of the editor's viewport.
QRect inkBox(Editor& editor)
{
    const QImage image = editor.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The cursor's place for a document position, in viewport pixels.
QRect placeOf(Editor& editor, int position)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(position);
    return editor.cursorRect(cursor);
}

void sendWheel(QWidget* target, int angle, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

} // namespace

// A tab's zoom: a view of the document that never changes it, per tab, from the Display menu, its
// keys and Ctrl with the wheel.
class TestZoom : public QObject {
    Q_OBJECT

    // A shown editor of a fixed size holding content.
    struct Shown {
        Editor editor{nullptr, QFont(QStringLiteral("DejaVu Sans"), 10), 40};
        explicit Shown(const QString& content, bool rich)
        {
            editor.resize(600, 400);
            if (rich)
                editor.setHtml(content);
            else
                editor.setPlainText(content);
            editor.show();
        }
    };

private slots:
    void initTestCase() { TestEnv::initTestCase(); }
    void init() { TestEnv::cleanProgramDir(); }
    void cleanup() { TestEnv::verifyNoStrayWindows(); }

    void steps_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("to");
        QTest::newRow("in") << 100 << 1 << 110;
        QTest::newRow("out") << 100 << -1 << 90;
        QTest::newRow("three in") << 100 << 3 << 133;
        QTest::newRow("largest") << 400 << 1 << 400;
        QTest::newRow("smallest") << 30 << -1 << 30;
        QTest::newRow("between steps, in") << 105 << 1 << 110;
        QTest::newRow("between steps, out") << 105 << -1 << 100;
        QTest::newRow("far beyond") << 100 << 40 << 400;
    }
    void steps()
    {
        QFETCH(int, from);
        QFETCH(int, steps);
        Shown s(QStringLiteral("text"), false);
        s.editor.setZoomPercent(from);
        QCOMPARE(s.editor.zoomPercent(), from);
        s.editor.zoomBy(steps);
        QTEST(s.editor.zoomPercent(), "to");
        s.editor.setZoomPercent(1000);
        QCOMPARE(s.editor.zoomPercent(), 400);
        s.editor.setZoomPercent(1);
        QCOMPARE(s.editor.zoomPercent(), 30);
    }

    // Zooming scales what is drawn and where, explicit point sizes and Qt's own layout (tables)
    // included, and leaves the document, its HTML, undo history and unsaved state as they were;
    // back at the normal size the view is pixel for pixel what it was.
    void scalesTheViewOnly_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("rich");
        QTest::newRow("plain") << "one\ttwo three\nfour" << false;
        QTest::newRow("rich, explicit sizes")
            << "<p><span style=\"font-size:20pt\">Big</span> small</p><ul><li>item</li></ul><hr/><p>end</p>" << true;
        QTest::newRow("table, in Qt's layout") << tableDocument << true;
    }
    void scalesTheViewOnly()
    {
        QFETCH(QString, content);
        QFETCH(bool, rich);
        Shown s(content, rich);
        QVERIFY(QTest::qWaitForWindowExposed(&s.editor));
        QTest::keyClick(&s.editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(&s.editor, QStringLiteral("x")); // an undo step and the unsaved mark
        QTest::keyClick(&s.editor, Qt::Key_Home, Qt::ControlModifier);
        const QString html = s.editor.toHtml();
        const int undoSteps = s.editor.document()->availableUndoSteps();
        const QImage normal = s.editor.viewport()->grab().toImage();
        const QRect normalInk = inkBox(s.editor);
        const QSizeF normalSize = s.editor.document()->documentLayout()->documentSize();
        QVERIFY(s.editor.modified);

        s.editor.setZoomPercent(200);
        const QRect zoomedInk = inkBox(s.editor);
        const QSizeF zoomedSize = s.editor.document()->documentLayout()->documentSize();
        // Twice as tall, and twice as wide where the text does not wrap.
        QVERIFY2(zoomedSize.height() > 1.8 * normalSize.height(),
                 qPrintable(QStringLiteral("%1 -> %2").arg(normalSize.height()).arg(zoomedSize.height())));
        QVERIFY2(zoomedInk.height() > 1.8 * normalInk.height() ||
                     zoomedInk.height() >= s.editor.viewport()->height() - 2,
                 qPrintable(QStringLiteral("%1 -> %2").arg(normalInk.height()).arg(zoomedInk.height())));

        s.editor.zoomBy(-3);
        s.editor.setZoomPercent(Editor::normalZoom);
        QCOMPARE(s.editor.toHtml(), html);
        QCOMPARE(s.editor.document()->availableUndoSteps(), undoSteps);
        QVERIFY(s.editor.document()->isUndoAvailable());
        QVERIFY(s.editor.modified);
        QCOMPARE(s.editor.document()->documentLayout()->documentSize(), normalSize);
        QCOMPARE(s.editor.viewport()->grab().toImage(), normal);
        // Undoing after a zoom takes back the typed text, not a zoom.
        s.editor.undo();
        QVERIFY(!s.editor.toPlainText().endsWith(u'x'));
    }

    // A click lands on the character drawn under it, at every zoom; the cursor's place grows with
    // the zoom.
    void hitTesting_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("rich");
        for (int percent : {50, 100, 150, 300})
            for (bool rich : {false, true})
                QTest::addRow("%d%%%s", percent, rich ? ", rich" : "") << percent << rich;
    }
    void hitTesting()
    {
        QFETCH(int, percent);
        QFETCH(bool, rich);
        Shown s(rich ? QStringLiteral("<p>abcdefghij</p><p><b>klmnopqrst</b></p>")
                     : QStringLiteral("abcdefghij\nklmnopqrst"),
                rich);
        QVERIFY(QTest::qWaitForWindowExposed(&s.editor));
        const int position = 16; // "q" in the second line
        const QRect normal = placeOf(s.editor, position);
        s.editor.setZoomPercent(percent);
        const QRect zoomed = placeOf(s.editor, position);
        const qreal factor = percent / 100.0;
        QVERIFY2(qAbs(zoomed.left() - normal.left() * factor) <= 2 + factor &&
                     qAbs(zoomed.top() - normal.top() * factor) <= 2 + factor,
                 qPrintable(QStringLiteral("%1,%2 -> %3,%4")
                                .arg(normal.left())
                                .arg(normal.top())
                                .arg(zoomed.left())
                                .arg(zoomed.top())));

        const QRect next = placeOf(s.editor, position + 1);
        const QPoint inside((zoomed.left() * 3 + next.left()) / 4, zoomed.center().y());
        QTest::mouseClick(s.editor.viewport(), Qt::LeftButton, {}, inside);
        QCOMPARE(s.editor.textCursor().position(), position);
        const QPoint laterHalf((zoomed.left() + next.left() * 3) / 4, zoomed.center().y());
        QTest::mouseClick(s.editor.viewport(), Qt::LeftButton, {}, laterHalf);
        QCOMPARE(s.editor.textCursor().position(), position + 1);
    }

    // The Display menu's entries and their keys act on the current tab only; Ctrl with the wheel
    // too, a turn of the wheel a step. Nothing marks a document as changed.
    void perTabFromTheMenuKeysAndWheel()
    {
        NVKMainWin win;
        win.show();
        win.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&win));
        Editor* first = win.currentTabEditor();
        win.newTab();
        Editor* second = win.currentTabEditor();
        QVERIFY(first && second && first != second);
        const QString title = win.windowTitle();

        auto* display = win.menuBar()->findChild<QMenu*>(QStringLiteral("displayMenu"));
        QVERIFY(display);
        QStringList texts;
        for (QAction* action : display->actions())
            if (!action->isSeparator())
                texts << action->text();
        // After the entries the menu always had.
        const qsizetype fullScreen = texts.indexOf(QStringLiteral("Fullscreen"));
        QCOMPARE(texts.mid(fullScreen + 1, 3), (QStringList{"Zoom in", "Zoom out", "Normal size"}));

        const QList<std::tuple<int, int, int>> keys{
            {Qt::Key_Plus, Qt::ControlModifier, 110},  {Qt::Key_Equal, Qt::ControlModifier, 120},
            {Qt::Key_Minus, Qt::ControlModifier, 110}, {Qt::Key_0, Qt::ControlModifier | Qt::AltModifier, 100},
            {Qt::Key_Minus, Qt::ControlModifier, 90},
        };
        for (const auto& [key, modifiers, percent] : keys) {
            QTest::keyClick(second, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(second->zoomPercent(), percent);
        }
        QCOMPARE(second->toPlainText(), QString()); // no key reached the text
        QCOMPARE(first->zoomPercent(), 100);

        sendWheel(second->viewport(), 120, Qt::ControlModifier);
        QCOMPARE(second->zoomPercent(), 100);
        sendWheel(second->viewport(), -60, Qt::ControlModifier); // half a step: nothing yet
        QCOMPARE(second->zoomPercent(), 100);
        sendWheel(second->viewport(), -60, Qt::ControlModifier);
        QCOMPARE(second->zoomPercent(), 90);
        sendWheel(second->viewport(), -120, Qt::NoModifier); // scrolls only
        QCOMPARE(second->zoomPercent(), 90);

        tabsOf(win).setCurrentIndex(0);
        QTest::keyClick(first, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(first->zoomPercent(), 110);
        QCOMPARE(second->zoomPercent(), 90);
        tabsOf(win).setCurrentIndex(1);
        QCOMPARE(second->zoomPercent(), 90);

        QVERIFY(!first->modified && !second->modified);
        QCOMPARE(win.windowTitle(), title);

        // The non-breaking hyphen keeps its key.
        QTest::keyClick(second, Qt::Key_Minus, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(second->zoomPercent(), 90);
        QCOMPARE(second->toPlainText(), QString(QChar(0x2011)));
    }
};

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
