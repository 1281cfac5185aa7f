// Keeping unsaved documents while the program runs, and offering them again after a crash.
#include "dialoganswerer.h"
#include "editor/editor.h"
#include "recovery/recoverycontroller.h"
#include "testenv.h"
#include "widgets/messagebar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <memory>

class TestRecoveryController : public QObject {
    Q_OBJECT

private slots:
    // Any dialog shown is then a Qt widget rather than a platform one.
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void init()
    {
        TestEnv::cleanProgramDir();
        // Each test gets a fresh temporary folder. root lies inside it and is not created here.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        root = dir->filePath(QStringLiteral("recovery"));
        controller = std::make_unique<RecoveryController>(root);
        // A 100 ms pause keeps tests short; keptAfterThePauseNotPerKeystroke waits three of these
        // pauses.
        controller->idleDelay = 100;
        // host is the parent of every editor made by newEditor.
        host = std::make_unique<QWidget>();
    }

    void cleanup()
    {
        // The controller goes first, then host together with every editor it holds, and the
        // temporary folder that contains root goes last.
        controller.reset();
        host.reset();
        dir.reset();
        // Lists windows still open after the test, such as a dialog nobody answered, and fails
        // with their names.
        const QStringList stray = TestEnv::strayWindows();
        QVERIFY2(stray.isEmpty(), qPrintable(stray.join(QLatin1Char('\n'))));
    }

    // A burst of keystrokes is kept once, after the pause that follows it.
    void keptAfterThePauseNotPerKeystroke()
    {
        Editor* editor = newEditor();
        QSignalSpy written(controller.get(), &RecoveryController::entryWritten);
        QTest::keyClicks(editor, QStringLiteral("unsaved words"));
        // Nothing is written while the keys arrive, only after the pause that follows.
        QVERIFY(entries().isEmpty());
        QVERIFY(written.wait());
        QCOMPARE(written.count(), 1);
        // The first argument of entryWritten is true for a write that worked; recoveryOffIsShown
        // sees false when a write fails.
        QCOMPARE(written.at(0).at(0).toBool(), true);
        const QList<RecoveryEntry> kept = entries();
        QCOMPARE(kept.size(), 1);
        // A new document has no file, so its entry's path is empty.
        QVERIFY(kept[0].path.isEmpty());
        QVERIFY(!kept[0].rich);
        QCOMPARE(kept[0].content, QStringLiteral("unsaved words"));
        // Three quiet pauses pass with no further typing, and still no second write comes.
        QTest::qWait(3 * controller->idleDelay);
        QCOMPARE(written.count(), 1);
    }

    // Editing that never pauses is still kept, at the longest delay.
    void keptWhileEditingGoesOn()
    {
        // The idle pause of 60 s is never reached because a key arrives every 30 ms. Only
        // longestDelay, 200 ms, can trigger writes.
        controller->idleDelay = 60000;
        controller->longestDelay = 200;
        Editor* editor = newEditor();
        QSignalSpy written(controller.get(), &RecoveryController::entryWritten);
        QElapsedTimer typing;
        typing.start();
        // About 1.5 s of typing at one key per 30 ms is around fifty keys. At a 200 ms longest
        // delay several writes are due, and the test asks for at least two.
        while (typing.elapsed() < 1500) {
            QTest::keyClick(editor, Qt::Key_A);
            QTest::qWait(30);
        }
        QVERIFY2(written.count() >= 2, qPrintable(QString::number(written.count())));
    }

    // A new document is kept as HTML once it has any formatting, as plain text until then.
    void newDocumentKeptAsHtmlWithFormatting_data()
    {
        QTest::addColumn<QString>("formatting");
        QTest::addColumn<bool>("rich");
        QTest::newRow("none") << "" << false;
        QTest::newRow("several lines") << "lines" << false;
        QTest::newRow("a bold word") << "bold" << true;
        QTest::newRow("a list") << "list" << true;
        QTest::newRow("a table") << "table" << true;
        QTest::newRow("centred") << "centre" << true;
        // The document still lists the format of a deleted bold word: only the text decides.
        QTest::newRow("a bold word deleted") << "bold deleted" << false;
    }

