#include "dialogs/inserttabledialog.h"
#include "editor/editor.h"
#include "editor/tableediting.h"
#include "layout/fastdocumentlayout.h"
#include "mainwindow/mainwindow.h"

#include "dialoganswerer.h"
#include "mainwindowfixture.h"
#include "testenv.h"

#include <QAction>
#include <QSpinBox>
#include <QTest>
#include <QTextList>
#include <QTextTable>

using namespace WindowParts;

namespace {

// The cells of the document's first table as "a,b,c/d,e,f": rows by "/", cells by ","; "" for none.
QString grid(const QTextDocument* document)
{
    for (QTextFrame* frame : document->rootFrame()->childFrames()) {
        const auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QStringList rows;
        for (int row = 0; row < table->rows(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                QTextCursor text = cell.firstCursorPosition();
                text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                cells << text.selectedText();
            }
            rows << cells.join(QLatin1Char(','));
        }
        return rows.join(QLatin1Char('/'));
    }
    return QString();
}

QTextTable* firstTable(const QTextDocument* document)
{
    const QList<QTextFrame*> frames = document->rootFrame()->childFrames();
    return frames.isEmpty() ? nullptr : qobject_cast<QTextTable*>(frames.first());
}

// The cursor in cell (row, column) of the first table, or selecting from there to (toRow, toColumn).
void placeInCell(Editor* editor, int row, int column, int toRow = -1, int toColumn = -1)
{
    QTextTable* table = firstTable(editor->document());
    QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
    if (toRow >= 0)
        cursor.setPosition(table->cellAt(toRow, toColumn).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

const char* const inTableActions[] = {"actionInsertRowAbove",    "actionInsertRowBelow", "actionInsertColumnLeft",
                                      "actionInsertColumnRight", "actionRemoveRows",     "actionRemoveColumns",
                                      "actionDeleteTable"};

// Answers the table dialog with that size, or cancels it when rows is 0.
void answerTableDialog(DialogAnswerer& answerer, int rows, int columns)
{
    answerer.custom("the table dialog", [rows, columns](QWidget* widget) {
        auto* dialog = qobject_cast<InsertTableDialog*>(widget);
        if (!dialog)
            return describeDialog(widget);
        if (dialog->windowTitle() != QStringLiteral("Insert a table") ||
            dialog->rows() != NVKGlobal::defaultTableRows || dialog->columns() != NVKGlobal::defaultTableColumns)
            return QStringLiteral("the table dialog does not offer a 3×3 table");
        if (rows == 0) {
            dialog->reject();
            return QString();
        }
        dialog->rowsBox->setValue(rows);
        dialog->columnsBox->setValue(columns);
        dialog->accept();
        return QString();
    });
}

} // namespace

// Tables in rich documents: the Table menu's commands, the keys between cells, and the layout
// that draws them.
class TestTables : public QObject, private MainWindowFixture {
    Q_OBJECT

    Editor* editor() const { return window->currentTabEditor(); }

    // "before", a 3×3 table of the letters a to i, "after".
    void startWithTable()
    {
        editor()->setHtml(QStringLiteral("<p>before</p><p>after</p>"));
        editor()->setTextCursor(QTextCursor(editor()->document()->firstBlock()));
        editor()->moveCursor(QTextCursor::EndOfBlock);
        QVERIFY(NVKGlobal::insertTable(*editor(), 3, 3));
        const QString letters = QStringLiteral("abcdefghi");
        for (int i = 0; i < letters.size(); ++i) {
            placeInCell(editor(), i / 3, i % 3);
            editor()->insertPlainText(letters.mid(i, 1));
        }
        editor()->document()->clearUndoRedoStacks();
        editor()->document()->setModified(false);
    }

private slots:
    void initTestCase() { TestEnv::initTestCase(); }
    void init()
    {
        start();
        QVERIFY(editor());
    }
    void cleanup() { stop(); }

    void insertFromTheDialog_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("cells");
        QTest::newRow("2×4") << 2 << 4 << QStringLiteral(",,,/,,,");
        QTest::newRow("cancelled") << 0 << 0 << QString();
    }
    void insertFromTheDialog()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(QString, cells);
        editor()->setPlainText(QStringLiteral("keep this"));
        editor()->document()->setModified(false);
        QTextCursor selection(editor()->document());
        selection.setPosition(5, QTextCursor::KeepAnchor); // "keep "
        editor()->setTextCursor(selection);

        DialogAnswerer answerer;
        answerTableDialog(answerer, rows, columns);
        actionOf(*window, "actionInsertTable")->trigger();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(grid(editor()->document()), cells);
        QCOMPARE(editor()->document()->isModified(), rows > 0);
        // The selected text is kept, the table comes after it.
        QCOMPARE(editor()->toPlainText().remove(QChar::ParagraphSeparator).remove(QLatin1Char('\n')),
                 QStringLiteral("keep this"));
        if (rows == 0)
            return;
        QCOMPARE(NVKGlobal::tableAt(editor()->textCursor()), firstTable(editor()->document()));
        QCOMPARE(firstTable(editor()->document())->cellAt(editor()->textCursor()).row(), 0);
        editor()->undo(); // one step
        QCOMPARE(grid(editor()->document()), QString());
        QCOMPARE(editor()->toPlainText(), QStringLiteral("keep this"));
    }

