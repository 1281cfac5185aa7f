#include "editor/undostepsizes.h"
#include "testenv.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

// The size the editor reads before an undo or a redo, to tell the user first when Qt will take a
// moment over it.
class TestUndoStepSizes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::initTestCase(); }

    // Steps of different sizes, undone, redone, replaced by a new one and joined.
    void followsTheHistory()
    {
        QTextDocument document;
        document.documentLayout(); // Qt reports changes only to a document laid out, as a view's is
        UndoStepSizes sizes(nullptr);
        sizes.follow(&document);
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("small"));
        QVERIFY2(sizes.nextUndo() >= 5 && sizes.nextUndo() < 100, qPrintable(QString::number(sizes.nextUndo())));
        QCOMPARE(sizes.nextRedo(), 0);

        cursor.insertBlock(); // a step of its own
        cursor.insertText(QString(100000, u'x'));
        const qint64 large = sizes.nextUndo();
        QVERIFY2(large >= 100000, qPrintable(QString::number(large)));

        document.undo();
        QCOMPARE(sizes.nextRedo(), large);
        QVERIFY(sizes.nextUndo() < 100);
        document.redo();
        QCOMPARE(sizes.nextUndo(), large); // a redo is not counted again
        document.undo();

        // A new step takes the place of the one that could be redone.
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("!"));
        QCOMPARE(sizes.nextRedo(), 0);
        QVERIFY(sizes.nextUndo() < 100);

        // An edit made in several blocks joined into one step counts whole.
        const int before = document.availableUndoSteps();
        cursor.beginEditBlock();
        cursor.insertText(QString(300, u'y'));
        cursor.endEditBlock();
        cursor.joinPreviousEditBlock();
        cursor.insertText(QString(200, u'z'));
        cursor.endEditBlock();
        sizes.join(before);
        QVERIFY2(sizes.nextUndo() >= 500 && sizes.nextUndo() < 600, qPrintable(QString::number(sizes.nextUndo())));

        // Another document: what was known of the first one goes.
        QTextDocument other;
        sizes.follow(&other);
        QCOMPARE(sizes.nextUndo(), 0);
    }
};

QTEST_MAIN(TestUndoStepSizes)
#include "tst_undostepsizes.moc"
