/*
 * Tests the autosave timers. Each tab can count down on its own, or one global timer can serve all
 * tabs. The delay is stored in milliseconds and edited as whole minutes. Only modified documents
 * that already have a file are saved. Failed writes are forced with a file-size limit and checked
 * for their error box, for leaving the old file, and for waiting on the box before trying again.
 * Tests write a settings file and restart the window to begin with a chosen delay; helpers open
 * files in new tabs, append a line, and check every tab's timer.
 */
#include "editor/editor.h"
#include "mainwindow/mainwindow.h"

#include "dialoganswerer.h"
#include "filesizelimit.h"
#include "mainwindowfixture.h"
#include "messages.h"
#include "testenv.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace WindowParts;

class TestAutosave : public QObject, private MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::initTestCase(); }

    void init() { start(); }
    void cleanup() { stop(); }

    void editAutosaveDelay_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("global");
        QTest::addColumn<int>("shownMinutes");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("expected");
        // 300000 ms is 5 minutes in the dialog; an answer of 2 is stored as 2 × 60000 = 120000 ms.
        QTest::newRow("individual") << 300000 << false << 5 << 2 << true << 120000;
        QTest::newRow("individual, off") << 300000 << false << 5 << 0 << true << 0;
        QTest::newRow("global") << 300000 << true << 5 << 3 << true << 180000;
        QTest::newRow("global, off") << 300000 << true << 5 << 0 << true << 0;
        // 90000 ms is 1.5 minutes, shown as 1 because only whole minutes are shown; answering 1
        // then stores 60000.
        QTest::newRow("90 seconds show as 1 minute") << 90000 << false << 1 << 1 << true << 60000;
        // 30 is the dialog's maximum, stored as 30 × 60000 = 1800000 ms.
        QTest::newRow("longest") << 0 << false << 0 << 30 << true << 1800000;
        QTest::newRow("cancelled") << 300000 << false << 5 << 7 << false << 300000;
    }

    void editAutosaveDelay()
    {
        QFETCH(int, stored);
        QFETCH(bool, global);
        QFETCH(int, shownMinutes);
        QFETCH(int, answer);
        QFETCH(bool, accept);
        QFETCH(int, expected);

        startWithAutosaveDelay(stored);
        actionOf(*window, "optAutosaveGlobal")->setChecked(global);
        QVERIFY(openDocument(QStringLiteral("a.txt")));
        // Deleted so that, afterwards, the file's presence shows whether the dialog saved the
        // settings.
        QFile::remove(settingsPath());

        DialogAnswerer answerer;
        answerer.custom(QStringLiteral("autosave delay dialog"), [&](QWidget* w) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            if (!dialog)
                return QStringLiteral("not an input dialog");
            if (dialog->windowTitle() != QStringLiteral("Autosave") ||
                dialog->labelText() !=
                    QStringLiteral("Set the delay between two autosaves in minutes.\n(0 = no autosave)"))
                return QStringLiteral("title or label");
            if (dialog->intValue() != shownMinutes || dialog->intMinimum() != 0 || dialog->intMaximum() != 30 ||
                dialog->intStep() != 1)
                return QStringLiteral("value %1, range %2 to %3, step %4")
                    .arg(dialog->intValue())
                    .arg(dialog->intMinimum())
                    .arg(dialog->intMaximum())
                    .arg(dialog->intStep());
            dialog->setIntValue(answer);
            // Queued so that the dialog closes from its own event loop after this check has
            // returned.
            QMetaObject::invokeMethod(dialog, accept ? "accept" : "reject", Qt::QueuedConnection);
            return QString();
        });
        actionOf(*window, "actionAutosaveDelay")->trigger();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        if (!accept) {
            QVERIFY(!QFile::exists(settingsPath())); // nothing saved
            verifyOwnTimers(expected);               // untouched since the tabs were created
            window->newTab();                        // and the delay kept for new ones
            verifyOwnTimers(expected);
            return;
        }
        // In global mode no tab runs a timer of its own; only the window's timer counts down.
        verifyOwnTimers(global ? 0 : expected);
        QCOMPARE(globalAutosaveTimerOf(*window).isActive(), global && expected > 0);
        if (global && expected > 0)
            QCOMPARE(globalAutosaveTimerOf(*window).interval(), expected);
        // Reading the settings file back proves the new delay was stored and not only applied.
        Params saved;
        QVERIFY(saved.load());
        QCOMPARE(saved.autosaveDelay, expected);

        // A tab created afterwards follows the mode and the new delay.
        window->newTab();
        verifyOwnTimers(global ? 0 : expected);
    }

    void switchingModeMovesTheCountdown_data()
    {
        QTest::addColumn<int>("delay");
        QTest::newRow("five minutes") << 300000;
        QTest::newRow("two minutes") << 120000;
        QTest::newRow("no autosave") << 0;
    }

    void switchingModeMovesTheCountdown()
    {
        QFETCH(int, delay);
        startWithAutosaveDelay(delay);
        QVERIFY(openDocument(QStringLiteral("a.txt")));

        // Switching to global mode saves the mode at once, stops every tab's timer and starts the
        // window's with the same delay, or none for 0.
        actionOf(*window, "optAutosaveGlobal")->setChecked(true);
        QVERIFY(savedParams().autosaveGlobal);
        verifyOwnTimers(0);
        QCOMPARE(globalAutosaveTimerOf(*window).isActive(), delay > 0);
        if (delay > 0)
            QCOMPARE(globalAutosaveTimerOf(*window).interval(), delay);
        window->newTab(); // stays without its own countdown in global mode
        verifyOwnTimers(0);

        // Switching back stops the global timer and starts each tab's own countdown again with the
        // delay.
        actionOf(*window, "optAutosaveGlobal")->setChecked(false);
        QVERIFY(!savedParams().autosaveGlobal);
        QVERIFY(!globalAutosaveTimerOf(*window).isActive());
        verifyOwnTimers(delay);
    }

    void globalTimerSavesModifiedDocumentsWithFiles()
    {
        // The blank tab the window starts with; it has no file, so autosave must skip it even
        // though it is modified.
        Editor* blank = window->editorAt(0); // "New document"
        Editor* first = openDocument(QStringLiteral("first.txt"), "first\n");
        Editor* untouched = openDocument(QStringLiteral("untouched.txt"), "untouched\n");
        Editor* last = openDocument(QStringLiteral("last.html"), "<p>last</p>");
        QVERIFY(first && untouched && last);
        modify(blank);
        modify(first);
        modify(last);
        // Dates the untouched file a day back, so any rewrite of it would show as a new
        // modification time.
        const QDateTime old = QDateTime::currentDateTime().addDays(-1);
        {
            QFile file(dir->filePath(QStringLiteral("untouched.txt")));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }

        actionOf(*window, "optAutosaveGlobal")->setChecked(true);
        DialogAnswerer answerer; // no save dialog for the new document, no error
        // A 10 ms interval makes the global timer fire right away instead of after the configured
        // delay.
        globalAutosaveTimerOf(*window).start(10);
        QTRY_VERIFY(!first->modified && !last->modified);
        globalAutosaveTimerOf(*window).stop();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        // modify() appended "changed\n" after the original "first\n".
        QCOMPARE(TestEnv::readFile(dir->filePath(QStringLiteral("first.txt"))), QByteArray("first\nchanged\n"));
        QVERIFY(TestEnv::readFile(dir->filePath(QStringLiteral("last.html"))).contains("changed"));
        QCOMPARE(QFileInfo(dir->filePath(QStringLiteral("untouched.txt"))).lastModified(), old);
        QVERIFY(blank->modified);
        QVERIFY(!blank->file);
        // Only the three opened files exist; no file was created for the blank tab.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files).size(), 3);
    }

    void autosaveAllGoesOnAfterAFailure()
    {
        Editor* failing = openDocument(QStringLiteral("failing.txt"));
        Editor* other = openDocument(QStringLiteral("other.txt"), "other\n");
        QVERIFY(failing && other);
        modify(failing);
        modify(other);
        // Too large for the file-size limit below: its write fails, the small one's does not.
        failing->insertPlainText(QString(5000, QLatin1Char('x')));
        const QString failingPath = dir->filePath(QStringLiteral("failing.txt"));
        const QByteArray failingBefore = TestEnv::readFile(failingPath);
        FileSizeLimit fileSizeLimit(1000);

        DialogAnswerer answerer;
        // Exactly one error box is expected, naming only the failing file's path.
        answerer.messageBox(QMessageBox::Critical, Messages::savingErrorTitle, Messages::savingError(failingPath),
                            QMessageBox::Ok);
        window->autosaveAll();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QVERIFY(failing->modified);
        QVERIFY(!other->modified);
        QCOMPARE(TestEnv::readFile(dir->filePath(QStringLiteral("other.txt"))), QByteArray("other\nchanged\n"));
        // The failed write left the file on disk as it was.
        QCOMPARE(TestEnv::readFile(failingPath), failingBefore);

        // The next round tries again.
        answerer.messageBox(QMessageBox::Critical, Messages::savingErrorTitle, Messages::savingError(failingPath),
                            QMessageBox::Ok);
        window->autosaveAll();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
    }

    void autosaveWaitsWhileTheErrorBoxIsOpen_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("global");
        QTest::newRow("autosave") << "autosave" << false;
        QTest::newRow("autosave, global mode") << "autosave" << true;
        QTest::newRow("save") << "save" << false;
        QTest::newRow("rename") << "rename" << false;
    }

    // Nobody at the keyboard: the box of one failed save stays open while the timers keep firing.
    void autosaveWaitsWhileTheErrorBoxIsOpen()
    {
        QFETCH(QString, action);
        QFETCH(bool, global);
        Editor* editor = openDocument(QStringLiteral("big.txt"));
        QVERIFY(editor);
        modify(editor);
        editor->insertPlainText(QString(5000, QLatin1Char('x')));
        const QString oldPath = editor->file->fileName();
        // For the rename row the failed save targets the new name, so the box must name that path.
        const QString path = action == QLatin1String("rename") ? dir->filePath(QStringLiteral("renamed.txt")) : oldPath;
        actionOf(*window, "optAutosaveGlobal")->setChecked(global);
        // The timer that would retry: the window's timer in global mode, otherwise the tab's own.
        QTimer& timer = global ? globalAutosaveTimerOf(*window) : editor->autosaveTimer;

        int boxes = 0;
        DialogAnswerer answerer;
        if (action == QLatin1String("rename"))
            answerer.custom(QStringLiteral("rename window"), [](QWidget* w) {
                auto* name = w->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
                auto* button = w->findChild<QPushButton*>(QStringLiteral("renameButton"));
                if (!name || !button)
                    return QStringLiteral("not the rename window");
                name->setText(QStringLiteral("renamed"));
                // Queued so that the rename window's own handling has started before the button is
                // clicked.
                QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
                return QString();
            });
        answerer.custom(QStringLiteral("Saving error, left open"), [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || box->windowTitle() != Messages::savingErrorTitle || box->text() != Messages::savingError(path))
                return QStringLiteral("not the saving error box for ") + path;
            ++boxes;
            // Restarted at 20 ms, so about 25 rounds fire during the 500 ms the box stays open;
            // none may open a second box.
            timer.start(20); // many rounds while the box is open
            QTimer::singleShot(500, box, [box, &timer] {
                timer.stop();
                box->button(QMessageBox::Ok)->click();
            });
            return QString();
        });
        {
            FileSizeLimit limit(1000);
            if (action == QLatin1String("autosave"))
                timer.start(10);
            else if (action == QLatin1String("save"))
                QVERIFY(!editor->save());
            else
                QVERIFY(!editor->rename());
            // Exactly one box, although the timer kept firing while it was open.
            QTRY_COMPARE(boxes, 1);
            // Waits until the box has closed before the limit is lifted at the end of the block.
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
        timer.stop();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report())); // no second box came
        QVERIFY(editor->modified);
        // The failed rename kept the old name.
        QCOMPARE(editor->file->fileName(), oldPath);
        // The file still holds what openDocument wrote.
        QCOMPARE(TestEnv::readFile(oldPath), QByteArray("text\n"));
    }

    void failedAutosaveWaitsAWholeDelay()
    {
        Editor* editor = openDocument(QStringLiteral("big.txt"));
        QVERIFY(editor);
        modify(editor);
        editor->insertPlainText(QString(5000, QLatin1Char('x')));
        // With a 1000 ms delay and the box closed after 300 ms, restarting at the close leaves
        // about 1000 ms, while restarting when the save began would leave about 700, below the 850
        // checked.
        editor->changeAutosaveDelay(1000);
        DialogAnswerer answerer;
        answerer.custom(QStringLiteral("Saving error, closed after 300 ms"), [](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || box->windowTitle() != Messages::savingErrorTitle)
                return QStringLiteral("not the saving error box");
            QTimer::singleShot(300, box, [box] { box->button(QMessageBox::Ok)->click(); });
            return QString();
        });
        {
            FileSizeLimit limit(1000);
            editor->autosave();
        }
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        // The countdown started again when the box was closed, not when the failing save began.
        QVERIFY2(editor->autosaveTimer.remainingTime() > 850,
                 qPrintable(QString::number(editor->autosaveTimer.remainingTime())));
        QVERIFY(editor->modified);
    }

