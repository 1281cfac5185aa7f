// Opening a file in the background: the document it builds is the one opening at once builds, the
// tab shows the file while it loads, and cancelling, closing, saving or a read error during the load
// leave nothing half-loaded and write nothing.
#include "document/diskwatch.h"
#include "document/documentbuilder.h"
#include "document/documentloader.h"
#include "editor/editor.h"
#include "layout/fastdocumentlayout.h"
#include "mainwindow/mainwindow.h"
#include "widgets/messagebar.h"

#include "dialoganswerer.h"
#include "mainwindowfixture.h"
#include "messages.h"
#include "editorpage.h"
#include "testenv.h"

#include <QAction>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

using namespace WindowParts;

namespace {

// Formats that are alike but for the number of the list or frame they belong to, which counts the
// objects a document ever made.
bool same(QTextFormat a, QTextFormat b)
{
    a.clearProperty(QTextFormat::ObjectIndex);
    b.clearProperty(QTextFormat::ObjectIndex);
    return a == b;
}

// Where two documents differ in text, blocks, fragments or formats; "" when they are the same.
QString difference(const QTextDocument* a, const QTextDocument* b)
{
    if (a->toRawText() != b->toRawText())
        return QStringLiteral("text differs");
    if (a->toHtml() != b->toHtml())
        return QStringLiteral("HTML differs");
    QTextBlock x = a->begin();
    QTextBlock y = b->begin();
    for (int number = 0; x.isValid() && y.isValid(); x = x.next(), y = y.next(), ++number) {
        if (!same(x.blockFormat(), y.blockFormat()) || !same(x.charFormat(), y.charFormat()))
            return QStringLiteral("formats of block %1 differ").arg(number);
        QTextBlock::iterator i = x.begin();
        QTextBlock::iterator j = y.begin();
        for (; !i.atEnd() && !j.atEnd(); ++i, ++j) {
            if (i.fragment().length() != j.fragment().length() ||
                i.fragment().charFormat() != j.fragment().charFormat())
                return QStringLiteral("fragments of block %1 differ").arg(number);
        }
        if (!i.atEnd() || !j.atEnd())
            return QStringLiteral("block %1 has more fragments in one").arg(number);
    }
    return x.isValid() || y.isValid() ? QStringLiteral("block counts differ") : QString();
}

} // namespace