    void newDocumentKeptAsHtmlWithFormatting()
    {
        QFETCH(QString, formatting);
        QFETCH(bool, rich);
        Editor* editor = newEditor();
        // "first" is typed, and cursor is a copy placed at the end of the text.
        QTest::keyClicks(editor, QStringLiteral("first"));
        QTextCursor cursor = editor->textCursor();
        if (formatting == QLatin1String("lines")) {
            QTest::keyClick(editor, Qt::Key_Return);
            QTest::keyClicks(editor, QStringLiteral("second"));
        } else if (formatting.startsWith(QLatin1String("bold"))) {
            if (formatting == QLatin1String("bold deleted")) {
                QTest::keyClicks(editor, QStringLiteral(" gone"));
                // Taken again after " gone", so the word selected below is "gone" rather than
                // "first".
                cursor = editor->textCursor();
            }
            // At the end of the text this selects the last word typed.
            cursor.select(QTextCursor::WordUnderCursor);
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            cursor.mergeCharFormat(bold);
            if (formatting == QLatin1String("bold deleted")) {
                controller->writePending(); // the formats used are walked and kept
                controller->waitForWorker();
                QCoreApplication::processEvents(); // the write's end
                // The bold word is removed and plain text typed in its place. The entry must then
                // be plain, whatever formats the document still lists.
                cursor.removeSelectedText();
                QTest::keyClicks(editor, QStringLiteral("plain"));
            }
        } else if (formatting == QLatin1String("list")) {
            // Turns the paragraph holding "first" into a bulleted list.
            cursor.createList(QTextListFormat::ListDisc);
        } else if (formatting == QLatin1String("table")) {
            cursor.insertTable(1, 2);
        } else if (formatting == QLatin1String("centre")) {
            // Return starts a second paragraph, and only that paragraph is centred.
            QTest::keyClick(editor, Qt::Key_Return);
            QTextBlockFormat centred;
            centred.setAlignment(Qt::AlignHCenter);
            editor->textCursor().mergeBlockFormat(centred);
            QTest::keyClicks(editor, QStringLiteral("second"));
        }
        // writePending writes at once instead of after the pause, and waitForWorker returns once
        // the write has finished, so entries() can read it from disk.
        controller->writePending();
        controller->waitForWorker();
        const QList<RecoveryEntry> kept = entries();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].rich, rich);
        // Restored, the document reads the same.
        Editor* restored = newEditor();
        // A second editor restores the entry; matching plain text shows that nothing was lost.
        restored->restoreUnsaved(kept[0].path, kept[0].content, kept[0].rich, kept[0].format);
        QCOMPARE(restored->toPlainText(), editor->toPlainText());
        // For the bold row, the restored HTML must also keep the bold weight.
        if (formatting == QLatin1String("bold"))
            QVERIFY(restored->toHtml().contains(QStringLiteral("font-weight:700")));
    }

    // A plain-text file is kept as the text a save would write, with its encoding and line ends.
    void plainFileKeptWithItsFormat()
    {
        const QString path = dir->filePath(QStringLiteral("notes.txt"));
        // UTF-16LE with a byte-order mark, holding "a" and a CRLF. The length 8 is given because
        // the bytes contain zeros.
        const QByteArray original = QByteArray("\xFF\xFE"
                                               "a\0\r\0\n\0",
                                               8);
        QVERIFY(TestEnv::writeFile(path, original));
        Editor* editor = newEditor();
        QVERIFY(editor->open(path));
        // The cursor starts at the beginning, so typing "b" and Return gives "b", a paragraph
        // break, then the original "a" line.
        QTest::keyClicks(editor, QStringLiteral("b"));
        QTest::keyClick(editor, Qt::Key_Return);
        controller->writePending();
        controller->waitForWorker();
        const QList<RecoveryEntry> kept = entries();
        QCOMPARE(kept.size(), 1);
        QVERIFY(!kept[0].rich);
        QCOMPARE(kept[0].path, QFileInfo(path).absoluteFilePath());
        QCOMPARE(kept[0].content, QStringLiteral("b\na\n")); // the paragraph separators became "\n"
        // The entry records UTF-16LE and CRLF, so a later save can write the file the way it was.
        QVERIFY(kept[0].format == (TextFormat{TextFormat::Encoding::Utf16LE, TextFormat::LineEnd::CRLF, {}}));
        // Keeping the entry never touches the file on disk.
        QCOMPARE(TestEnv::readFile(path), original);
    }

    // What has nothing unsaved any more loses its entry at once.
    void entryGoesWhenNothingIsUnsaved_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("saved") << "save";
        QTest::newRow("tab closed") << "close";
        QTest::newRow("undone to the saved text") << "undo";
    }

    void entryGoesWhenNothingIsUnsaved()
    {
        QFETCH(QString, how);
        const QString path = dir->filePath(QStringLiteral("doc.txt"));
        QVERIFY(TestEnv::writeFile(path, "saved\n"));
        Editor* editor = newEditor();
        QVERIFY(editor->open(path));
        // Typed at the start, so a save writes "xyzsaved\n".
        QTest::keyClicks(editor, QStringLiteral("xyz"));
        controller->writePending();
        controller->waitForWorker();
        QCOMPARE(entries().size(), 1);

        if (how == QLatin1String("save"))
            QVERIFY(editor->save());
        else if (how == QLatin1String("close"))
            delete editor;
        else
            QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        // Removing the entry may go through the worker, so the test waits for it before looking.
        controller->waitForWorker();
        QVERIFY(entries().isEmpty());
        if (how == QLatin1String("save"))
            QCOMPARE(TestEnv::readFile(path), QByteArray("xyzsaved\n"));
    }

    // A crash during the save that follows a rename finds the entry under the new name; when that
    // save is given up and the file gets its old name back, the entry follows it back.
    void entryFollowsARenameBeforeItsSave_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("saved under the new name") << true;
        QTest::newRow("save cancelled, old name back") << false;
    }

    void entryFollowsARenameBeforeItsSave()
    {
        QFETCH(bool, overwrite);
        const QString oldPath = dir->filePath(QStringLiteral("a.txt"));
        const QString newPath = dir->filePath(QStringLiteral("b.txt"));
        QVERIFY(TestEnv::writeFile(oldPath, "on disk\n"));
        Editor* editor = newEditor();
        QVERIFY(editor->open(oldPath));
        QTest::keyClicks(editor, QStringLiteral("unsaved "));
        controller->writePending();
        controller->waitForWorker();
        // The entry is kept under the file's old name.
        QCOMPARE(entryPaths(), QStringList{oldPath});
        // Changed by another program, the file makes the save ask first: a crash could come then.
        QVERIFY(TestEnv::writeFile(oldPath, "changed elsewhere\n"));

        QStringList duringTheSave;
        DialogAnswerer answerer;
        // The two dialogs are expected in this order: first the rename window, then the question
        // about the changed file.
        answerer
            .custom(QStringLiteral("rename window"),
                    [](QWidget* w) {
                        auto* name = w->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
                        auto* rename = w->findChild<QPushButton*>(QStringLiteral("renameButton"));
                        if (!name || !rename)
                            return QStringLiteral("not the rename window");
                        name->setText(QStringLiteral("b"));
                        // The click is queued, so it runs after the answerer returns, inside the
                        // dialog's own event loop.
                        QMetaObject::invokeMethod(rename, "click", Qt::QueuedConnection);
                        return QString();
                    })
            .custom(QStringLiteral("file changed on disk"), [&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || box->objectName() != QLatin1String("changedOnDiskQuestion"))
                    return QStringLiteral("not the question about the changed file");
                // Taken while the question is still open, which is the moment a crash could come:
                // the entry must already carry the new name.
                duringTheSave = entryPaths();
                const QString answer = overwrite ? QStringLiteral("&Overwrite") : QStringLiteral("Cancel");
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == answer)
                        QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
                return QString();
            });
        // rename returns true only when the save under the new name went through.
        QCOMPARE(editor->rename(), overwrite);
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(duringTheSave, QStringList{newPath});

        controller->waitForWorker();
        if (overwrite) {
            QVERIFY(entryPaths().isEmpty());
            // The saved text is the editor's, "unsaved " before the text loaded at first; the
            // other program's change is overwritten.
            QCOMPARE(TestEnv::readFile(newPath), QByteArray("unsaved on disk\n"));
            QVERIFY(!QFileInfo::exists(oldPath));
        } else {
            // Cancelling gives the file its old name back, moves the entry back with it, and never
            // creates b.txt.
            QCOMPARE(entryPaths(), QStringList{oldPath});
            QCOMPARE(TestEnv::readFile(oldPath), QByteArray("changed elsewhere\n"));
            QVERIFY(!QFileInfo::exists(newPath));
        }
    }

    void cleanEndRemovesEverything()
    {
        QTest::keyClicks(newEditor(), QStringLiteral("text"));
        controller->writePending();
        controller->waitForWorker();
        // The recovery folder exists once something has been written.
        QVERIFY(QFileInfo::exists(root));
        // finish removes the whole recovery folder, root included.
        controller->finish();
        QVERIFY(!QFileInfo::exists(root));
    }

    // Where nothing can be kept, each document says so in its message bar instead of losing its
    // text silently at a crash: a recovery folder that cannot be made, or a write that fails.
    void recoveryOffIsShown_data()
    {
        QTest::addColumn<bool>("folderUsable");
        QTest::newRow("folder that cannot be made") << false;
        QTest::newRow("write that fails") << true;
    }

    void recoveryOffIsShown()
    {
        QFETCH(bool, folderUsable);
        // A plain file in the way fails for root too: nothing can be made inside it.
        const QString blocker = dir->filePath(QStringLiteral("state"));
        QVERIFY(TestEnv::writeFile(blocker, "a file, not a folder"));
        // root is placed under a plain file, where no folder can ever be made.
        controller = std::make_unique<RecoveryController>(folderUsable ? root : blocker + QStringLiteral("/recovery"));
        controller->idleDelay = 100;
        const QString off = QStringLiteral("Crash recovery is off");

        Editor* editor = newEditor();
        const MessageBar* bar = host->findChild<MessageBar*>(); // the editor's, beside it
        // The message bar appears as soon as the editor is watched, but only when the folder
        // cannot be made.
        QCOMPARE(bar != nullptr && bar->text().startsWith(off), !folderUsable);
        if (folderUsable) {
            // The folder is taken away once the program runs: the first write fails.
            QVERIFY(QDir().mkpath(root));
            QVERIFY(QDir(root).removeRecursively());
            QVERIFY(TestEnv::writeFile(root, "a file now"));
        }
        QSignalSpy written(controller.get(), &RecoveryController::entryWritten);
        QTest::keyClicks(editor, QStringLiteral("unsaved"));
        QVERIFY(written.wait());
        QCOMPARE(written.at(0).at(0).toBool(), false);
        bar = host->findChild<MessageBar*>();
        QVERIFY(bar);
        QVERIFY2(bar->text().startsWith(off), qPrintable(bar->text()));
        QCOMPARE(bar->kind(), MessageBar::Kind::Warning);
        // The message names the folder the store tried to use.
        QVERIFY(bar->text().contains(controller->store().folder()));
    }

    void restoreAfterCrash_data()
    {
        QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("restore") << QList<QMessageBox::StandardButton>{QMessageBox::Yes} << "restored";
        QTest::newRow("no, then delete") << QList<QMessageBox::StandardButton>{QMessageBox::No, QMessageBox::Yes}
                                         << "deleted";
        QTest::newRow("no, then keep") << QList<QMessageBox::StandardButton>{QMessageBox::No, QMessageBox::No}
                                       << "kept";
    }

    void restoreAfterCrash()
    {
        QFETCH(QList<QMessageBox::StandardButton>, answers);
        QFETCH(QString, outcome);
        const QString path = dir->filePath(QStringLiteral("letter.txt"));
        QVERIFY(TestEnv::writeFile(path, "on disk\r\n"));
        {
            // A separate store on the same root plays the session of a run that crashed. Its
            // entries stay on disk after the block ends.
            RecoveryStore crashed(root);
            RecoveryEntry file;
            file.path = path;
            file.content = QStringLiteral("edited\nletter\n");
            file.format.lineEnd = TextFormat::LineEnd::CRLF;
            file.order = 1;
            RecoveryEntry fresh;
            fresh.rich = true;
            fresh.content = QStringLiteral("<p>new <b>bold</b></p>");
            QVERIFY(crashed.writeEntry(1, file));
            QVERIFY(crashed.writeEntry(2, fresh));
        }

        DialogAnswerer answerer;
        // The question lists the new document before the file and is answered with answers[0].
        answerer.messageBox(
            QMessageBox::Question, QStringLiteral("Restore unsaved documents"),
            QStringLiteral("The editor did not close normally last time. These unsaved "
                           "documents were kept:\n\nNew document\n%1\n\nDo you want to restore them? Nothing "
                           "is written to their files until you save.")
                .arg(path),
            answers[0], QMessageBox::Yes | QMessageBox::No);
        // Rows that answer No get a second question about deleting: Yes deletes the entries, No
        // keeps them.
        if (answers.size() > 1)
            answerer.messageBox(QMessageBox::Warning, QStringLiteral("Delete unsaved documents"),
                                QStringLiteral("The unsaved documents will be deleted for good.\nDo you really want "
                                               "to delete them?"),
                                answers[1], QMessageBox::Yes | QMessageBox::No);
        QList<Editor*> restored;
        // The factory makes one editor for each restored entry and records it, so the checks below
        // can reach them.
        controller->offerRestore(host.get(), [&] { return restored.emplace_back(newEditor()); });
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        controller->waitForWorker();

        // No outcome writes to the file itself.
        QCOMPARE(TestEnv::readFile(path), QByteArray("on disk\r\n"));
        const QStringList sessions = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (outcome == QLatin1String("restored")) {
            QCOMPARE(restored.size(), 2);
            // restored[0] is the new document, restored[1] the file, in the order the question
            // listed them.
            QVERIFY(!restored[0]->file);
            QVERIFY(restored[0]->modified);
            QCOMPARE(restored[0]->toPlainText(), QStringLiteral("new bold"));
            QVERIFY(restored[0]->toHtml().contains(QStringLiteral("font-weight")));
            QVERIFY(restored[1]->file);
            QCOMPARE(restored[1]->file->fileName(), path);
            QVERIFY(restored[1]->modified);
            QVERIFY(restored[1]->document()->isModified());
            QCOMPARE(restored[1]->toPlainText(), QStringLiteral("edited\nletter\n"));
            // Only this program's session is left, keeping the restored documents.
            QCOMPARE(sessions, QStringList{QFileInfo(controller->store().sessionFolder()).fileName()});
            QCOMPARE(entries().size(), 2);
            // The file may have been changed since the crash: autosave leaves it to the user's save.
            restored[1]->autosave();
            QCOMPARE(TestEnv::readFile(path), QByteArray("on disk\r\n"));
            // Saving writes the text with the file's own line ends.
            QVERIFY(restored[1]->save());
            // The text gets the CRLF recorded in the entry.
            QCOMPARE(TestEnv::readFile(path), QByteArray("edited\r\nletter\r\n"));
            // From then on the document is autosaved as any other.
            QTest::keyClicks(restored[1], QStringLiteral("P.S. "));
            restored[1]->autosave();
            QCOMPARE(TestEnv::readFile(path), QByteArray("edited\r\nletter\r\nP.S. "));
        } else {
            QVERIFY(restored.isEmpty());
            // "kept" leaves the crashed session's folder, while "deleted" leaves no session folder
            // at all.
            QCOMPARE(sessions.size(), outcome == QLatin1String("kept") ? 1 : 0);
        }
    }

    void nothingLeftNothingAsked()
    {
        {
            RecoveryStore crashed(root);
            QVERIFY(crashed.writeEntry(1, RecoveryEntry()));
            crashed.removeEntry(1); // a crash with nothing unsaved
        }
        DialogAnswerer answerer;
        int made = 0;
        // The comma expression counts each call and still returns the new editor.
        controller->offerRestore(host.get(), [&] { return ++made, newEditor(); });
        // Gives any dialog time to appear; none is expected.
        QTest::qWait(50);
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(made, 0);
        controller->waitForWorker();
        // A crashed session with no entries is removed without asking, and root goes with it.
        QVERIFY(!QFileInfo::exists(root));
    }

    // A damaged entry is left out, kept aside, named and logged; the others are still offered.
    void damagedEntryLogged()
    {
        QString damaged;
        {
            RecoveryStore crashed(root);
            RecoveryEntry good;
            good.content = QStringLiteral("good");
            QVERIFY(crashed.writeEntry(1, good));
            QVERIFY(crashed.writeEntry(2, good));
            // The path of entry 2 inside the crashed session's folder.
            damaged = crashed.sessionFolder() + QStringLiteral("/2.entry");
        }
        // Overwrites entry 2 with bytes that are not an entry.
        QVERIFY(TestEnv::writeFile(damaged, "garbage"));
        // Damaged entries are kept under root/damaged, named after their session folder with
        // "-2.entry" added.
        const QString keptAs =
            root + QStringLiteral("/damaged/") + QFileInfo(damaged).dir().dirName() + QStringLiteral("-2.entry");
        DialogAnswerer answerer;
        answerer.messageBox(
            QMessageBox::Question, QStringLiteral("Restore unsaved documents"),
            QStringLiteral("The editor did not close normally last time. These unsaved "
                           "documents were kept:\n\nNew document\n\nThese unsaved documents were damaged and could "
                           "not be restored. They were kept, as they were, in %1:\n\n%2\n\nDo you want to restore "
                           "them? Nothing is written to their files until you save.")
                .arg(root + QStringLiteral("/damaged"), keptAs),
            QMessageBox::Yes);
        QList<Editor*> restored;
        controller->offerRestore(host.get(), [&] { return restored.emplace_back(newEditor()); });
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        // Only the good entry becomes an editor.
        QCOMPARE(restored.size(), 1);
        QCOMPARE(restored[0]->toPlainText(), QStringLiteral("good"));

        const QDir logs(TestEnv::programDir() + QStringLiteral("/error logs"));
        // The log is the file in "error logs" whose name ends in " recovery.log".
        const QStringList logFiles = logs.entryList({QStringLiteral("* recovery.log")}, QDir::Files);
        QCOMPARE(logFiles.size(), 1);
        const QString log = QString::fromUtf8(TestEnv::readFile(logs.filePath(logFiles[0])));
        QVERIFY2(log.contains(damaged + QStringLiteral(": not a recovery entry")), qPrintable(log));
        // The damaged bytes are kept exactly as they were.
        QCOMPARE(TestEnv::readFile(keptAs), QByteArray("garbage"));
    }