private:
    // A new window, started with this autosave delay in its settings file.
    void startWithAutosaveDelay(int milliseconds)
    {
        // Written to the settings file before the restart, so the new window reads the delay when
        // it starts.
        Params settings;
        settings.autosaveDelay = milliseconds;
        QVERIFY(settings.save());
        restart();
    }

    // Opens a new tab on a new file holding content.

    Editor* openDocument(const QString& name, const QByteArray& content = "text\n")
    {
        // Returns nullptr when the file cannot be written or the tab count did not grow by one;
        // the new tab is at index before, just after the existing ones.
        const QString path = dir->filePath(name);
        if (!TestEnv::writeFile(path, content))
            return nullptr;
        const int before = tabsOf(*window).count();
        window->newTab(path);
        if (tabsOf(*window).count() != before + 1)
            return nullptr;
        return window->editorAt(before);
    }

    void modify(Editor* editor)
    {
        // Moves to the end so "changed\n" is added after the existing text and the expected file
        // contents stay predictable.
        QTextCursor cursor = editor->textCursor();
        cursor.movePosition(QTextCursor::End);
        editor->setTextCursor(cursor);
        editor->insertPlainText(QStringLiteral("changed\n"));
        QVERIFY(editor->modified);
    }

    // Every tab's own timer runs with this interval, or none runs when it is 0.

    void verifyOwnTimers(int interval)
    {
        // Checks every tab, including the starting blank one and any tab added by the test.
        for (int i = 0; i < tabsOf(*window).count(); ++i) {
            const QTimer& timer = window->editorAt(i)->autosaveTimer;
            QCOMPARE(timer.isActive(), interval > 0);
            if (interval > 0) {
                QCOMPARE(timer.interval(), interval);
                // The countdown started anew.
                QVERIFY2(timer.remainingTime() > interval - 10000, qPrintable(QString::number(timer.remainingTime())));
            }
        }
    }
};

QTEST_MAIN(TestAutosave)
#include "tst_autosave.moc"