class TestDocumentLoading : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::initTestCase(); }

    void init()
    {
        TestEnv::cleanProgramDir();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        DocumentLoader::backgroundAbove = -1; // every file, however small, loads in the background
    }

    void cleanup()
    {
        DocumentLoader::backgroundAbove = qint64(1) << 20;
        DocumentLoader::pieceSize = qsizetype(1) << 20;
        Editor::progressDelay = 500;
        dir.reset();
        TestEnv::verifyNoStrayWindows();
    }

    // What the editor made with setPlainText or setHtml before loads moved to a thread. Plain text
    // is read by pieces of a few bytes: UTF-8 with "\n" line ends is built piece by piece, and a
    // file found to be of another kind after some pieces is read again whole.
    void sameDocumentAsOpeningAtOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("lines") << "a.txt" << QByteArray("first line\nsecond\n\nlast");
        QTest::newRow("final line end") << "b.txt" << QByteArray("one\ntwo\n");
        QTest::newRow("empty") << "c.txt" << QByteArray();
        QTest::newRow("mixed line ends") << "d.txt" << QByteArray("a\r\nb\rc\nd\r\n");
        QTest::newRow("damaged UTF-8") << "e.txt" << QByteArray("caf\xC3\xA9 \xE9t\xE9\nx");
        QTest::newRow("UTF-16 with a mark") << "f.txt" << QByteArray("\xFF\xFEh\0i\0\n\0", 8);
        QTest::newRow("characters across pieces")
            << "m.txt" << QByteArray("caf\xC3\xA9 \xE2\x82\xAC\n\xF0\x9D\x84\x9E!\nx");
        QTest::newRow("UTF-8 mark") << "n.txt" << QByteArray("\xEF\xBB\xBFmarked\nline\n");
        QTest::newRow("mark inside the text") << "o.txt" << QByteArray("first\n\xEF\xBB\xBFsecond\n");
        QTest::newRow("only a mark's start") << "p.txt" << QByteArray("\xEF\xBB");
        QTest::newRow("carriage return late") << "q.txt" << QByteArray("one line\nanother\nend\r\n");
        QTest::newRow("damaged late") << "r.txt" << QByteArray("caf\xC3\xA9\nplain line\n\xE9t\xE9\n");
        QTest::newRow("Latin-1 late") << "s.txt" << QByteArray("plain line\nmore\n\xE9t\xE9");
        QTest::newRow("cut sequence at the end") << "t.txt" << QByteArray("line\n\xE2\x82");
        QTest::newRow("rich text") << "g.html"
                                   << QByteArray("<html><body><p><b>bold</b> and <i>italic</i></p>"
                                                 "<ul><li>item</li></ul><p align=\"center\">centred</p></body></html>");
        QTest::newRow("table") << "h.html" << QByteArray("<table><tr><td>cell</td><td>two</td></tr></table>");
    }
    void sameDocumentAsOpeningAtOnce()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = dir->filePath(name);
        QVERIFY(TestEnv::writeFile(path, bytes));

        EditorPage reference(QFont(QStringLiteral("DejaVu Sans"), 11));
        TextFormat format;
        const QString text = decodeDocument(bytes, &format);
        if (isRichText(path))
            reference.editor->setHtml(text);
        else
            reference.editor->setPlainText(text);

        DocumentLoader::pieceSize = 3;
        EditorPage page(QFont(QStringLiteral("DejaVu Sans"), 11));
        QCOMPARE(page.editor->load(path, nullptr), NVKGlobal::FileOpening::Opened);
        QTRY_VERIFY(!page.editor->loading());
        const QString different = difference(page.editor->document(), reference.editor->document());
        QVERIFY2(different.isEmpty(), qPrintable(different));
        QCOMPARE(page.editor->textFormat.encoding, format.encoding);
        QCOMPARE(page.editor->textFormat.lineEnd, format.lineEnd);
        QCOMPARE(page.editor->textFormat.keptBytes, format.keptBytes);
        // What saving writes back is the file itself.
        TextFormat saving = page.editor->textFormat;
        if (!isRichText(path))
            QCOMPARE(page.editor->bytesForSaving(&saving), bytes);

        QVERIFY(!page.editor->modified);
        QVERIFY(!page.editor->document()->isModified());
        QVERIFY(!page.editor->document()->isUndoAvailable());
        QVERIFY(!page.editor->isReadOnly());
        QCOMPARE(page.editor->document()->defaultFont(), reference.editor->document()->defaultFont());
        QCOMPARE(page.editor->document()->defaultTextOption().tabStopDistance(), 40.0);
        const bool fast = FastDocumentLayout::canLayout(page.editor->document());
        QCOMPARE(bool(qobject_cast<FastDocumentLayout*>(page.editor->document()->documentLayout())), fast);
        QCOMPARE(page.editor->document()->documentLayout()->paintDevice(), page.editor->viewport());
    }

    // The loaded document behaves as any: an edit marks it unsaved, undo brings the saved text back.
    void loadedDocumentIsEditable()
    {
        const QString path = write(QStringLiteral("doc.txt"), "text\n");
        NVKMainWin win;
        win.open(QStringList{path});
        Editor* editor = win.currentTabEditor();
        QVERIFY(editor->loading());
        QVERIFY(editor->isReadOnly());
        QCOMPARE(tabsOf(win).tabText(0), QStringLiteral("doc.txt"));
        QTRY_VERIFY(!editor->loading());
        QCOMPARE(editor->toPlainText(), QStringLiteral("text\n"));

        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, QStringLiteral("more"));
        QCOMPARE(tabsOf(win).tabText(0), QStringLiteral("* doc.txt"));
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(tabsOf(win).tabText(0), QStringLiteral("doc.txt"));
        QCOMPARE(editor->toPlainText(), QStringLiteral("text\n"));
        QVERIFY(editor->save()); // a save of the loaded document writes it
        QCOMPARE(TestEnv::readFile(path), QByteArray("text\n"));
    }

    // Ways a load ends without its file, in a tab opened for it and in the untouched tab of the start.
    void loadThatEndsWithoutItsFile_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("ownTab");
        for (bool ownTab : {true, false}) {
            for (const char* end : {"cancel", "cancel button", "read error", "close tab"}) {
                if (!ownTab && qstrcmp(end, "close tab") == 0)
                    continue;
                QTest::addRow("%s, %s", end, ownTab ? "own tab" : "untouched tab")
                    << QString::fromLatin1(end) << ownTab;
            }
        }
    }
    void loadThatEndsWithoutItsFile()
    {
        QFETCH(QString, end);
        QFETCH(bool, ownTab);
        const bool readError = end == QLatin1String("read error");
        // A file that opens as a regular one and fails when read, even for root.
        // The bar comes at the first turn of the event loop: the file takes longer to load than that.
        const QByteArray text = end == QLatin1String("cancel button") ? QByteArray("a line of text\n").repeated(200000)
                                                                      : QByteArray("text\n");
        const QString path = readError ? QStringLiteral("/proc/self/mem") : write(QStringLiteral("doc.txt"), text);
        const QString other = write(QStringLiteral("other.txt"), "other\n");
        Editor::progressDelay = 0;

        NVKMainWin win;
        actionOf(win, "optWarnOnTabClose")->setChecked(true);
        if (ownTab) {
            DocumentLoader::backgroundAbove = qint64(1) << 20;
            win.open(QStringList{other});
            DocumentLoader::backgroundAbove = -1;
        }
        const int tabsBefore = tabsOf(win).count();
        DialogAnswerer answerer;
        if (readError)
            answerer.messageBox(QMessageBox::Critical, QStringLiteral("Openning error"), Messages::couldNotOpen(path),
                                QMessageBox::Ok);
        win.open(QStringList{path});
        QCOMPARE(tabsOf(win).count(), ownTab ? tabsBefore + 1 : tabsBefore);
        Editor* editor = win.currentTabEditor();
        QVERIFY(editor->loading());

        if (end == QLatin1String("cancel")) {
            editor->cancelLoading();
        } else if (end == QLatin1String("cancel button")) {
            QPushButton* cancel = nullptr;
            QTRY_VERIFY((cancel = win.findChild<QPushButton*>(QStringLiteral("cancelLoadingButton"))));
            QVERIFY(cancel->isVisibleTo(&win));
            QVERIFY(editor->findChild<MessageBar*>() == nullptr); // the bar is the page's, above the text
            QTest::mouseClick(cancel, Qt::LeftButton);
        } else if (end == QLatin1String("close tab")) {
            win.closeTab(editor->index); // not modified: no question
        }
        QTRY_VERIFY(answerer.allAnswered());
        QTRY_COMPARE(tabsOf(win).count(), tabsBefore);
        QTest::qWait(50); // nothing else comes: no box, no second close
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(tabsOf(win).count(), tabsBefore);
        Editor* current = win.currentTabEditor();
        QVERIFY(current);
        QVERIFY(!current->loading());
        QVERIFY(!current->isReadOnly());
        if (ownTab) {
            QCOMPARE(current->file->fileName(), other);
            QCOMPARE(current->toPlainText(), QStringLiteral("other\n"));
        } else {
            QVERIFY(!current->file); // a new document again
            QCOMPARE(tabsOf(win).tabText(0), QStringLiteral("New document"));
            QVERIFY(current->document()->isEmpty());
        }
        QVERIFY(!current->modified);
        QCOMPARE(TestEnv::readFile(dir->filePath(QStringLiteral("doc.txt"))), readError ? QByteArray() : text);
    }

    // A loading tab holds nothing of its file yet: it is not modified, and nothing writes it.
    void loadingTabIsNeverWritten()
    {
        const QString path = write(QStringLiteral("doc.txt"), "on disk\n");
        NVKMainWin win;
        actionOf(win, "optWarnOnWindowClose")->setChecked(true);
        win.open(QStringList{path});
        Editor* editor = win.currentTabEditor();
        QVERIFY(editor->loading());
        // Text reaching the shown document by a command, not by typing, is no edit of the file.
        editor->insertPlainText(QStringLiteral("inserted"));
        QVERIFY(!editor->modified);
        QCOMPARE(tabsOf(win).tabText(0), QStringLiteral("doc.txt"));

        DialogAnswerer noDialog; // no save dialog, no question
        QVERIFY(!editor->save());
        QVERIFY(!editor->saveAs());
        win.saveAll();
        win.autosaveAll();
        editor->autosave();
        QVERIFY(win.tryClosingAll());
        QVERIFY2(noDialog.allAnswered(), qPrintable(noDialog.report()));
        QCOMPARE(TestEnv::readFile(path), QByteArray("on disk\n"));

        QTRY_VERIFY(!editor->loading());
        QCOMPARE(editor->toPlainText(), QStringLiteral("on disk\n"));
        QVERIFY(!editor->modified);
        QVERIFY(!editor->document()->isUndoAvailable());
    }

    // A second file opened while the first loads, and the window closed during a load.
    void severalLoadsAndClosingTheWindow()
    {
        const QString first = write(QStringLiteral("one.txt"), "1\n");
        const QString second = write(QStringLiteral("two.txt"), "2\n");
        {
            NVKMainWin win;
            actionOf(win, "optSwitchToAlreadyOpen")->setChecked(true);
            win.open(QStringList{first, second, first}); // the third finds the first one's tab
            QCOMPARE(tabsOf(win).count(), 2);
            QTRY_VERIFY(!win.editorAt(0)->loading() && !win.editorAt(1)->loading());
            QCOMPARE(win.editorAt(0)->toPlainText(), QStringLiteral("1\n"));
            QCOMPARE(win.editorAt(1)->toPlainText(), QStringLiteral("2\n"));
        }
        NVKMainWin win;
        win.open(QStringList{first});
        QVERIFY(win.currentTabEditor()->loading());
        DialogAnswerer noDialog;
        QVERIFY(win.close());
        QVERIFY2(noDialog.allAnswered(), qPrintable(noDialog.report()));
    }

    // Reloading a large file, from the menu (an unsaved document, after the question) or because
    // another program changed it: the text stays as it is until the new one is complete, read-only,
    // and nothing writes the file. A cancel or a read error leaves text, unsaved state, undo history
    // and cursor as they were.
    void reloadInBackground_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("end");
        QTest::newRow("menu, loaded") << "menu"
                                      << "loaded";
        QTest::newRow("menu, cancel button") << "menu"
                                             << "cancel";
        QTest::newRow("menu, read error") << "menu"
                                          << "read error";
        QTest::newRow("changed on disk, loaded") << "disk"
                                                 << "loaded";
        QTest::newRow("changed on disk, Escape") << "disk"
                                                 << "cancel";
    }
    void reloadInBackground()
    {
        QFETCH(QString, way);
        QFETCH(QString, end);
        const bool menu = way == QLatin1String("menu");
        const QString path = write(QStringLiteral("doc.txt"), "first line\nsecond line\n");
        NVKMainWin win;
        DocumentLoader::backgroundAbove = qint64(1) << 20;
        win.open(QStringList{path});
        DocumentLoader::backgroundAbove = -1;
        Editor::progressDelay = 0;
        Editor* editor = win.currentTabEditor();
        QVERIFY(!editor->loading());
        if (menu) {
            editor->moveCursor(QTextCursor::End);
            QTest::keyClicks(editor, QStringLiteral("typed"));
        }
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(3);
        cursor.setPosition(8, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        const QString textBefore = editor->toPlainText();
        const QString titleBefore = tabsOf(win).tabText(0);
        const int undoStepsBefore = editor->document()->availableUndoSteps();

        // The bar's button needs a load that lasts beyond a turn of the event loop.
        const QByteArray onDisk = end == QLatin1String("cancel") ? QByteArray("a line of text\n").repeated(200000)
                                                                 : QByteArray("new\ntext on disk\n");
        QTest::qWait(20); // a later modification time
        QVERIFY(TestEnv::writeFile(path, onDisk));
        if (end == QLatin1String("read error"))
            editor->file->setFileName(QStringLiteral("/proc/self/mem")); // opens, then fails when read

        DialogAnswerer answerer;
        if (menu) {
            answerer.messageBox(QMessageBox::Warning,
                                QStringLiteral("Reloading %1").arg(QFileInfo(editor->file->fileName()).fileName()),
                                QStringLiteral("You have unsaved changes.\nAre you sure you want to reload the file?"),
                                QMessageBox::Yes);
            if (end == QLatin1String("read error"))
                answerer.messageBox(QMessageBox::Critical, QStringLiteral("Reading error"),
                                    QStringLiteral("Reading the file failed.\nMake sure you can access that file and "
                                                   "that the device it is on was not removed."),
                                    QMessageBox::Ok);
            QVERIFY(editor->reload());
        } else {
            editor->diskWatch->check(); // a file this large is compared on a worker first
        }
        QTRY_VERIFY(editor->loading());
        QVERIFY(editor->isReadOnly());
        QCOMPARE(editor->toPlainText(), textBefore);
        QVERIFY(!editor->save());
        editor->autosave();
        win.autosaveAll();
        QCOMPARE(TestEnv::readFile(path), onDisk);
        QTextCursor clicked = editor->textCursor(); // a click during the load
        clicked.setPosition(1);
        editor->setTextCursor(clicked);

        if (end == QLatin1String("cancel")) {
            if (menu) {
                QPushButton* cancel = nullptr;
                QTRY_VERIFY((cancel = win.findChild<QPushButton*>(QStringLiteral("cancelLoadingButton"))));
                QTest::mouseClick(cancel, Qt::LeftButton);
            } else {
                QTest::keyClick(editor, Qt::Key_Escape);
            }
        }
        QTRY_VERIFY(!editor->loading());
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QVERIFY(!editor->isReadOnly());
        QCOMPARE(TestEnv::readFile(path), onDisk);
        if (end == QLatin1String("loaded")) {
            QCOMPARE(editor->toPlainText(), QString::fromUtf8(onDisk));
            QVERIFY(!editor->modified);
            QCOMPARE(tabsOf(win).tabText(0), QStringLiteral("doc.txt"));
            QVERIFY(!editor->document()->isUndoAvailable());
            if (!menu) { // the view as far as the new text allows, and the notice
                QCOMPARE(editor->textCursor().anchor(), 3);
                QCOMPARE(editor->textCursor().position(), 8);
                QCOMPARE(editor->messageBar()->text(),
                         QStringLiteral("The file was changed by another program and has been reloaded."));
            }
            return;
        }
        QCOMPARE(editor->toPlainText(), textBefore);
        QCOMPARE(editor->modified, menu);
        if (end == QLatin1String("read error"))
            QCOMPARE(tabsOf(win).tabText(0), QStringLiteral("* mem")); // the file it tried
        else
            QCOMPARE(tabsOf(win).tabText(0), titleBefore);
        QCOMPARE(editor->document()->availableUndoSteps(), undoStepsBefore);
        QCOMPARE(editor->textCursor().anchor(), 3);
        QCOMPARE(editor->textCursor().position(), 8);
        if (menu && end == QLatin1String("cancel")) { // the undo history of before
            QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(editor->toPlainText(), QStringLiteral("first line\nsecond line\n"));
            QCOMPARE(tabsOf(win).tabText(0), QStringLiteral("doc.txt"));
        }
    }

    // Closing an unsaved document while it reloads, and choosing to save it: the reload stops and
    // the text it would have replaced is written, and the tab or the window closes.
    void savingWhileClosingStopsAReload_data()
    {
        QTest::addColumn<bool>("window");
        QTest::newRow("tab") << false;
        QTest::newRow("window") << true;
    }
    void savingWhileClosingStopsAReload()
    {
        QFETCH(bool, window);
        const QByteArray onDisk = QByteArray("a line of text\n").repeated(200000); // read beyond a turn
        const QString path = write(QStringLiteral("doc.txt"), onDisk);
        NVKMainWin win;
        DocumentLoader::backgroundAbove = qint64(1) << 30;
        win.open(QStringList{path});
        DocumentLoader::backgroundAbove = -1;
        Editor* editor = win.currentTabEditor();
        QTest::keyClicks(editor, QStringLiteral("typed "));

        DialogAnswerer answerer;
        answerer.messageBox(QMessageBox::Warning, QStringLiteral("Reloading doc.txt"),
                            QStringLiteral("You have unsaved changes.\nAre you sure you want to reload the file?"),
                            QMessageBox::Yes);
        QVERIFY(editor->reload());
        QVERIFY(editor->loading());
        if (window) {
            answerer.messageBox(
                QMessageBox::Warning, QStringLiteral("Unsaved document"),
                QStringLiteral("The document \"doc.txt\" have not been saved.\nDo you want to save it?"),
                QMessageBox::Yes);
            QVERIFY(win.tryClosingAll());
        } else {
            answerer.messageBox(
                QMessageBox::Warning, QStringLiteral("Unsaved modifications"),
                QStringLiteral("Some modifications have not been saved.\nDo you want to save the file ?"),
                QMessageBox::Yes);
            QPointer<Editor> closing = editor;
            win.closeTab(0);
            QVERIFY(!closing);
        }
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(TestEnv::readFile(path), "typed " + onDisk);
    }

private:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir->filePath(name);
        return TestEnv::writeFile(path, bytes) ? path : QString();
    }

    std::unique_ptr<QTemporaryDir> dir;
};

QTEST_MAIN(TestDocumentLoading)
#include "tst_documentloading.moc"
