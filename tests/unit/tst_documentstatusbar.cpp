/*
 * Drives a main window built by MainWindowFixture and reads the labels of its DocumentStatusBar.
 * One test opens files and compares the stored format and the kind; another places a cursor or
 * selection and compares the line, column and count shown. A third switches tabs, types and closes
 * every tab, expecting the labels to follow and then to empty. The last hides the bar from its
 * action and expects the choice to hold after restart(). start() and stop() give each test its own
 * window, and settle() runs pending events before a label is read.
 */
#include "dialoganswerer.h"
#include "editor/editor.h"
#include "mainwindow/mainwindow.h"
#include "mainwindowfixture.h"
#include "messages.h"
#include "testenv.h"
#include "mainwindow/documentstatusbar.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace WindowParts;

using TestEnv::writeFile;

// The status bar as the user reads it: where the cursor stands, what is selected, how the file
// stores its text, following the current tab, and hidden or shown from the Display menu.
class TestDocumentStatusBar : public QObject, private MainWindowFixture {
    Q_OBJECT

private:
    // Writes the content into the fixture's temporary directory and returns the full path for
    // window->open().
    QString file(const QString& name, const QByteArray& content)
    {
        const QString path = dir->filePath(name);
        writeFile(path, content);
        return path;
    }
    // Finds the bar among the window's children; null when there is none, which storedFormat
    // checks before reading labels.
    static DocumentStatusBar* statusOf(NVKMainWin& shown) { return shown.findChild<DocumentStatusBar*>(); }
    // The bar updates once the events of a keystroke are handled.
    static void settle() { QCoreApplication::processEvents(); }

private slots:
    void initTestCase() { TestEnv::initTestCase(); }
    // Each test gets its own window here and loses it in cleanup().
    void init() { start(); }
    void cleanup() { stop(); }

    void storedFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("kind");
        QTest::newRow("UTF-8, LF") << "a.txt" << QByteArray("caf\xC3\xA9\nx\n") << "UTF-8 · LF"
                                   << "Plain text";
        QTest::newRow("Latin-1, CRLF") << "b.txt" << QByteArray("caf\xE9\r\nx\r\n") << "Latin-1 · CRLF"
                                       << "Plain text";
        QTest::newRow("UTF-8 with BOM, CR") << "c.txt" << QByteArray("\xEF\xBB\xBFone\rtwo\r") << "UTF-8 with BOM · CR"
                                            << "Plain text";
        // The length is given because the bytes hold zeros, which would end a plain C string
        // early.
        QTest::newRow("UTF-16 LE") << "d.txt" << QByteArray("\xFF\xFEh\0i\0\n\0", 8) << "UTF-16 LE · LF"
                                   << "Plain text";
        // Two CRLF ends and one LF: the label names the mixture and the most frequent kind.
        QTest::newRow("mixed line ends") << "e.txt" << QByteArray("1\r\n2\r\n3\n")
                                         << "UTF-8 · mixed line ends, mostly CRLF"
                                         << "Plain text";
        // For a rich file the format label shows the encoding alone, with no line-end part.
        QTest::newRow("rich text") << "f.nvk" << QByteArray("<p>rich</p>") << "UTF-8"
                                   << "Rich text";
    }
    void storedFormat()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, format);
        QFETCH(QString, kind);
        // open() takes a list of paths; the bar is expected to describe the file just opened.
        window->open(QStringList{file(name, bytes)});
        DocumentStatusBar* status = statusOf(*window);
        QVERIFY(status);
        QCOMPARE(status->format->text(), format);
        QCOMPARE(status->kind->text(), kind);
    }

    void cursorAndSelection_data()
    {
        QTest::addColumn<QString>("text");
        // anchor and position are character offsets in the document; where is the position label,
        // selected the selection label, empty when nothing is selected.
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("selected");
        QTest::newRow("start") << "abc" << 0 << 0 << "Line 1, column 1"
                               << "";
        QTest::newRow("second line after a tab") << "ab\n\tcd" << 5 << 5 << "Line 2, column 3"
                                                 << "";
        // "é" written as e + combining accent is one character on screen, as is the emoji.
        QTest::newRow("combining accent and emoji") << "x\ncafe\u0301 \U0001F600!" << 2 << 11 << "Line 2, column 8"
                                                    << "Selected characters: 7";
        QTest::newRow("selection across lines") << "one\ntwo" << 1 << 6 << "Line 2, column 3"
                                                << "Selected characters: 5";
    }
    void cursorAndSelection()
    {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QString, where);
        QFETCH(QString, selected);
        Editor* editor = window->currentTabEditor();
        QVERIFY(editor);
        editor->setPlainText(text);
        QTextCursor cursor(editor->document());
        // The anchor is placed first and the position moved with KeepAnchor, so an anchor above
        // the position would give a backward selection.
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        settle();
        QCOMPARE(statusOf(*window)->position->text(), where);
        QCOMPARE(statusOf(*window)->selection->text(), selected);
    }

    void followsTheCurrentTabAndTyping()
    {
        // Latin-1 with CRLF, so its format label differs from what the rich tab would show.
        const QString latin = file("latin.txt", "caf\xE9\r\n");
        window->open(QStringList{latin, file("rich.html", "<p>r</p>")});
        DocumentStatusBar* status = statusOf(*window);
        // The bar is expected to describe the rich file, opened last, until the tab changes.
        QCOMPARE(status->kind->text(), QStringLiteral("Rich text"));
        int latinTab = 0;
        // Tab order is not assumed: the loop finds the tab whose editor holds the Latin-1 file,
        // and an index equal to the count means it was not found.
        while (latinTab < tabsOf(*window).count() && window->editorAt(latinTab)->file->fileName() != latin)
            ++latinTab;
        QVERIFY(latinTab < tabsOf(*window).count());
        tabsOf(*window).setCurrentIndex(latinTab);
        settle();
        QCOMPARE(status->format->text(), QStringLiteral("Latin-1 · CRLF"));
        Editor* editor = window->currentTabEditor();
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, QStringLiteral("xy"));
        settle();
        QCOMPARE(status->position->text(), QStringLiteral("Line 2, column 3"));
        // Closing every tab leaves nothing to describe.
        DialogAnswerer answerer;
        // The typing left the Latin-1 tab unsaved, so closing it brings this warning, answered No.
        answerer.messageBox(QMessageBox::Warning, Messages::unsavedModificationsTitle, Messages::unsavedModifications,
                            QMessageBox::No, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Closing index 0 each time works through the tabs as the rest move down, until none is
        // left.
        while (tabsOf(*window).count() > 0)
            window->closeTab(0);
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        settle();
        QCOMPARE(status->position->text(), QString());
        QCOMPARE(status->format->text(), QString());
    }

    void hiddenFromTheDisplayMenuAndRemembered()
    {
        // isVisible() only holds once the window is shown; the bar starts visible and its action
        // checked.
        window->show();
        QVERIFY(statusOf(*window)->isVisible());
        QVERIFY(actionOf(*window, "actionShowStatusBar")->isChecked());
        actionOf(*window, "actionShowStatusBar")->trigger();
        QVERIFY(!statusOf(*window)->isVisible());
        // restart() and the checks after it expect the hidden state to carry over to the next
        // window.
        restart();
        window->show();
        QVERIFY(!actionOf(*window, "actionShowStatusBar")->isChecked());
        QVERIFY(!statusOf(*window)->isVisible());
        window->close();
    }
};

QTEST_MAIN(TestDocumentStatusBar)
#include "tst_documentstatusbar.moc"
