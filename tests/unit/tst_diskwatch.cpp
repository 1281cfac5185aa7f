/*
 * Runs a shown main window from MainWindowFixture against files in a temporary folder that another
 * program changes while they are open: written in place, replaced by a rename, emptied or deleted.
 * Each test opens the watched file, changes it from outside, and waits through QTRY_ checks for
 * the editor's text, modified flag and message bar. A DialogAnswerer is given the message boxes
 * each test expects, or none. An unmodified document is reloaded quietly, keeping its cursor and
 * scroll; a modified or emptied one keeps its text and offers a choice. Saves ask before
 * overwriting a changed file, autosaves leave it alone, and one test checks DiskWatch's
 * fingerprint on pieces of a file.
 */
#include "document/diskwatch.h"
#include "editor/editor.h"
#include "io/filelist.h"
#include "mainwindow/mainwindow.h"
#include "settings/recentfileslist.h"
#include "widgets/messagebar.h"

#include "dialoganswerer.h"
#include "mainwindowfixture.h"
#include "messages.h"
#include "testenv.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace WindowParts;

using TestEnv::readFile;
using TestEnv::writeFile;

namespace {

// The message bar's text is compared whole against these strings.
const QString reloadedText = QStringLiteral("The file was changed by another program and has been reloaded.");
const QString choiceText = QStringLiteral("The file was changed by another program. This document keeps your unsaved "
                                          "changes until you choose; autosave waits meanwhile.");
const QString emptiedText = QStringLiteral("The file was emptied by another program. This document keeps its text "
                                           "until you choose; autosave waits meanwhile.");
const QString deletedText = QStringLiteral(
    "The file was deleted or moved by another program. Saving writes it again; autosave waits until then.");

// Another program writing the file in place, as most do.
void writeInPlace(const QString& path, const QByteArray& bytes)
{
    // Truncating and writing keeps the same file at the path, unlike replaceByRename, which puts a
    // new file there.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Another program replacing the file by a new one (write elsewhere, then rename over it).
void replaceByRename(const QString& path, const QByteArray& bytes)
{
    const QString temporary = path + QStringLiteral(".new");
    QVERIFY(writeFile(temporary, bytes));
    // rename replaces the old file in one step, so the path never stands empty; encodeName gives
    // the bytes the system call expects.
    QVERIFY(::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0);
}

// numberedLines(2, "old ") gives "old 1\nold 2\n". 300 lines give 9×6 + 90×7 + 201×8 = 2292 bytes,
// enough for the cursor at 2000 and for a scroll bar.
QByteArray numberedLines(int count, const char* word)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += word + QByteArray::number(i) + '\n';
    return text;
}

} // namespace

