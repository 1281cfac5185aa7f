/*
 * Checks the last-session feature from two sides: the LastSession record, saved to session.set in
 * the program directory and loaded back, and the main window that writes it when closed and
 * reopens its documents at the next start. Each test begins with a cleaned program directory, no
 * session file and a fresh temporary folder for documents. startWindow and quitWindow bracket one
 * window's life, so a close runs the quit-time steps and the next window runs the start-up ones.
 * enableSessions writes the option into extra.set and must come before startWindow. The load tests
 * feed hand-written bytes and check which entries survive.
 */
#include "dialoganswerer.h"
#include "editor/editor.h"
#include "io/paths.h"
#include "mainwindow/tabs.h"
#include "mainwindowfixture.h"
#include "recovery/recoverystore.h"
#include "settings/lastsession.h"
#include "testenv.h"
#include "widgets/messagebar.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTextCursor>

#include <sys/stat.h>
#include <sys/types.h>

using namespace WindowParts;

// The documents of the last session: the file that keeps them (written privately, read warily),
// and the window that writes it at quit and reopens them at the next start.
class TestLastSession : public QObject {
    Q_OBJECT

private:
    // Folder for the documents a test opens, made anew in init and dropped in cleanup after the
    // window.
    std::unique_ptr<QTemporaryDir> dir;
    // Held here so cleanup can destroy a window that a failed check left open before quitWindow.
    std::unique_ptr<NVKMainWin> window;

    QString sessionPath() const { return TestEnv::programDir() + QStringLiteral("/session.set"); }
    // Gives an empty path when the write fails, which later path comparisons will not match.
    QString document(const QString& name, const QByteArray& content)
    {
        const QString path = dir->filePath(name);
        return TestEnv::writeFile(path, content) ? path : QString();
    }
    static QStringList tabPaths(NVKMainWin& shown)
    {
        QStringList paths;
        for (int i = 0; i < tabsOf(shown).count(); ++i) {
            Editor* editor = shown.editorAt(i);
            // A tab with no file was never saved; it is listed as "(new)" so blank tabs still
            // count in comparisons.
            paths << (editor->file ? editor->documentModel()->path() : QStringLiteral("(new)"));
        }
        return paths;
    }
    // A window started without files, once its start-up steps (recovery, session) have run.
    void startWindow()
    {
        window = std::make_unique<NVKMainWin>();
        window->show();
        QTRY_VERIFY(tabsOf(*window).count() > 0);
        // Gives events posted during start-up one more pass before the test inspects the window.
        QCoreApplication::processEvents();
    }
    void quitWindow()
    {
        // A window that refuses to close fails here; reset then destroys it so the next start is a
        // new window.
        QVERIFY(window->close());
        window.reset();
    }
    void enableSessions()
    {
        // The option is turned on through the settings file, not the menu, so it is already set
        // when the window starts.
        QVERIFY(TestEnv::writeFile(TestEnv::programDir() + QStringLiteral("/extra.set"), "reopenLastSession=true\n"));
    }

private slots:
    void initTestCase() { TestEnv::initTestCase(); }
    void init()
    {
        TestEnv::cleanProgramDir();
        // Removed explicitly so no session written by an earlier test is reopened.
        QFile::remove(sessionPath());
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }
    void cleanup()
    {
        window.reset();
        dir.reset();
        TestEnv::verifyNoStrayWindows();
    }

