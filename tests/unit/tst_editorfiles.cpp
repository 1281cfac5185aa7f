// An editor's document file as the user meets it: bytes that are not UTF-8, an encoding that has
// to change, and mixed line ends, each told in the message bar above the text, never in a box.

#include "editor/editor.h"
#include "widgets/messagebar.h"

#include "dialoganswerer.h"
#include "editorpage.h"
#include "testenv.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

void typeAtEnd(Editor* editor, const QString& text)
{
    QTextCursor cursor = editor->textCursor();
    cursor.movePosition(QTextCursor::End);
    editor->setTextCursor(cursor);
    // Key events with their text: QTest::keyClicks types ASCII only.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

} // namespace

class TestEditorFiles : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        TestEnv::cleanProgramDir();
        QVERIFY(dir.isValid());
    }

    void cleanup() { QVERIFY2(TestEnv::strayWindows().isEmpty(), qPrintable(TestEnv::strayWindows().join(' '))); }

    void damagedUtf8IsToldAboveTheText()
    {
        const QString path = write(QStringLiteral("damaged.txt"), QByteArray("caf\xC3\xA9 \xE9t\xE9\n"));
        EditorPage page;
        DialogAnswerer noDialog;
        QVERIFY(page.editor->open(path));
        QVERIFY(page.editor->toPlainText().startsWith(QStringLiteral(u"café ")));

        MessageBar* bar = page.shownBar();
        QVERIFY(bar);
        QCOMPARE(page.layout()->indexOf(bar), 0);
        QCOMPARE(page.layout()->indexOf(page.editor), 1);
        QCOMPARE(bar->kind(), MessageBar::Kind::Warning);
        QVERIFY2(bar->text().contains(QLatin1String("2 of its bytes")), qPrintable(bar->text()));

        // Typing a character outside Latin-1 changes only its own bytes.
        typeAtEnd(page.editor, QStringLiteral(u"€"));
        QVERIFY(page.editor->save());
        QCOMPARE(TestEnv::readFile(path), QByteArray("caf\xC3\xA9 \xE9t\xE9\n\xE2\x82\xAC"));
        QVERIFY2(noDialog.allAnswered(), qPrintable(noDialog.report()));
    }

    void validFileAfterADamagedOneClearsTheNotice()
    {
        const QString path = write(QStringLiteral("file.txt"), QByteArray("\xC3\xA9\xFF"));
        EditorPage page;
        QVERIFY(page.editor->open(path));
        QVERIFY(page.shownBar());
        QVERIFY(TestEnv::writeFile(path, QByteArray("\xC3\xA9")));
        QVERIFY(page.editor->open(path));
        QVERIFY(!page.shownBar());
    }

    // A Latin-1 file that starts with the bytes of a UTF-16 mark would read back as UTF-16 once a
    // letter makes its length even: it is saved as UTF-8 instead, and the user is told.
    void encodingChangeIsToldAfterSaving()
    {
        const QString path = write(QStringLiteral("marked.txt"), QByteArray("\xFF\xFE\x41"));
        EditorPage page;
        DialogAnswerer noDialog;
        QVERIFY(page.editor->open(path));
        QVERIFY(!page.shownBar());
        typeAtEnd(page.editor, QStringLiteral("B"));
        QVERIFY(page.editor->save());
        QCOMPARE(TestEnv::readFile(path), QByteArray("\xC3\xBF\xC3\xBE"
                                                     "AB"));
        QVERIFY(page.shownBar());
        QVERIFY2(page.shownBar()->text().contains(QLatin1String("UTF-8")), qPrintable(page.shownBar()->text()));

        EditorPage again;
        QVERIFY(again.editor->open(path));
        QCOMPARE(again.editor->toPlainText(), QStringLiteral(u"ÿþAB"));
        QVERIFY2(noDialog.allAnswered(), qPrintable(noDialog.report()));
    }

    void mixedLineEndsSurviveTypingAndUndo()
    {
        const QString path = write(QStringLiteral("mixed.txt"), QByteArray("a\r\nb\nc\r\nd\n"));
        EditorPage page;
        QVERIFY(page.editor->open(path));
        typeAtEnd(page.editor, QStringLiteral("e"));
        QVERIFY(page.editor->save());
        QCOMPARE(TestEnv::readFile(path), QByteArray("a\r\nb\nc\r\nd\ne"));

        // A line broken in two, then undone: every line is as it was.
        QTextCursor cursor = page.editor->textCursor();
        cursor.setPosition(1);
        page.editor->setTextCursor(cursor);
        QTest::keyClick(page.editor, Qt::Key_Return);
        page.editor->undo();
        QCOMPARE(page.editor->toPlainText(), QStringLiteral("a\nb\nc\nd\ne"));
        QVERIFY(page.editor->save());
        QCOMPARE(TestEnv::readFile(path), QByteArray("a\r\nb\nc\r\nd\ne"));

        // Select all, cut and undo: the same lines come back with their own ends.
        page.editor->selectAll();
        page.editor->cut();
        page.editor->undo();
        typeAtEnd(page.editor, QString());
        QTest::keyClick(page.editor, Qt::Key_Return);
        QTest::keyClicks(page.editor, QStringLiteral("f"));
        QVERIFY(page.editor->save());
        QCOMPARE(TestEnv::readFile(path), QByteArray("a\r\nb\nc\r\nd\ne\nf"));
    }

    // The main window opens the file before it puts the editor in the page's layout.
    void barCreatedWhileThePageIsBuilt()
    {
        const QString path = write(QStringLiteral("damaged.txt"), QByteArray("\xC3\xA9\xFF"));
        QWidget page;
        auto* editor = new Editor(&page, QFont(), 40);
        QVERIFY(editor->open(path));
        auto* layout = new QVBoxLayout(&page);
        layout->addWidget(editor);
        page.show();
        QTRY_COMPARE(layout->indexOf(editor->messageBar()), 0);
        QCOMPARE(layout->count(), 2);
        QVERIFY(editor->messageBar()->isVisible());
    }

    void barActionsAndClosing()
    {
        EditorPage page;
        MessageBar* bar = page.editor->messageBar();
        QCOMPARE(page.editor->messageBar(), bar);
        QVERIFY(!bar->isVisible());

        int reloads = 0;
        bar->showMessage(QStringLiteral("The file changed on disk."), MessageBar::Kind::Information);
        bar->addAction(QStringLiteral("Reload"), QStringLiteral("reloadButton"), [&] { ++reloads; });
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->findChild<QLabel*>(QStringLiteral("messageBarText"))->text(),
                 QStringLiteral("The file changed on disk."));
        QSignalSpy closed(bar, &MessageBar::closed);
        QTest::mouseClick(bar->findChild<QPushButton*>(QStringLiteral("reloadButton")), Qt::LeftButton);
        QCOMPARE(reloads, 1);
        QVERIFY(!bar->isVisible());
        QCOMPARE(closed.count(), 1);

        // A new message replaces the old one and its buttons.
        bar->showMessage(QStringLiteral("Autosave paused."), MessageBar::Kind::Error);
        QTRY_VERIFY(!bar->findChild<QPushButton*>(QStringLiteral("reloadButton")));
        QCOMPARE(bar->kind(), MessageBar::Kind::Error);
        QTest::mouseClick(bar->findChild<QToolButton*>(QStringLiteral("messageBarClose")), Qt::LeftButton);
        QVERIFY(!bar->isVisible());
        QCOMPARE(closed.count(), 2);
        QCOMPARE(reloads, 1);
    }

private:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        return TestEnv::writeFile(path, bytes) ? path : QString();
    }
    QTemporaryDir dir;
};

QTEST_MAIN(TestEditorFiles)
#include "tst_editorfiles.moc"