// Files changed, replaced or deleted by other programs while they are open.
class TestDiskWatch : public QObject, private MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::initTestCase(); }
    void init()
    {
        start();
        path = dir->filePath(QStringLiteral("watched.txt"));
        showWindow();
    }
    void cleanup() { stop(); }

    // A file read piece by piece has the fingerprint of its bytes read at once, whatever the pieces.
    void fingerprintOfPieces()
    {
        QByteArray bytes;
        // Numbers and separators are added until the text reaches 5 << 19 bytes, 2.5 MiB.
        for (int i = 0; bytes.size() < (5 << 19); ++i) // 2.5 MiB: whole and partial blocks
            bytes += QByteArray::number(i * 7919) + (i % 3 ? ' ' : '\n');
        const size_t whole = DiskWatch::fingerprint(bytes);
        // The piece sizes are tiny, 4096, one byte under 1 << 20, exactly that, five bytes over,
        // and the whole. Each must give the whole text's value, however the pieces fall.
        for (const qsizetype size : {qsizetype(3), qsizetype(4096), qsizetype((1 << 20) - 1), qsizetype(1 << 20),
                                     qsizetype((1 << 20) + 5), bytes.size()}) {
            DiskWatch::Fingerprint pieces;
            for (qsizetype from = 0; from < bytes.size(); from += size)
                pieces.add(QByteArrayView(bytes).sliced(from, std::min(size, bytes.size() - from)));
            QVERIFY2(pieces.value() == whole, qPrintable(QString::number(size)));
        }
        QByteArray changed = bytes;
        // One byte changed in the middle, or the last byte dropped, must change the fingerprint.
        changed[changed.size() / 2] = 'x';
        QVERIFY(DiskWatch::fingerprint(changed) != whole);
        QVERIFY(DiskWatch::fingerprint(bytes.chopped(1)) != whole);
    }

    // The file is opened from a path, from the recent list after a restart, or through a file
    // list, and then changed in place or by a rename.
    void unmodifiedDocumentIsReloadedQuietly_data()
    {
        QTest::addColumn<QString>("openedFrom");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("open, written in place") << "open" << false;
        QTest::newRow("open, replaced by a rename") << "open" << true;
        QTest::newRow("recent list") << "recent" << false;
        QTest::newRow("file list") << "list" << true;
    }
    void unmodifiedDocumentIsReloadedQuietly()
    {
        QFETCH(QString, openedFrom);
        QFETCH(bool, replaced);
        QVERIFY(writeFile(path, numberedLines(300, "old ")));
        Editor* editor = openWatched(openedFrom);
        QVERIFY(editor);
        // The cursor far down, and the view scrolled there.
        QTextCursor cursor(editor->document());
        // 2000 lies inside the 2292 bytes of the 300 lines.
        cursor.setPosition(2000);
        editor->setTextCursor(cursor);
        editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->maximum() / 2);
        const int scrolled = editor->verticalScrollBar()->value();
        QVERIFY(scrolled > 0);

        DialogAnswerer answerer; // nothing modal
        const QByteArray other = numberedLines(300, "new ");
        if (replaced)
            replaceByRename(path, other);
        else
            writeInPlace(path, other);
        // "new N" has the length of "old N", so the reloaded text has the same size, and the
        // cursor and scroll can stay where they were.
        QTRY_COMPARE(editor->toPlainText(), QString::fromLatin1(other));
        QVERIFY(!editor->modified);
        QCOMPARE(editor->textCursor().position(), 2000);
        QCOMPARE(editor->verticalScrollBar()->value(), scrolled);
        QVERIFY(!editor->messageBar()->isHidden());
        QCOMPARE(editor->messageBar()->text(), reloadedText);
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        // A text shorter than the cursor's place keeps the cursor at its end.
        writeInPlace(path, "tiny\n");
        QTRY_COMPARE(editor->toPlainText(), QStringLiteral("tiny\n"));
        QCOMPARE(editor->textCursor().position(), 5);
        // The watch goes on after a replacement.
        replaceByRename(path, "again\n");
        QTRY_COMPARE(editor->toPlainText(), QStringLiteral("again\n"));
    }

    void modifiedDocumentOffersAChoice_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::newRow("keep my version") << "keep";
        QTest::newRow("reload") << "reload";
        QTest::newRow("reload, then cancel") << "cancel";
    }
    void modifiedDocumentOffersAChoice()
    {
        QFETCH(QString, choice);
        QVERIFY(writeFile(path, "disk\n"));
        Editor* editor = openWatched(QStringLiteral("open"));
        QVERIFY(editor);
        // The typing makes the document modified before the file changes.
        type(editor, QStringLiteral("mine"));
        DialogAnswerer answerer;
        writeInPlace(path, "theirs\n");
        // The document keeps its text, and only the warning bar offers the choice.
        QTRY_COMPARE(editor->messageBar()->text(), choiceText);
        QCOMPARE(editor->messageBar()->kind(), MessageBar::Kind::Warning);
        QCOMPARE(editor->toPlainText(), QStringLiteral("disk\nmine"));
        QVERIFY(editor->modified);

        if (choice == QLatin1String("keep")) {
            clickBarButton(editor, QStringLiteral("keepMyVersionButton"));
            QVERIFY(editor->messageBar()->isHidden());
            actionOf(*window, "actionSave")->trigger(); // no question: the user chose
            QCOMPARE(readFile(path), QByteArray("disk\nmine"));
        } else {
            // Reloading a modified document asks first; the box is answered Yes to reload or
            // Cancel to keep.
            answerer.messageBox(QMessageBox::Warning, QStringLiteral("Reloading watched.txt"),
                                QStringLiteral("You have unsaved changes.\nAre you sure you want to reload the file?"),
                                choice == QLatin1String("reload") ? QMessageBox::Yes : QMessageBox::Cancel);
            clickBarButton(editor, QStringLiteral("reloadFromDiskButton"));
            QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
            if (choice == QLatin1String("reload")) {
                QCOMPARE(editor->toPlainText(), QStringLiteral("theirs\n"));
                QVERIFY(!editor->modified);
            } else { // the choice stays open
                QCOMPARE(editor->toPlainText(), QStringLiteral("disk\nmine"));
                QVERIFY(!editor->messageBar()->isHidden());
                QCOMPARE(editor->messageBar()->text(), choiceText);
            }
            // Neither choice writes the file.
            QCOMPARE(readFile(path), QByteArray("theirs\n"));
        }
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
    }

    void savingAChangedFileAsksFirst_data()
    {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("answer");
        QTest::newRow("Ctrl+S, overwrite") << "save"
                                           << "Overwrite";
        QTest::newRow("Ctrl+S, reload") << "save"
                                        << "Reload";
        QTest::newRow("Ctrl+S, cancel") << "save"
                                        << "Cancel";
        QTest::newRow("save all, overwrite") << "save all"
                                             << "Overwrite";
        QTest::newRow("closing the window, cancel") << "close"
                                                    << "Cancel";
    }
    // The file changes right before the save, before the watcher has told anything.
    void savingAChangedFileAsksFirst()
    {
        QFETCH(QString, via);
        QFETCH(QString, answer);
        QVERIFY(writeFile(path, "disk\n"));
        Editor* editor = openWatched(QStringLiteral("open"));
        QVERIFY(editor);
        type(editor, QStringLiteral("mine"));
        writeInPlace(path, "theirs\n");

        DialogAnswerer answerer;
        // Closing asks first whether to save; Yes leads to the save and so to the changed-on-disk
        // box.
        if (via == QLatin1String("close"))
            answerer.messageBox(QMessageBox::Warning, QStringLiteral("Unsaved document"),
                                QStringLiteral("The document \"watched.txt\" have not been saved.\nDo you want to "
                                               "save it?"),
                                QMessageBox::Yes);
        // Cancel is answered as a standard button. Overwrite and Reload are answered by clicking
        // the button whose text carries the "&" of its shortcut, e.g. "&Reload".
        if (answer == QLatin1String("Cancel"))
            answerer.messageBox(QMessageBox::Warning, Messages::changedOnDiskTitle, Messages::changedOnDisk(path),
                                QMessageBox::Cancel);
        else
            answerer.messageBoxClick(QMessageBox::Warning, Messages::changedOnDiskTitle, Messages::changedOnDisk(path),
                                     QLatin1Char('&') + answer);
        bool closed = false;
        if (via == QLatin1String("save"))
            actionOf(*window, "actionSave")->trigger();
        else if (via == QLatin1String("save all"))
            window->saveAll();
        else
            closed = window->close();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        // Overwriting writes the document's text and clears modified.
        if (answer == QLatin1String("Overwrite")) {
            QCOMPARE(readFile(path), QByteArray("disk\nmine"));
            QVERIFY(!editor->modified);
            return;
        }
        // Any other answer leaves the file as the other program wrote it, and the window stays
        // open.
        QCOMPARE(readFile(path), QByteArray("theirs\n"));
        QVERIFY(!closed);
        if (answer == QLatin1String("Reload")) {
            QCOMPARE(editor->toPlainText(), QStringLiteral("theirs\n"));
            QVERIFY(!editor->modified);
        } else {
            QCOMPARE(editor->toPlainText(), QStringLiteral("disk\nmine"));
            QVERIFY(editor->modified);
        }
    }

    void autosaveNeverOverwritesAChangedFile_data()
    {
        QTest::addColumn<bool>("global");
        QTest::newRow("own timer") << false;
        QTest::newRow("global timer") << true;
    }
    void autosaveNeverOverwritesAChangedFile()
    {
        QFETCH(bool, global);
        QVERIFY(writeFile(path, "disk\n"));
        Editor* editor = openWatched(QStringLiteral("open"));
        QVERIFY(editor);
        type(editor, QStringLiteral("mine"));
        // global picks the window's autosave of all documents over the editor's own autosave.
        actionOf(*window, "optAutosaveGlobal")->setChecked(global);
        writeInPlace(path, "theirs\n");

        DialogAnswerer answerer; // no box, ever
        // Called twice below: once before the bar is dismissed and once after.
        const auto autosave = [&] { global ? window->autosaveAll() : editor->autosave(); };
        autosave();
        // The autosave writes nothing and shows the choice bar itself, without waiting for the
        // watcher.
        QCOMPARE(readFile(path), QByteArray("theirs\n"));
        QCOMPARE(editor->messageBar()->text(), choiceText);
        // Shown once: closed by the user, it does not come back at the next round.
        editor->messageBar()->dismiss();
        autosave();
        // Waiting 400 ms lets a late report from the watcher show as well, if it would.
        QTest::qWait(400); // the watcher's report, too
        QVERIFY(editor->messageBar()->isHidden());
        QCOMPARE(readFile(path), QByteArray("theirs\n"));
        QVERIFY(editor->modified);
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
    }

    void emptiedFileKeepsTheText_data()
    {
        QTest::addColumn<bool>("typed");      // unsaved changes before the file was emptied
        QTest::addColumn<QString>("then");    // what follows
        QTest::addColumn<QByteArray>("disk"); // the file at the end
        QTest::newRow("left empty") << false << "autosave" << QByteArray();
        QTest::newRow("with unsaved changes") << true << "autosave" << QByteArray();
        QTest::newRow("keep my version, save") << false << "keep" << QByteArray("disk\n");
        QTest::newRow("written again by a slow writer") << false << "theirs" << QByteArray("theirs\n");
        QTest::newRow("written again as it was") << false << "disk" << QByteArray("disk\n");
        QTest::newRow("written again after typing") << true << "theirs" << QByteArray("theirs\n");
    }
    // "> file" in a shell, or a program that failed after truncating the file: the document, which
    // may hold the last copy of the text, keeps it, unsaved, and tells.
    void emptiedFileKeepsTheText()
    {
        QFETCH(bool, typed);
        QFETCH(QString, then);
        QFETCH(QByteArray, disk);
        QVERIFY(writeFile(path, "disk\n"));
        Editor* editor = openWatched(QStringLiteral("open"));
        QVERIFY(editor);
        // The text the document must keep, typed or not.
        const QString text = typed ? QStringLiteral("disk\nmine") : QStringLiteral("disk\n");
        if (typed)
            type(editor, QStringLiteral("mine"));
        DialogAnswerer answerer; // no box, ever
        // The file is emptied in place.
        writeInPlace(path, QByteArray());
        QTRY_COMPARE(editor->messageBar()->text(), emptiedText);
        QCOMPARE(editor->messageBar()->kind(), MessageBar::Kind::Warning);
        QCOMPARE(editor->toPlainText(), text);
        // Even without typing, the emptied file leaves the document modified, and its tab title
        // starts with "* ".
        QVERIFY(editor->modified);
        QVERIFY(
            tabsOf(*window).tabText(tabsOf(*window).indexOf(editor->parentWidget())).startsWith(QLatin1String("* ")));

        // Autosave writes nothing over the empty file.
        if (then == QLatin1String("autosave")) {
            editor->autosave();
            QCOMPARE(readFile(path), QByteArray());
        } else if (then == QLatin1String("keep")) {
            // Keeping the version and saving writes "disk\n" again.
            clickBarButton(editor, QStringLiteral("keepMyVersionButton"));
            actionOf(*window, "actionSave")->trigger();
            QVERIFY(!editor->modified);
        } else {
            // The file gets text again: "theirs\n" or the old "disk\n".
            writeInPlace(path, then.toUtf8() + '\n');
            if (typed) { // the choice is the user's again
                QTRY_COMPARE(editor->messageBar()->text(), choiceText);
                QCOMPARE(editor->toPlainText(), text);
            } else { // what was written is the file's text, as if it never was empty
                QTRY_VERIFY(!editor->modified);
                QCOMPARE(editor->toPlainText(), then + '\n');
                // Only text other than what the document holds brings the reload message; "disk\n"
                // written again leaves the bar hidden.
                const bool changed = then != QLatin1String("disk");
                // A hidden bar counts as no text.
                QCOMPARE(editor->messageBar()->isHidden() ? QString() : editor->messageBar()->text(),
                         changed ? reloadedText : QString());
            }
        }
        QCOMPARE(readFile(path), disk);
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
    }

    void deletedFileMarksTheTab()
    {
        QVERIFY(writeFile(path, "disk\n"));
        Editor* editor = openWatched(QStringLiteral("open"));
        QVERIFY(editor);
        const int tab = tabsOf(*window).indexOf(editor->parentWidget());
        type(editor, QStringLiteral("mine"));
        DialogAnswerer answerer;
        QVERIFY(QFile::remove(path));
        // The watcher reports the deletion; the tab then gets an icon, and its tooltip says so.
        QTRY_VERIFY(editor->diskWatch->deleted());
        QVERIFY(!tabsOf(*window).tabIcon(tab).isNull());
        QVERIFY(tabsOf(*window).tabToolTip(tab).contains(QStringLiteral("Deleted on disk")));
        QCOMPARE(editor->messageBar()->text(), deletedText);
        editor->autosave(); // does not bring it back
        QVERIFY(!QFile::exists(path));

        actionOf(*window, "actionSave")->trigger(); // writes it again, without a question
        QCOMPARE(readFile(path), QByteArray("disk\nmine"));
        // Writing the file again clears the mark: no icon, the tooltip back to the path, and the
        // bar hidden.
        QVERIFY(!editor->diskWatch->deleted());
        QVERIFY(tabsOf(*window).tabIcon(tab).isNull());
        QCOMPARE(tabsOf(*window).tabToolTip(tab), path);
        QVERIFY(editor->messageBar()->isHidden());
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
    }

    void ownWritesAndUntouchedBytesFireNothing()
    {
        QVERIFY(writeFile(path, "disk\n"));
        Editor* editor = openWatched(QStringLiteral("open"));
        QVERIFY(editor);
        QSignalSpy reloads(editor, &Editor::newName);
        DialogAnswerer answerer;
        // Three of the program's own saves, each after one more digit.
        for (int i = 0; i < 3; ++i) {
            type(editor, QString::number(i));
            QVERIFY(editor->save());
        }
        editor->autosave();
        // Another program writing the very same bytes changes nothing either.
        writeInPlace(path, readFile(path));
        // 600 ms for any report to arrive.
        QTest::qWait(600);
        QVERIFY(editor->messageBar()->isHidden());
        for (const QList<QVariant>& call : std::as_const(reloads))
            QVERIFY(call.at(2).toString() != QLatin1String("*") || call.at(0).toString() == "watched.txt");
        // The digits 0, 1 and 2 follow "disk\n", in the file and in the document alike.
        QCOMPARE(editor->toPlainText(), QStringLiteral("disk\n012"));
        QCOMPARE(readFile(path), QByteArray("disk\n012"));
        // And a save after that asks nothing.
        type(editor, QStringLiteral("3"));
        // The save after the same-bytes write has nothing to ask.
        QVERIFY(editor->save());
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
    }

    // A file of megabytes is read and compared on a worker; the answer is the same as for a small
    // one: the same bytes written again change nothing, other bytes reload an unmodified document
    // and offer a modified one the choice.
    void largeFileComparedOnAWorker_data()
    {
        QTest::addColumn<bool>("sameBytes");
        QTest::addColumn<bool>("modified");
        QTest::newRow("same bytes") << true << false;
        QTest::newRow("same bytes, unsaved changes") << true << true;
        QTest::newRow("changed, reloaded") << false << false;
        QTest::newRow("changed, unsaved changes kept") << false << true;
    }
    void largeFileComparedOnAWorker()
    {
        QFETCH(bool, sameBytes);
        QFETCH(bool, modified);
        // 120000 numbered lines, checked to be over 1 MiB.
        const QByteArray old = numberedLines(120000, "old ");
        QVERIFY(old.size() > (1 << 20));
        QVERIFY(writeFile(path, old));
        Editor* editor = openWatched(QStringLiteral("open"));
        QVERIFY(editor);
        // Loading a file this large takes time; the test waits up to 30 seconds for it.
        QTRY_VERIFY_WITH_TIMEOUT(!editor->loading(), 30000);
        if (modified)
            type(editor, QStringLiteral("mine"));
        const QString before = editor->toPlainText();
        DialogAnswerer answerer; // nothing modal
        QByteArray other = old;
        // Only the first word changes, so the file keeps its size and only its bytes differ.
        other.replace(0, 3, "new");
        writeInPlace(path, sameBytes ? old : other);
        if (sameBytes) {
            // With nothing to report, the bar is still hidden after 800 ms and the text is as
            // before.
            QTest::qWait(800);
            QVERIFY(editor->messageBar()->isHidden());
            QCOMPARE(editor->toPlainText(), before);
        } else if (modified) {
            QTRY_COMPARE_WITH_TIMEOUT(editor->messageBar()->text(), choiceText, 30000);
            QCOMPARE(editor->toPlainText(), before);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(editor->messageBar()->text(), reloadedText, 30000);
            // The reload of the large file also runs in the background, so the text is compared
            // once it ends.
            QTRY_VERIFY_WITH_TIMEOUT(!editor->loading(), 30000);
            QCOMPARE(editor->toPlainText(), QString::fromLatin1(other));
        }
        // Only the typing leaves the document modified.
        QCOMPARE(editor->modified, modified);
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
    }