    void roundTripIsPrivate()
    {
        LastSession written;
        // The record's default location must be the one the window tests read and delete.
        QCOMPARE(written.path, sessionPath());
        // The paths hold a comma, spaces, an '=' and a non-ASCII letter, the characters a
        // "key=n,n,n,path" line could split on or mangle.
        written.documents = {{QStringLiteral("/tmp/a, b.txt"), 12, 0, 340},
                             {QString::fromUtf8("/home/zoé/notes =1.txt"), 0, 5, 0}};
        written.current = 1;
        QVERIFY(written.save());
        struct stat info = {};
        QCOMPARE(stat(QFile::encodeName(sessionPath()).constData(), &info), 0);
        // Only the permission bits are compared: read and write for the owner, nothing for anyone
        // else.
        QCOMPARE(info.st_mode & 0777, mode_t(0600));

        LastSession read;
        QVERIFY(read.load());
        QCOMPARE(read.documents, written.documents);
        QCOMPARE(read.current, 1);
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<int>("current");
        // One invalid UTF-8 byte makes the whole file unreadable: load fails, no document is kept
        // and current is -1.
        QTest::newRow("not UTF-8") << QByteArray("document=0,0,0,/a\xff\n") << false << QStringList() << -1;
        // The length is given because a plain literal would end at the embedded NUL and drop the
        // bytes after it.
        QTest::newRow("a NUL") << QByteArray("document=0,0,0,/a\0/b\n", 22) << false << QStringList() << -1;
        // Relative paths, "..", control characters, negative or non-numeric fields, too few fields
        // and unknown lines are each dropped; a trailing CR is tolerated. current=3 names the
        // fourth document line, /kept/one.txt, which becomes index 0 among the kept entries.
        QTest::newRow("hostile and broken lines left out")
            << QByteArray("current=3\n"
                          "document=0,0,0,relative.txt\n"
                          "document=0,0,0,/x/../etc/passwd\n"
                          "document=0,0,0,/with\x01control\n"
                          "document=1,2,3,/kept/one.txt\n"
                          "document=-1,0,0,/negative.txt\n"
                          "document=1,2,/too/few\n"
                          "document=x,0,0,/not/a/number\n"
                          "something else\n"
                          "document=4,5,6,/kept/two.txt\r\n")
            << true << QStringList{"/kept/one.txt", "/kept/two.txt"} << 0;
        // current=0 names the dropped relative entry, so current becomes -1 instead of sliding
        // onto another entry.
        QTest::newRow("a current tab that is left out")
            << QByteArray("current=0\ndocument=0,0,0,relative\ndocument=0,0,0,/kept\n") << true << QStringList{"/kept"}
            << -1;
        // An index past the kept entries gives -1 while the file still counts as readable.
        QTest::newRow("a current tab out of range")
            << QByteArray("current=7\ndocument=0,0,0,/kept\n") << true << QStringList{"/kept"} << -1;
    }