private:
    Editor* newEditor()
    {
        // Every editor is a child of host and is handed to the controller, which watches it for
        // unsaved changes.
        auto* editor = new Editor(host.get(), QFont(), 40);
        controller->watch(editor);
        return editor;
    }

    // The entries of this program's session.
    QList<RecoveryEntry> entries() const
    {
        // Reads each *.entry file in the session folder. Files that fromBytes cannot parse are
        // skipped.
        QList<RecoveryEntry> all;
        const QDir session(controller->store().sessionFolder());
        for (const QString& name : session.entryList({QStringLiteral("*.entry")}, QDir::Files))
            if (auto entry = RecoveryEntry::fromBytes(TestEnv::readFile(session.filePath(name))))
                all << *entry;
        return all;
    }

    QStringList entryPaths() const
    {
        QStringList paths;
        for (const RecoveryEntry& entry : entries())
            paths << entry.path;
        return paths;
    }

    // Owns the temporary folder that holds root and every document the tests write.
    std::unique_ptr<QTemporaryDir> dir;
    QString root;
    // init builds the controller and recoveryOffIsShown replaces it; cleanup destroys it before
    // host.
    std::unique_ptr<RecoveryController> controller;
    std::unique_ptr<QWidget> host;
};

QTEST_MAIN(TestRecoveryController)
#include "tst_recoverycontroller.moc"