private:
    // Shows the main window and waits until it is exposed.
    void showWindow()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Opens the watched file as the user would: from the open dialog's path, the recent list or a file list.
    Editor* openWatched(const QString& from)
    {
        // Each way returns nullptr if a step fails or if the current tab does not hold this path;
        // callers QVERIFY the result.
        if (from == QLatin1String("recent")) {
            // An entry left by an earlier start.
            if (!writeRecentFiles({path}))
                return nullptr;
            restart();
            showWindow();
            QAction* entry = nullptr;
            // The entry is found by its tooltip, which holds the full path.
            for (QAction* action : menuOf(*window, "recentMenu")->actions())
                if (action->toolTip() == path)
                    entry = action;
            if (!entry)
                return nullptr;
            window->openRecent(entry);
        } else if (from == QLatin1String("list")) {
            const QString list = dir->filePath(QStringLiteral("files.nvkfl"));
            if (!writeFile(list, NVKGlobal::fileListBytes(QStringList{path})))
                return nullptr;
            // Unchecked so that opening the list asks nothing.
            actionOf(*window, "optAskFileListOpening")->setChecked(false);
            window->open(QStringList{list});
        } else {
            window->open(QStringList{path});
        }
        Editor* editor = window->currentTabEditor();
        return editor && editor->file && editor->file->fileName() == path ? editor : nullptr;
    }
    static void type(Editor* editor, const QString& text)
    {
        // The editor's own cursor moves to the end before inserting, so the text is appended.
        editor->moveCursor(QTextCursor::End);
        editor->insertPlainText(text);
    }
    static void clickBarButton(Editor* editor, const QString& name)
    {
        // Buttons are found by object name; a missing one fails the test with that name.
        auto* button = editor->messageBar()->findChild<QPushButton*>(name);
        QVERIFY2(button, qPrintable(name));
        button->click();
    }

    QString path;
};

QTEST_MAIN(TestDiskWatch)
#include "tst_diskwatch.moc"
