/*
 * A Qt Test suite that drives the main window fixture through saving and opening file lists, which
 * are text files of document paths, one per line. Saving writes the paths of file-backed tabs in
 * tab order. Opening a list may first ask a question, and the answer decides whether the listed
 * files open, the list opens as plain text, or the rest of the request stops. The tests also cover
 * nested and self-naming lists, relative paths, unreadable lists and failed writes. Each test
 * scripts the dialogs it expects in a DialogAnswerer and then checks allAnswered().
 */
#include "filesizelimit.h"
#include "editor/editor.h"
#include "mainwindow/mainwindow.h"
#include "settings/recentfileslist.h"

#include "dialoganswerer.h"
#include "mainwindowfixture.h"
#include "messages.h"
#include "testenv.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace WindowParts;

namespace {

// Title and text of the question box that the messageBoxClick calls below expect when a list is
// opened with asking on.
const QString questionTitle = QStringLiteral("How do you want to open this file list?");
const QString questionText =
    QStringLiteral("Do you want to open the files saved in this list, or open this file as it is?");

} // namespace

// The fixture is inherited privately and supplies window, dir, start/stop, actionOf, tabsOf,
// recentPathsOf and settingsPath used below.
class TestFileLists : public QObject, private MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::initTestCase(); }

    // Qt Test calls init before each test function and each data row, and cleanup after it, so
    // every row runs between its own start() and stop().
    void init() { start(); }
    void cleanup() { stop(); }

    // name is typed in the save dialog, written is the file expected on disk, and withDocuments
    // says whether file-backed tabs exist.
    void saveListWritesTheDocumentsWithFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("withDocuments");
        QTest::newRow("list") << QStringLiteral("list.nvkfl") << QStringLiteral("list.nvkfl") << true;
        // As a document gets its extension from the chosen filter.
        QTest::newRow("extension added") << QStringLiteral("list") << QStringLiteral("list.nvkfl") << true;
        // Only a name with no extension gets .nvkfl added, so list.txt is written as it is.
        QTest::newRow("other extension kept") << QStringLiteral("list.txt") << QStringLiteral("list.txt") << true;
        // With only an untitled tab open, the list is still written, but with no lines.
        QTest::newRow("only new documents") << QStringLiteral("empty.nvkfl") << QStringLiteral("empty.nvkfl") << false;
    }

    void saveListWritesTheDocumentsWithFiles()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        QFETCH(bool, withDocuments);
        QByteArray expected;
        if (withDocuments) {
            const QString first = makeFile(QStringLiteral("first.txt"));
            const QString second = makeFile(QStringLiteral("second.nvk"), "<p>x</p>");
            window->newTab(second);
            window->newTab(); // never saved: left out
            window->newTab(first);
            // Lines follow tab order, not the order the files were made: second was opened first,
            // and the untitled tab in between adds nothing.
            expected = (second + QLatin1Char('\n') + first + QLatin1Char('\n')).toUtf8();
        } else {
            window->newTab();
        }
        const QString list = path(written);
        // A 500-byte file already in place shows the save replaces the whole file, since the
        // expected content is far shorter.
        if (withDocuments) // replaced, not appended to
            makeFile(written, QByteArray(500, 'x'));

        DialogAnswerer answerer;
        QStringList filters;
        answerer.fileDialog(Messages::saveListTitle, path(name),
                            [&filters](QFileDialog* dialog) { filters = dialog->nameFilters(); });
        actionOf(*window, "actionSaveList")->trigger();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        QCOMPARE(filters, QStringList{QStringLiteral("File list (*.nvkfl)")});
        QCOMPARE(TestEnv::readFile(list), expected);
        // For list.txt, no second extension is appended; for the other rows this path would be a
        // doubled extension.
        QVERIFY(!QFile::exists(list + QStringLiteral(".nvkfl")));
        // In the extension-added row, the bare name list is never created; only list.nvkfl is.
        QCOMPARE(QFile::exists(path(name)), name == written);
        // Saving a list leaves the recent-files list unchanged.
        QVERIFY(!recentPathsOf(*window).contains(list));
        // The counts include one tab that exists before the test: 1 + 3 new tabs = 4, or 1 + 1 =
        // 2, so saving opens or closes nothing.
        QCOMPARE(tabsOf(*window).count(), withDocuments ? 4 : 2);
    }

    void saveListCancelled()
    {
        DialogAnswerer answerer;
        // An empty path answers the dialog as cancelled, and the temporary folder must then stay
        // empty.
        answerer.fileDialog(Messages::saveListTitle, QString());
        window->saveList();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QVERIFY(QDir(dir->path()).isEmpty());
    }

    void saveListFailure_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing directory") << QStringLiteral("missing");
        QTest::newRow("under a file") << QStringLiteral("under a file");
        QTest::newRow("disk full") << QStringLiteral("full");
    }

    void saveListFailure()
    {
        QFETCH(QString, kind);
        const QString document = makeFile(QStringLiteral("a-document-with-a-long-name.txt"));
        window->newTab(document);
        // The default path names a folder that was never created.
        QString list = path(QStringLiteral("missing/list.nvkfl"));
        if (kind == QLatin1String("under a file"))
            list = document + QStringLiteral("/list.nvkfl");
        const QByteArray previous = "previous list\n";
        if (kind == QLatin1String("full"))
            list = makeFile(QStringLiteral("list.nvkfl"), previous);

        DialogAnswerer answerer;
        // Each case expects the save dialog followed by a critical error box naming the list,
        // answered with Ok.
        answerer.fileDialog(Messages::saveListTitle, list)
            .messageBox(QMessageBox::Critical, Messages::savingErrorTitle, Messages::savingError(list), QMessageBox::Ok,
                        QMessageBox::Ok);
        {
            // The limit is made only for the full case, and the inner block ends its lifetime
            // before the file is read back. Eight bytes is far shorter than the long document path
            // the list must hold.
            std::unique_ptr<FileSizeLimit> limit;
            if (kind == QLatin1String("full"))
                limit = std::make_unique<FileSizeLimit>(8);
            window->saveList();
        }
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        if (kind == QLatin1String("full"))
            QCOMPARE(TestEnv::readFile(list), previous); // the old list is not cut short
        else
            QVERIFY(!QFile::exists(list));
    }

    void openListWithoutQuestion_data()
    {
        QTest::addColumn<QString>("listName");
        // lineEnd lets the same content be built with LF or CRLF endings.
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("lines") << QStringLiteral("list.nvkfl") << QByteArray("\n");
        QTest::newRow("carriage returns") << QStringLiteral("list.nvkfl") << QByteArray("\r\n");
        QTest::newRow("extension in capitals") << QStringLiteral("LIST.NVKFL") << QByteArray("\n");
    }

    void openListWithoutQuestion()
    {
        QFETCH(QString, listName);
        QFETCH(QByteArray, lineEnd);
        // With asking off and nothing scripted below, any dialog shown while opening would go
        // unanswered.
        setAsking(false);
        const QString a = makeFile(QStringLiteral("a.txt"));
        const QString b = makeFile(QStringLiteral("b.txt"));
        // With LF this is "\n" a "\n\n" b "\n\n": a leading blank line, a doubled one and a
        // trailing one, all of which must be skipped.
        const QByteArray content = lineEnd + a.toUtf8() + lineEnd + lineEnd + b.toUtf8() + lineEnd + lineEnd;
        const QString list = makeFile(listName, content);

        DialogAnswerer answerer; // no question
        window->open(QStringList{list});
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(openPaths(), (QStringList{a, b})); // the untouched new document took the first
        // The recent files are a and b, with b, opened last, first; the list itself is not among
        // them.
        QCOMPARE(recentPathsOf(*window), (QStringList{b, a}));
    }

    void questionAnswers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("filesOpened");
        QTest::addColumn<bool>("stillAsking");
        QTest::newRow("open files") << QStringLiteral("Open files") << true << true;
        QTest::newRow("do not ask again") << QStringLiteral("Open files and do not ask again") << true << false;
        QTest::newRow("as is") << QStringLiteral("Open the list as is") << false << true;
        QTest::newRow("cancel") << QStringLiteral("Cancel") << false << true;
    }

    // The list sits between two plain files, so each answer's effect on the paths before and after
    // it shows in the tab order.
    void questionAnswers()
    {
        QFETCH(QString, button);
        QFETCH(bool, filesOpened);
        QFETCH(bool, stillAsking);
        setAsking(true);
        const QString before = makeFile(QStringLiteral("before.txt"));
        const QString a = makeFile(QStringLiteral("a.txt"));
        const QString list = makeFile(QStringLiteral("list.nvkfl"), a.toUtf8() + '\n');
        const QString after = makeFile(QStringLiteral("after.txt"));

        DialogAnswerer answerer;
        answerer.messageBoxClick(QMessageBox::Question, questionTitle, questionText, button);
        window->open(QStringList{before, list, after});
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        // Traced rows: Open files gives before, a, after; as is gives before, list, after; Cancel
        // gives only before, because cancelling also drops after, which comes later in the same
        // request.
        const bool asIs = button == QLatin1String("Open the list as is");
        const bool cancelled = button == QLatin1String("Cancel");
        QStringList expected{before};
        if (filesOpened)
            expected << a;
        if (asIs)
            expected << list;
        if (!cancelled)
            expected << after;
        QCOMPARE(openPaths(), expected);
        QCOMPARE(recentPathsOf(*window).contains(list), asIs);
        if (asIs)
            QCOMPARE(window->editorAt(1)->toPlainText(), a + QLatin1Char('\n'));

        QCOMPARE(actionOf(*window, "optAskFileListOpening")->isChecked(), stillAsking);
        QCOMPARE(QFile::exists(settingsPath()), !stillAsking); // written when the answer turns it off
        if (!stillAsking) {
            Params saved;
            QVERIFY(saved.load());
            QVERIFY(!saved.askFileListOpening);
            // The next list opens without the question.
            const QString b = makeFile(QStringLiteral("b.txt"));
            // No new answer is scripted, so opening a second list must show no question once do
            // not ask again was chosen.
            window->open(QStringList{makeFile(QStringLiteral("next.nvkfl"), b.toUtf8() + '\n')});
            QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
            QCOMPARE(openPaths().last(), b);
        }
    }

    void questionIsAskedForEveryList()
    {
        setAsking(true);
        const QString a = makeFile(QStringLiteral("a.txt"));
        const QString b = makeFile(QStringLiteral("b.txt"));
        const QString first = makeFile(QStringLiteral("first.nvkfl"), a.toUtf8() + '\n');
        const QString second = makeFile(QStringLiteral("second.nvkfl"), b.toUtf8() + '\n');

        DialogAnswerer answerer;
        // Two answers are queued, one per list, in opening order; the Cancel for second drops b.
        for (const char* answer : {"Open files", "Cancel"})
            answerer.messageBoxClick(QMessageBox::Question, questionTitle, questionText, QString::fromLatin1(answer));
        window->open(QStringList{first, second});
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(openPaths(), QStringList{a});
    }

    void cancelInANestedListEndsOnlyThatList()
    {
        // top request: outer, after; outer names middle and c; middle names inner and d; inner names a.
        // Cancel on inner stops what middle still had (d); outer goes on with c, the request with after.
        setAsking(true);
        const QString a = makeFile(QStringLiteral("a.txt"));
        const QString c = makeFile(QStringLiteral("c.txt"));
        const QString d = makeFile(QStringLiteral("d.txt"));
        const QString after = makeFile(QStringLiteral("after.txt"));
        const QString inner = makeFile(QStringLiteral("inner.nvkfl"), a.toUtf8() + '\n');
        const QString middle = makeFile(QStringLiteral("middle.nvkfl"), (inner + '\n' + d + '\n').toUtf8());
        const QString outer = makeFile(QStringLiteral("outer.nvkfl"), (middle + '\n' + c + '\n').toUtf8());

        DialogAnswerer answerer;
        // The answers are used outer, middle, inner in that order; the third, Cancel, lands on
        // inner.
        for (const char* answer : {"Open files", "Open files", "Cancel"})
            answerer.messageBoxClick(QMessageBox::Question, questionTitle, questionText, QString::fromLatin1(answer));
        window->open(QStringList{outer, after});
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        // a and d never open, since inner was cancelled and d came after inner in middle; c and
        // after still open.
        QCOMPARE(openPaths(), (QStringList{c, after}));
    }

    // A list that is not a regular file is refused as documents are ("Openning error").
    void unreadableListGoesOnWithTheNextPath_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        // A missing list shows the box titled Error, and a folder shows Openning error; both use
        // the couldNotOpen text.
        QTest::newRow("missing") << QStringLiteral("missing") << QStringLiteral("Error");
        QTest::newRow("directory") << QStringLiteral("directory") << QStringLiteral("Openning error");
    }

    void unreadableListGoesOnWithTheNextPath()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        setAsking(false);
        const QString list = path(QStringLiteral("broken.nvkfl"));
        // A folder with the list's name makes the path exist but not as a regular file.
        if (kind == QLatin1String("directory"))
            QVERIFY(QDir().mkdir(list));
        const QString next = makeFile(QStringLiteral("next.txt"));

        DialogAnswerer answerer;
        answerer.messageBox(QMessageBox::Critical, title, Messages::couldNotOpen(list), QMessageBox::Ok);
        window->open(QStringList{list, next});
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(openPaths(), QStringList{next});
        // A list that could not be read is not added to recent files.
        QVERIFY(!recentPathsOf(*window).contains(list));
    }

    void listsNamingEachOtherEnd_data()
    {
        QTest::addColumn<bool>("throughOtherSpellings");
        QTest::newRow("same paths") << false;
        // The second row names the same lists through a path relative to their folder and through
        // a symbolic link, which must still be recognised as the same files.
        QTest::newRow("relative path and symbolic link") << true;
    }

    void listsNamingEachOtherEnd()
    {
        QFETCH(bool, throughOtherSpellings);
        setAsking(false);
        actionOf(*window, "optSwitchToAlreadyOpen")->setChecked(false); // a list read twice would show twice
        const QString a = makeFile(QStringLiteral("a.txt"));
        const QString b = makeFile(QStringLiteral("b.txt"));
        const QString first = path(QStringLiteral("first.nvkfl"));
        const QString second = path(QStringLiteral("second.nvkfl"));
        QString firstAgain = first;
        QString secondAgain = second;
        if (throughOtherSpellings) {
            firstAgain = QStringLiteral("./first.nvkfl"); // from the lists' own folder
            secondAgain = path(QStringLiteral("link.nvkfl"));
            // The link makes secondAgain a different path that leads to the same file as second.
            QVERIFY(QFile::link(second, secondAgain));
        }
        // first names itself and second; second names first.
        makeFile(QStringLiteral("first.nvkfl"), (firstAgain + '\n' + a + '\n' + secondAgain + '\n').toUtf8());
        makeFile(QStringLiteral("second.nvkfl"), (b + '\n' + firstAgain + '\n').toUtf8());

        DialogAnswerer answerer;
        window->open(QStringList{first});
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        // Trace: first skips itself, opens a, then reads second, which opens b and skips first
        // because it is still being read. Result: a, b.
        QCOMPARE(openPaths(), (QStringList{a, b}));

        // Once the request is over, the same lists open again.
        window->open(QStringList{second});
        // Opening second reads it again and, through it, first, adding b then a; this shows the
        // record of lists being read is cleared when a request ends.
        QCOMPARE(openPaths(), (QStringList{a, b, b, a}));
    }

    // A relative path in a list is taken from the list's own folder, wherever the program runs.
    void relativePathsFollowTheList()
    {
        setAsking(false);
        makeFile(QStringLiteral("lists/doc.txt"), "beside the list\n");
        makeFile(QStringLiteral("other/doc.txt"), "in another folder\n");
        // A doc.txt in the working folder makes the test fail if a relative line were taken from
        // there instead of from the list.
        makeFile(QStringLiteral("work/doc.txt"), "in the working directory\n");
        // The second line mixes ./, .. and a doubled slash; the expected path below is the cleaned
        // form.
        const QString list = makeFile(QStringLiteral("lists/list.nvkfl"), "doc.txt\n./../other//doc.txt\n");

        const TestEnv::CurrentFolder work(path(QStringLiteral("work")));
        window->open(QStringList{list});
        QCOMPARE(openPaths(),
                 (QStringList{path(QStringLiteral("lists/doc.txt")), path(QStringLiteral("other/doc.txt"))}));
        // The text check proves tab 0 holds the file beside the list, not the one in work.
        QCOMPARE(window->editorAt(0)->toPlainText(), QStringLiteral("beside the list\n"));
    }

    // Documents named relative to the start folder are saved in a list as absolute paths, which
    // open the same files from any other folder.
    void savedListsHoldAbsolutePaths()
    {
        const QString a = makeFile(QStringLiteral("start/a.txt"));
        const QString b = makeFile(QStringLiteral("start/b.nvk"), "<p>b</p>");
        const QString list = path(QStringLiteral("list.nvkfl"));
        {
            const TestEnv::CurrentFolder start(path(QStringLiteral("start")));
            // ./sub/../b.nvk resolves to start/b.nvk even though sub does not exist.
            window->open(QStringList{QStringLiteral("a.txt"), QStringLiteral("./sub/../b.nvk")});
            DialogAnswerer answerer;
            answerer.fileDialog(Messages::saveListTitle, list);
            window->saveList();
            QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        }
        // Both lines are absolute, cleaned paths under start.
        QCOMPARE(TestEnv::readFile(list), (a + QLatin1Char('\n') + b + QLatin1Char('\n')).toUtf8());

        setAsking(false);
        // The working folder becomes the lists' folder, so the relative name list.nvkfl opened
        // below reaches the saved list while the start folder is no longer current.
        const TestEnv::CurrentFolder elsewhere(dir->path());
        // A second window, separate from the fixture's, has its own option, so asking is turned
        // off on it directly and the settings file is removed again.
        NVKMainWin again;
        actionOf(again, "optAskFileListOpening")->setChecked(false);
        QFile::remove(settingsPath());
        DialogAnswerer answerer; // no question about missing files
        again.open(QStringList{QStringLiteral("list.nvkfl")});
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        // Two tabs, a then b, show that both absolute lines opened their files from the new
        // working folder.
        QCOMPARE(tabsOf(again).count(), 2);
        QCOMPARE(again.editorAt(0)->file->fileName(), a);
        QCOMPARE(again.editorAt(1)->file->fileName(), b);
    }

private:
    QString path(const QString& name) const { return dir->filePath(name); }

    // A write failure only logs a warning; the path is still returned, so the test's later
    // comparisons report the problem.
    QString makeFile(const QString& name, const QByteArray& content = "text\n")
    {
        const QString file = path(name);
        if (!TestEnv::writeFile(file, content))
            qWarning("could not write %s", qPrintable(file));
        return file;
    }

    // The paths of the documents in the tabs, in tab order; "" for a document without a file.
    QStringList openPaths() const
    {
        QStringList paths;
        for (int i = 0; i < tabsOf(*window).count(); ++i) {
            const Editor* editor = window->editorAt(i);
            // A null editor gives an empty string just as a document without a file does, so the
            // list keeps one entry per tab.
            paths << (editor && editor->file ? editor->file->fileName() : QString());
        }
        return paths;
    }

    void setAsking(bool ask)
    {
        actionOf(*window, "optAskFileListOpening")->setChecked(ask);
        // Removing the settings file lets questionAnswers tell from its mere existence whether an
        // answer wrote the settings.
        QFile::remove(settingsPath());
    }
};

// QTEST_MAIN supplies main(), which creates the application and runs the private slots; the moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFileLists)
#include "tst_filelists.moc"
