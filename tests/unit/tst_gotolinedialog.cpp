/*
 * Tests the go-to-line dialog. GoToLineDialog::parse turns typed text into a line and column,
 * checked against a document; the NVKGlobal column helpers convert between UTF-16 offsets and
 * visible columns; and moveTo scrolls an Editor. The widget tests build real editors, type into
 * the dialog's line edit and click its buttons, then read back the editor's cursor and scroll bar.
 */
#include "dialogs/gotolinedialog.h"
#include "editor/columns.h"
#include "editor/editor.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

// "Go to line" as an object: what it accepts, where the cursor lands, the line in the middle of
// the view, and the columns as the user sees characters.
class TestGoToLineDialog : public QObject {
    Q_OBJECT

private:
    static QString numberedLines(int count)
    {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("line %1").arg(i);
        return lines.join('\n');
    }

private slots:
    void columns_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("column");

        // Offsets count UTF-16 units and columns count visible characters from 1. A tab is one
        // column, as is "e" plus a combining accent or a surrogate pair; a joined emoji sequence
        // (5 units) or a flag (4 units) is one too.
        QTest::newRow("start") << QStringLiteral("abc") << 0 << 1;
        QTest::newRow("end of ascii") << QStringLiteral("a\tbc") << 4 << 5;
        QTest::newRow("latin-1") << QStringLiteral("café!") << 5 << 6;
        QTest::newRow("combining accent") << QStringLiteral("cafe\u0301!") << 5 << 5;
        QTest::newRow("after combining") << QStringLiteral("cafe\u0301!") << 6 << 6;
        QTest::newRow("surrogate pair") << QStringLiteral("a\U0001F600b") << 3 << 3;
        QTest::newRow("emoji sequence") << QStringLiteral("\U0001F469\u200D\U0001F4BBx") << 5 << 2;
        QTest::newRow("flag") << QStringLiteral("\U0001F1EB\U0001F1F7.") << 4 << 2;
    }
    void columns()
    {
        QFETCH(QString, line);
        QFETCH(int, offset);
        QFETCH(int, column);
        // Both directions are checked, so every row must also be a round trip.
        QCOMPARE(NVKGlobal::visibleColumn(line, offset), column);
        QCOMPARE(NVKGlobal::offsetOfColumn(line, column), offset);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");

        // The document: "line 1" … "line 5", and line 3 is "ab\u0301c" (three characters).
        QTest::newRow("line") << "4" << true << 4 << 1;
        QTest::newRow("first and last") << "5" << true << 5 << 1;
        QTest::newRow("spaces") << "  2 : 3 " << true << 2 << 3;
        QTest::newRow("column after the last character") << "3:4" << true << 3 << 4;
        QTest::newRow("column past the end") << "3:5" << false << 0 << 0;
        QTest::newRow("zero line") << "0" << false << 0 << 0;
        QTest::newRow("past the last line") << "6" << false << 0 << 0;
        QTest::newRow("zero column") << "2:0" << false << 0 << 0;
        // A number too large for an int must be rejected, not wrapped.
        QTest::newRow("huge number") << "99999999999999999999" << false << 0 << 0;
        QTest::newRow("empty") << "" << false << 0 << 0;
        QTest::newRow("negative") << "-1" << false << 0 << 0;
        QTest::newRow("words") << "two" << false << 0 << 0;
        QTest::newRow("colon without column") << "2:" << false << 0 << 0;
        QTest::newRow("two columns") << "2:1:1" << false << 0 << 0;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QTextDocument document;
        document.setPlainText(QStringLiteral("line 1\nline 2\nab\u0301c\nline 4\nline 5"));
        int line = 0;
        int column = 0;
        QString error;
        // The error text must be set exactly when parsing fails; line and column are checked only
        // for valid rows.
        QCOMPARE(GoToLineDialog::parse(text, &document, &line, &column, &error), valid);
        QCOMPARE(error.isEmpty(), valid);
        if (valid) {
            QTEST(line, "line");
            QTEST(column, "column");
        }
    }

    // Typed in the dialog: the error shows under the field and OK waits for a valid place.
    void dialogMovesTheCursorToTheMiddleOfTheView()
    {
        Editor editor(nullptr, QFont(QStringLiteral("DejaVu Sans"), 10), 40);
        editor.resize(400, 300);
        editor.setPlainText(numberedLines(1000));
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));

        GoToLineDialog dialog(&editor);
        dialog.show();
        // The field starts at 1; a line beyond the last disables OK and shows the valid range.
        QCOMPARE(dialog.lineEdit->text(), QStringLiteral("1"));
        QVERIFY(dialog.errorLabel->isHidden());
        QPushButton* ok = dialog.buttons->button(QDialogButtonBox::Ok);

        dialog.lineEdit->clear();
        QTest::keyClicks(dialog.lineEdit, "1001");
        QVERIFY(!ok->isEnabled());
        QVERIFY(dialog.errorLabel->isVisible());
        QVERIFY(dialog.errorLabel->text().contains("1 to 1000"));

        dialog.lineEdit->clear();
        QTest::keyClicks(dialog.lineEdit, "500:4");
        QVERIFY(ok->isEnabled());
        QVERIFY(dialog.errorLabel->isHidden());
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        const QTextCursor cursor = editor.textCursor();
        QCOMPARE(cursor.blockNumber(), 499);
        QCOMPARE(cursor.positionInBlock(), 3);
        const int middle = editor.viewport()->height() / 2;
        // Centred means within one line height of the viewport's middle.
        QVERIFY(qAbs(editor.cursorRect().center().y() - middle) <= editor.fontMetrics().height());
    }

    // Lines near either end cannot be centred: the view stops at the document's edge.
    void edgesStayInBounds()
    {
        Editor editor(nullptr, QFont(QStringLiteral("DejaVu Sans"), 10), 40);
        editor.resize(400, 300);
        editor.setPlainText(numberedLines(1000));
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        GoToLineDialog::moveTo(&editor, 1000, 1);
        QCOMPARE(editor.verticalScrollBar()->value(), editor.verticalScrollBar()->maximum());
        QVERIFY(editor.viewport()->rect().contains(editor.cursorRect()));
        GoToLineDialog::moveTo(&editor, 2, 1);
        QCOMPARE(editor.verticalScrollBar()->value(), 0);
        QCOMPARE(editor.textCursor().blockNumber(), 1);
    }

    void cancelLeavesTheCursor()
    {
        // A plain QTextEdit is enough here. Cancelling after typing 7 must leave the cursor at the
        // start.
        QTextEdit editor;
        editor.setPlainText(numberedLines(10));
        GoToLineDialog dialog(&editor);
        dialog.show();
        dialog.lineEdit->setText("7");
        QTest::mouseClick(dialog.buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(editor.textCursor().position(), 0);
    }
};

QTEST_MAIN(TestGoToLineDialog)
#include "tst_gotolinedialog.moc"