    void dialogKeepsItsLimits()
    {
        InsertTableDialog dialog;
        dialog.rowsBox->setValue(100000);
        dialog.columnsBox->setValue(-3);
        QCOMPARE(dialog.rows(), NVKGlobal::maxTableRows);
        QCOMPARE(dialog.columns(), 1);
        // The same bounds for a caller that skips the dialog.
        editor()->setPlainText(QString());
        QVERIFY(NVKGlobal::insertTable(*editor(), 500, 0));
        QCOMPARE(firstTable(editor()->document())->rows(), NVKGlobal::maxTableRows);
        QCOMPARE(firstTable(editor()->document())->columns(), 1);
    }

    void commands_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<QList<int>>("cells"); // row and column, or two of each for a selection
        QTest::addColumn<QString>("expected");
        QTest::newRow("row above") << QByteArray("actionInsertRowAbove") << QList<int>{1, 1}
                                   << QStringLiteral("a,b,c/,,/d,e,f/g,h,i");
        QTest::newRow("row below the last")
            << QByteArray("actionInsertRowBelow") << QList<int>{2, 0} << QStringLiteral("a,b,c/d,e,f/g,h,i/,,");
        QTest::newRow("row below a selection")
            << QByteArray("actionInsertRowBelow") << QList<int>{0, 0, 1, 2} << QStringLiteral("a,b,c/d,e,f/,,/g,h,i");
        QTest::newRow("column left of the first")
            << QByteArray("actionInsertColumnLeft") << QList<int>{1, 0} << QStringLiteral(",a,b,c/,d,e,f/,g,h,i");
        QTest::newRow("column right") << QByteArray("actionInsertColumnRight") << QList<int>{0, 1}
                                      << QStringLiteral("a,b,,c/d,e,,f/g,h,,i");
        QTest::newRow("the cursor's row")
            << QByteArray("actionRemoveRows") << QList<int>{1, 2} << QStringLiteral("a,b,c/g,h,i");
        QTest::newRow("the selected rows")
            << QByteArray("actionRemoveRows") << QList<int>{2, 1, 1, 0} << QStringLiteral("a,b,c");
        QTest::newRow("the cursor's column")
            << QByteArray("actionRemoveColumns") << QList<int>{0, 1} << QStringLiteral("a,c/d,f/g,i");
        QTest::newRow("the selected columns")
            << QByteArray("actionRemoveColumns") << QList<int>{0, 0, 2, 1} << QStringLiteral("c/f/i");
        QTest::newRow("every row") << QByteArray("actionRemoveRows") << QList<int>{0, 0, 2, 2} << QString();
        QTest::newRow("every column") << QByteArray("actionRemoveColumns") << QList<int>{0, 0, 0, 2} << QString();
        QTest::newRow("the table") << QByteArray("actionDeleteTable") << QList<int>{1, 1} << QString();
    }
    void commands()
    {
        QFETCH(QByteArray, action);
        QFETCH(QList<int>, cells);
        QFETCH(QString, expected);
        startWithTable();
        const QString before = editor()->toHtml();
        if (cells.size() == 2)
            placeInCell(editor(), cells[0], cells[1]);
        else
            placeInCell(editor(), cells[0], cells[1], cells[2], cells[3]);
        QVERIFY(actionOf(*window, action.constData())->isEnabled());
        actionOf(*window, action.constData())->trigger();

        QCOMPARE(grid(editor()->document()), expected);
        QVERIFY(editor()->document()->isModified());
        QVERIFY(editor()->toPlainText().startsWith(QLatin1String("before")));
        QVERIFY(editor()->toPlainText().endsWith(QLatin1String("after")));
        // Without a table, nothing of one is left to act on.
        for (const char* name : inTableActions)
            QVERIFY2(actionOf(*window, name)->isEnabled() == !expected.isEmpty(), name);
        const QString after = editor()->toHtml();
        editor()->undo(); // one step each
        QCOMPARE(editor()->toHtml(), before);
        QVERIFY(!editor()->document()->isModified());
        editor()->redo();
        QCOMPARE(editor()->toHtml(), after);
    }

    // Tab goes to the end of the next cell's text (what is there is never selected, so that a key
    // typed next cannot replace it) and in the last cell adds a row; Shift+Tab goes back.
    void tabMovesBetweenCells()
    {
        editor()->setPlainText(QString());
        QVERIFY(NVKGlobal::insertTable(*editor(), 2, 2));
        QTest::keyClicks(editor(), QStringLiteral("a"));
        QTest::keyClick(editor(), Qt::Key_Tab);
        QTest::keyClicks(editor(), QStringLiteral("b"));
        QTest::keyClick(editor(), Qt::Key_Tab);
        QTest::keyClick(editor(), Qt::Key_Tab);
        QTest::keyClicks(editor(), QStringLiteral("d"));
        QCOMPARE(grid(editor()->document()), QStringLiteral("a,b/,d"));
        QVERIFY(!editor()->toPlainText().contains(QLatin1Char('\t')));

        QTest::keyClick(editor(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(editor(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(!editor()->textCursor().hasSelection());
        QTest::keyClicks(editor(), QStringLiteral("2"));
        QCOMPARE(grid(editor()->document()), QStringLiteral("a,b2/,d"));

        // In the last cell, a new row, made and taken back in one step.
        placeInCell(editor(), 1, 1);
        const QString twoRows = editor()->toHtml();
        QTest::keyClick(editor(), Qt::Key_Tab);
        QCOMPARE(grid(editor()->document()), QStringLiteral("a,b2/,d/,"));
        QCOMPARE(firstTable(editor()->document())->cellAt(editor()->textCursor()).row(), 2);
        QTest::keyClicks(editor(), QStringLiteral("e"));
        QCOMPARE(grid(editor()->document()), QStringLiteral("a,b2/,d/e,"));
        editor()->undo();
        editor()->undo();
        QCOMPARE(editor()->toHtml(), twoRows);

        // Before the first cell there is nowhere to go, and no tab goes into the text.
        placeInCell(editor(), 0, 0);
        QTest::keyClick(editor(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(editor()->toHtml(), twoRows);
    }

    // A list in a cell keeps its Tab; outside tables Tab is text as before.
    void tabKeepsItsOtherMeanings()
    {
        editor()->setPlainText(QStringLiteral("x"));
        editor()->moveCursor(QTextCursor::End);
        QTest::keyClick(editor(), Qt::Key_Tab);
        QCOMPARE(editor()->toPlainText(), QStringLiteral("x\t"));

        QVERIFY(NVKGlobal::insertTable(*editor(), 1, 2));
        QTest::keyClicks(editor(), QStringLiteral("one"));
        QTest::keyClick(editor(), Qt::Key_Return);
        QTest::keyClicks(editor(), QStringLiteral("two"));
        QTextCursor items = editor()->textCursor();
        items.movePosition(QTextCursor::PreviousBlock, QTextCursor::KeepAnchor);
        editor()->setTextCursor(items);
        actionOf(*window, "listAction0")->trigger();
        editor()->moveCursor(QTextCursor::StartOfBlock);
        QVERIFY(editor()->textCursor().currentList());
        QTest::keyClick(editor(), Qt::Key_Tab);
        QCOMPARE(editor()->textCursor().currentList()->format().indent(), 2);
        QCOMPARE(firstTable(editor()->document())->cellAt(editor()->textCursor()).column(), 0);
        // Elsewhere in the item, Tab goes on to the next cell.
        editor()->moveCursor(QTextCursor::EndOfBlock);
        QTest::keyClick(editor(), Qt::Key_Tab);
        QCOMPARE(firstTable(editor()->document())->cellAt(editor()->textCursor()).column(), 1);
    }

    // Off in plain documents and without a tab; the row and column commands in a table only.
    void commandsFollowTheCursor()
    {
        window->closeTab();
        QCOMPARE(tabsOf(*window).count(), 0);
        QVERIFY(!actionOf(*window, "actionInsertTable")->isEnabled());
        for (const char* name : inTableActions)
            QVERIFY2(!actionOf(*window, name)->isEnabled(), name);

        window->newTab();
        startWithTable();
        editor()->setTextCursor(QTextCursor(editor()->document()->firstBlock()));
        QVERIFY(actionOf(*window, "actionInsertTable")->isEnabled());
        for (const char* name : inTableActions)
            QVERIFY2(!actionOf(*window, name)->isEnabled(), name);
        placeInCell(editor(), 2, 2);
        for (const char* name : inTableActions)
            QVERIFY2(actionOf(*window, name)->isEnabled(), name);

        const QString plain = dir->filePath(QStringLiteral("notes.txt"));
        QVERIFY(TestEnv::writeFile(plain, "text\n"));
        window->open(QStringList{plain});
        QCOMPARE(editor()->file->fileName(), plain);
        QVERIFY(!actionOf(*window, "actionInsertTable")->isEnabled());
        for (const char* name : inTableActions)
            QVERIFY2(!actionOf(*window, name)->isEnabled(), name);
        actionOf(*window, "actionInsertTable")->trigger(); // a shortcut or a stale menu: still nothing
        QCOMPARE(editor()->toPlainText(), QStringLiteral("text\n"));
    }

    // Tables nest no deeper than an opened file keeps them.
    void nestingStopsAtTheFileLimit()
    {
        editor()->setPlainText(QString());
        int depth = 0;
        while (NVKGlobal::insertTable(*editor(), 1, 1))
            ++depth;
        QCOMPARE(depth, 8);
        QVERIFY(!actionOf(*window, "actionInsertTable")->isEnabled());
    }

    // Qt's layout draws a document while it has a table, the program's own again once it has none:
    // after the last table is deleted or its insertion undone, at any zoom.
    void layoutFollowsTheTables()
    {
        auto fast = [this] { return qobject_cast<FastDocumentLayout*>(editor()->document()->documentLayout()); };
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        editor()->setPlainText(QStringLiteral("one\ntwo"));
        editor()->setZoomPercent(150);
        actionOf(*window, "optShowLineNumbers")->setChecked(true);
        QVERIFY(fast());
        QPaintDevice* device = editor()->document()->documentLayout()->paintDevice();
        QVERIFY(device != editor()->viewport());

        QVERIFY(NVKGlobal::insertTable(*editor(), 2, 2));
        QTRY_VERIFY(!fast());
        QCOMPARE(editor()->document()->documentLayout()->paintDevice(), device);
        editor()->undo();
        QTRY_VERIFY(fast());
        QCOMPARE(editor()->document()->documentLayout()->paintDevice(), device);
        editor()->redo();
        QTRY_VERIFY(!fast());
        editor()->setTextCursor(firstTable(editor()->document())->cellAt(1, 1).firstCursorPosition());

        // Typing in the table leaves Qt's layout in place.
        QTest::keyClicks(editor(), QStringLiteral("cell"));
        QCoreApplication::processEvents();
        QVERIFY(!fast());
        QVERIFY(NVKGlobal::tableAt(editor()->textCursor()));
        QVERIFY(NVKGlobal::deleteTable(*editor()));
        QTRY_VERIFY(fast());
        QCOMPARE(editor()->toPlainText(), QStringLiteral("one\ntwo"));
        // The cursor and the view go on with the layout they now have.
        editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor(), QStringLiteral("!"));
        QCOMPARE(editor()->toPlainText(), QStringLiteral("one\ntwo!"));
        QVERIFY(editor()->cursorRect().top() > 0);
    }
};

QTEST_MAIN(TestTables)
#include "tst_tables.moc"
