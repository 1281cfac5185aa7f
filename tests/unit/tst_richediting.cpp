#include "editor/editor.h"
#include "mainwindow/mainwindow.h"

#include "mainwindowfixture.h"
#include "testenv.h"

#include <QAction>
#include <QKeyEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextList>

using namespace WindowParts;

namespace {

void select(Editor* editor, int anchor, int position)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

void placeAtBlock(Editor* editor, int blockNumber)
{
    editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(blockNumber)));
}

// Each paragraph's list level: 0 outside a list, else its list's indent.
QList<int> listLevels(const QTextDocument* document)
{
    QList<int> levels;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        levels << (block.textList() ? block.textList()->format().indent() : 0);
    return levels;
}

// The list each paragraph belongs to, numbered in order of first appearance; -1 for none.
QList<int> listIdentities(const QTextDocument* document)
{
    QList<const QTextList*> seen;
    QList<int> identities;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextList* list = block.textList();
        if (list && !seen.contains(list))
            seen << list;
        identities << (list ? int(seen.indexOf(list)) : -1);
    }
    return identities;
}

} // namespace

// The paragraph-level commands of rich documents, driven from the window's actions and keys.
class TestRichEditing : public QObject, private MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::initTestCase(); }
    void init()
    {
        start();
        QVERIFY(editor());
    }
    void cleanup() { stop(); }

    void listFromSelection_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QList<int>>("levels");
        // "one\ntwo\nthree\nfour": blocks start at 0, 4, 8 and 14.
        QTest::newRow("two whole lines") << 4 << 13 << QList<int>{0, 1, 1, 0};
        QTest::newRow("selected backwards") << 13 << 4 << QList<int>{0, 1, 1, 0};
        QTest::newRow("down to the next line's start") << 0 << 8 << QList<int>{1, 1, 0, 0};
        QTest::newRow("inside one line") << 5 << 6 << QList<int>{0, 1, 0, 0};
        QTest::newRow("from mid-line to mid-line") << 2 << 16 << QList<int>{1, 1, 1, 1};
    }
    void listFromSelection()
    {
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QList<int>, levels);
        const QString text = QStringLiteral("one\ntwo\nthree\nfour");
        editor()->setPlainText(text);
        editor()->document()->setModified(false);
        select(editor(), anchor, position);

        actionOf(*window, "listAction3")->trigger();

        QCOMPARE(editor()->toPlainText(), text); // nothing deleted
        QCOMPARE(listLevels(editor()->document()), levels);
        QVERIFY(editor()->document()->isModified());
        editor()->undo(); // one step takes it all back
        QCOMPARE(listLevels(editor()->document()), QList<int>(4, 0));
        QCOMPARE(editor()->toPlainText(), text);
        QVERIFY(!editor()->document()->isModified());
    }

    // Tab and Shift+Tab at the start of items, one after the other, in "a b c d" as one list.
    void tabChangesTheListLevel()
    {
        editor()->setPlainText(QStringLiteral("a\nb\nc\nd"));
        select(editor(), 0, 7);
        actionOf(*window, "listAction3")->trigger();
        const struct {
            int block;
            Qt::Key key;
            QList<int> levels;
            QList<int> lists;
        } steps[] = {
            {1, Qt::Key_Tab, {1, 2, 1, 1}, {0, 1, 0, 0}},
            {2, Qt::Key_Tab, {1, 2, 2, 1}, {0, 1, 1, 0}},     // joins the item above: numbering goes on
            {2, Qt::Key_Tab, {1, 2, 3, 1}, {0, 1, 2, 0}},     // deeper than any: a list of its own
            {2, Qt::Key_Backtab, {1, 2, 2, 1}, {0, 1, 1, 0}}, // back up, into the level-2 list
            {1, Qt::Key_Backtab, {1, 1, 2, 1}, {0, 0, 1, 0}},
            {0, Qt::Key_Backtab, {0, 1, 2, 1}, {-1, 0, 1, 0}}, // the top level leaves the list
        };
        for (const auto& step : steps) {
            placeAtBlock(editor(), step.block);
            const QList<int> levelsBefore = listLevels(editor()->document());
            QTest::keyClick(editor(), step.key, step.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QCOMPARE(listLevels(editor()->document()), step.levels);
            QCOMPARE(listIdentities(editor()->document()), step.lists);
            // One undo step each.
            editor()->undo();
            QCOMPARE(listLevels(editor()->document()), levelsBefore);
            editor()->redo();
            QCOMPARE(listLevels(editor()->document()), step.levels);
        }
        QCOMPARE(editor()->toPlainText(), QStringLiteral("a\nb\nc\nd"));
        QCOMPARE(editor()->document()->firstBlock().blockFormat().indent(), 0);
    }

    // Elsewhere Tab is text as before.
    void tabOutsideAnItemStartIsText()
    {
        editor()->setPlainText(QStringLiteral("ab"));
        select(editor(), 0, 2);
        actionOf(*window, "listAction0")->trigger();
        const struct {
            int anchor;
            int position;
            QString text;
        } cases[] = {
            {1, 1, QStringLiteral("a\tb")}, // inside the item
            {0, 3, QStringLiteral("\t")},   // over a selection
        };
        for (const auto& c : cases) {
            select(editor(), c.anchor, c.position);
            QTest::keyClick(editor(), Qt::Key_Tab);
            QCOMPARE(editor()->toPlainText(), c.text);
            QCOMPARE(listLevels(editor()->document()), QList<int>{1});
        }
    }

private:
    Editor* editor() const { return window->currentTabEditor(); }
};

QTEST_MAIN(TestRichEditing)
#include "tst_richediting.moc"