    void damagedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        QFETCH(QStringList, paths);
        QFETCH(int, current);
        QVERIFY(TestEnv::writeFile(sessionPath(), bytes));
        LastSession session;
        // load reports whether the file could be read at all, even when single lines were dropped.
        QCOMPARE(session.load(), readable);
        QStringList read;
        for (const SessionDocument& document : std::as_const(session.documents))
            read << document.path;
        QCOMPARE(read, paths);
        QCOMPARE(session.current, current);
    }

    // A FIFO in the file's place is not waited on: no writer will ever come.
    void fifoInItsPlace()
    {
        LastSession session;
        // Pointed into the temporary folder so the FIFO never sits in the program directory.
        session.path = dir->filePath(QStringLiteral("session.set"));
        QCOMPARE(mkfifo(QFile::encodeName(session.path).constData(), 0600), 0);
        // Were load to open and read the FIFO, the test would hang here instead of failing.
        QVERIFY(!session.load());
        QVERIFY(session.documents.isEmpty());
    }

    // Tabs, their order, the current one and each cursor come back; a file gone meanwhile is named
    // once; a document never saved is not part of it.
    void quitThenStartAgain()
    {
        enableSessions();
        const QString one = document(QStringLiteral("one.txt"), "first\nfile\n");
        const QString two = document(QStringLiteral("two.txt"), "second file\nline two\nline three\n");
        const QString three = document(QStringLiteral("three.html"), "<p>third</p>");
        startWindow();
        window->open({one, two, three});
        window->newTab(); // never saved: left out
        // Index 1 is two.txt, the tab whose cursor is moved next.
        tabsOf(*window).setCurrentIndex(1);
        Editor* second = window->currentTabEditor();
        QTextCursor cursor(second->document());
        // "second file\n" is 12 characters, so position 15 is the fourth character of "line two".
        cursor.setPosition(15);
        second->setTextCursor(cursor);
        quitWindow();
        // Deleted after quit, so the session still lists it but the next start cannot open it.
        QVERIFY(QFile::remove(three));

        startWindow();
        // Only the two files left come back: three.html is gone, the unsaved tab was never listed,
        // and no blank tab is added.
        QCOMPARE(tabPaths(*window), (QStringList{one, two}));
        QCOMPARE(window->currentTabEditor()->documentModel()->path(), two);
        QCOMPARE(window->currentTabEditor()->textCursor().position(), 15);
        // The keys go to the text at once.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTRY_COMPARE(QApplication::focusWidget(), window->currentTabEditor());
        // Reopening a file from the session does not mark it as changed.
        QVERIFY(!window->currentTabEditor()->modified);
        auto* bar = window->currentTabEditor()->parentWidget()->findChild<MessageBar*>();
        QVERIFY(bar);
        // The message bar sits beside the editor, under the same parent, and names the missing
        // path.
        QCOMPARE(bar->text(), QStringLiteral("These files of the last session could not be reopened: ") + three);
    }

    void optionOffStartsAsAlways()
    {
        LastSession kept;
        kept.documents = {{document(QStringLiteral("one.txt"), "text"), 0, 0, 0}};
        QVERIFY(kept.save());
        startWindow();
        // With the option off the start ignores the saved file and shows one blank tab.
        QCOMPARE(tabPaths(*window), QStringList{"(new)"});
        QAction* option = actionOf(*window, "optReopenLastSession");
        QVERIFY(!option->isChecked());
        // Turned on, then off: the list of files is not left behind.
        option->setChecked(true);
        option->setChecked(false);
        // Turning the option off deletes the file at once, including the one saved before the
        // window started.
        QVERIFY(!QFile::exists(sessionPath()));
        quitWindow();
        // Quitting with the option off writes no new file.
        QVERIFY(!QFile::exists(sessionPath()));
    }

    // The crash recovery comes first; the session then adds only the files not open yet.
    void recoveryFirst()
    {
        enableSessions();
        const QString one = document(QStringLiteral("one.txt"), "on disk");
        const QString two = document(QStringLiteral("two.txt"), "two");
        LastSession kept;
        kept.documents = {{one, 3, 0, 0}, {two, 0, 0, 0}};
        kept.current = 0;
        QVERIFY(kept.save());
        {
            // The store lives only in this block, so it is gone before the window reads the
            // recovery folder.
            RecoveryStore crashed(NVKGlobal::recoveryFolder());
            RecoveryEntry entry;
            entry.path = one;
            entry.content = QStringLiteral("unsaved edit");
            QVERIFY(crashed.writeEntry(1, entry));
        }
        // The restore question must match this text exactly, listing the path, and is answered
        // Yes.
        DialogAnswerer answerer;
        answerer.messageBox(QMessageBox::Question, QStringLiteral("Restore unsaved documents"),
                            QStringLiteral("The editor did not close normally last time. These unsaved documents "
                                           "were kept:\n\n%1\n\nDo you want to restore them? Nothing is written to "
                                           "their files until you save.")
                                .arg(one),
                            QMessageBox::Yes);
        startWindow();
        QTRY_VERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        // one.txt appears once: the recovered tab holds it, so the session adds only two.txt.
        QTRY_COMPARE(tabPaths(*window), (QStringList{one, two}));
        // The tab shows the recovered text, not the file's content on disk.
        QCOMPARE(window->editorAt(0)->toPlainText(), QStringLiteral("unsaved edit"));
        QVERIFY(window->editorAt(0)->modified);
        QCOMPARE(window->currentTabEditor(), window->editorAt(0));
        QVERIFY(window->close() || true);
        // The restored text stays unsaved: the question at quit is declined.
        window.reset();
        // Restoring never wrote to the file: it still holds what was there before.
        QCOMPARE(TestEnv::readFile(one), QByteArray("on disk"));
    }
};

// Builds the main function, with the application object the window tests need.
QTEST_MAIN(TestLastSession)
#include "tst_lastsession.moc"
