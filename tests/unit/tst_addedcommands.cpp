/*
 * Tests the menu entries for PDF export, printing, print preview, go to line and Ctrl+Y redo. Each
 * test gets a fresh main window, which the fixture starts in init and stops in cleanup. Any dialog
 * a command opens is handled by a DialogAnswerer, whose expected answers are set up before the
 * action fires. After each command the test checks that every expected answer was used and prints
 * the answerer's report if one was not. The PDF checks read the exported file back as text with
 * the external pdftotext tool and are skipped when that tool cannot be found.
 */
#include "dialoganswerer.h"
#include "dialogs/gotolinedialog.h"
#include "editor/editor.h"
#include "mainwindow/mainwindow.h"
#include "mainwindowfixture.h"
#include "testenv.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace WindowParts;

using TestEnv::readFile;
using TestEnv::writeFile;

// The commands added around the described menus: where they sit, their keys, and what they do
// from the window: export as PDF, print, print preview, go to line, Ctrl+Y.
class TestAddedCommands : public QObject, private MainWindowFixture {
    Q_OBJECT

private:
    // Turns a menu into its entry texts in order, with "-" for each separator, so a whole menu
    // layout can be compared as one string list; mnemonic "&" and escaped "&&" stay as written.
    static QStringList entries(QMenu* menu)
    {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }
    // Runs pdftotext with "-" as its output so the extracted text arrives on standard output,
    // waits up to 60 seconds, and returns whatever was printed; a failed or slow run gives short
    // or empty text, which then fails the caller's contains() check.
    static QString pdfText(const QString& pdf)
    {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

private slots:
    void initTestCase() { TestEnv::initTestCase(); }
    // A new window per test, so menus, shortcuts and options are seen in their starting state.
    void init() { start(); }
    void cleanup() { stop(); }

    // New entries come after the described ones; their keys take none of the described keys.
    void menusKeepTheirEntriesFirst()
    {
        DialogAnswerer answerer;
        auto* file = window->menuBar()->findChild<QMenu*>(QStringLiteral("fileMenu"));
        auto* tools = window->menuBar()->findChild<QMenu*>(QStringLiteral("toolsMenu"));
        // mid(13) skips the first 13 entries of the File menu, separators included, so the list
        // starts at Quit; an entry added earlier in the menu shifts this and breaks the
        // comparison.
        QCOMPARE(entries(file).mid(13), (QStringList{"Quit", "-", "Reopen with &encoding", "Save &with encoding", "-",
                                                     "Export as PDF...", "Print preview...", "Print..."}));
        // The Tools menu is compared from "Search && replace" onward, so entries above it can
        // change without touching this check.
        const QStringList added = entries(tools).mid(entries(tools).indexOf(QStringLiteral("Search && replace")));
        QCOMPARE(added, (QStringList{"Search && replace", "Go to line", "-", "Check spelling as you type",
                                     "Spelling language", QString::fromUtf8("Check spelling\u2026")}));
        QCOMPARE(actionOf(*window, "actionPrint")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
        QCOMPARE(actionOf(*window, "actionGoToLine")->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));

        // Entries that only show the text's own keys (the Edit menu's) take none.
        QList<QKeySequence> others;
        // Collects the keys of every other action that can fire anywhere in the window;
        // WidgetShortcut actions fire only while their own widget has focus, so they are left out.
        for (QAction* action : window->findChildren<QAction*>())
            if (action != actionOf(*window, "actionPrint") && action != actionOf(*window, "actionGoToLine") &&
                action->shortcutContext() != Qt::WidgetShortcut)
                others << action->shortcuts();
        QVERIFY(!others.contains(QKeySequence(QStringLiteral("Ctrl+P"))));
        QVERIFY(!others.contains(QKeySequence(QStringLiteral("Ctrl+G"))));
        // Ctrl+Y must reach the editor as redo, so no window-wide action may claim it.
        QVERIFY(!others.contains(QKeySequence(QStringLiteral("Ctrl+Y"))));
    }

    // The proposed name is the document's with ".pdf"; a name typed without it gets it.
    void exportsTheCurrentDocument()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils (pdftotext) is not installed");
        const QString document = dir->filePath(QStringLiteral("report.nvk"));
        // The document is rich text with a bold word and an ordered list, so the PDF shows whether
        // formatting and list numbers survive the export.
        QVERIFY(writeFile(document, "<p><b>Quarterly</b> report</p><ol><li>opening item</li></ol>"));
        DialogAnswerer answerer;
        window->open(QStringList{document});
        // Kept to prove below that exporting leaves the file's bytes as they were.
        const QByteArray before = readFile(document);

        QString proposed;
        // The answer types "exported" with no extension; the callback records the name the dialog
        // proposed before that answer replaces it.
        answerer.fileDialog(QStringLiteral("Export as PDF"), dir->filePath(QStringLiteral("exported")),
                            [&](QFileDialog* dialog) { proposed = dialog->selectedFiles().value(0); });
        actionOf(*window, "actionExportPdf")->trigger();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        // The proposal is the document's folder and base name with ".pdf", e.g. report.nvk becomes
        // report.pdf.
        QCOMPARE(proposed, dir->filePath(QStringLiteral("report.pdf")));
        // Reading exported.pdf checks that ".pdf" was added to the typed name "exported".
        const QString text = pdfText(dir->filePath(QStringLiteral("exported.pdf")));
        QVERIFY2(text.contains(QStringLiteral("Quarterly report")), qPrintable(text));
        // The list item has to come out with its number, "1.", and not as bare text.
        QVERIFY(text.contains(QStringLiteral("1. opening item")));
        // Exporting changes neither the document nor its file.
        QCOMPARE(readFile(document), before);
        QVERIFY(!window->currentTabEditor()->modified);
    }

    // Ligatures are drawn, but the text stays searchable and copyable as typed.
    void exportedTextKeepsLigatureLetters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // Each word holds a letter pair often drawn as one ligature glyph (ffi, fl, ff, ffl, fj);
        // the rich row also mixes in italic and a serif family, so the check covers more than one
        // font.
        QTest::newRow("plain") << "words.txt" << QByteArray("office flow offer affluent fjord\n");
        QTest::newRow("rich") << "words.nvk"
                              << QByteArray("<p><i>office</i> flow <span style=\"font-family:serif\">offer</span> "
                                            "affluent fjord</p>");
    }
    void exportedTextKeepsLigatureLetters()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils (pdftotext) is not installed");
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        const QString document = dir->filePath(name);
        QVERIFY(writeFile(document, content));
        DialogAnswerer answerer;
        window->open(QStringList{document});
        answerer.fileDialog(QStringLiteral("Export as PDF"), dir->filePath(QStringLiteral("words.pdf")));
        actionOf(*window, "actionExportPdf")->trigger();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        const QString text = pdfText(dir->filePath(QStringLiteral("words.pdf")));
        // Every word must come back whole from the PDF; if a ligature glyph lost its letters, the
        // extracted word would be broken and the check would fail.
        for (const char* word : {"office", "flow", "offer", "affluent", "fjord"})
            QVERIFY2(text.contains(QLatin1String(word)), qPrintable(QLatin1String(word) + QLatin1String(": ") + text));
    }

    void failedExportIsReported()
    {
        DialogAnswerer answerer;
        // The folder in the answered path does not exist, so the write fails and an error box must
        // follow.
        answerer.fileDialog(QStringLiteral("Export as PDF"), dir->filePath(QStringLiteral("no/such/folder/a.pdf")))
            .custom("the export error box", [](QWidget* widget) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                // Returning a description marks the widget as not the expected one, and report()
                // then shows it; an empty string counts as answered.
                if (!box || box->windowTitle() != QStringLiteral("Error") ||
                    !box->text().startsWith(QStringLiteral("The PDF could not be written:")))
                    return describeDialog(widget);
                box->accept();
                return QString();
            });
        actionOf(*window, "actionExportPdf")->trigger();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
    }

    void printAndPreviewOpenQtsDialogs()
    {
        DialogAnswerer answerer;
        // The window is shown and exposed first, so the key sequence below goes through real
        // shortcut handling.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        answerer.custom("the print dialog", [](QWidget* widget) {
            auto* dialog = qobject_cast<QPrintDialog*>(widget);
            if (!dialog)
                return describeDialog(widget);
            // Rejected so nothing is printed and the test does not wait on a printer.
            dialog->reject();
            return QString();
        });
        // Ctrl+P is sent to the editor, so the window's print action has to fire even while the
        // text has focus.
        QTest::keySequence(window->currentTabEditor(), QKeySequence(QStringLiteral("Ctrl+P")));
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        answerer.custom("the print preview", [](QWidget* widget) {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(widget);
            if (!dialog)
                return describeDialog(widget);
            dialog->reject();
            return QString();
        });
        actionOf(*window, "actionPrintPreview")->trigger();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
    }

    void goToLineFromTheKeyboard()
    {
        DialogAnswerer answerer;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        Editor* editor = window->currentTabEditor();
        editor->setPlainText(QStringLiteral("one\ntwo\nthree\nfour"));
        answerer.custom("the go-to-line dialog", [](QWidget* widget) {
            auto* dialog = qobject_cast<GoToLineDialog*>(widget);
            if (!dialog || dialog->windowTitle() != QStringLiteral("Go to line"))
                return describeDialog(widget);
            dialog->lineEdit->setText(QStringLiteral("3:2"));
            dialog->accept();
            return QString();
        });
        QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+G")));
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(editor->textCursor().blockNumber(), 2);
        QCOMPARE(editor->textCursor().positionInBlock(), 1);
    }

    // Ctrl+Y and Ctrl+Shift+Z both redo, and the tab's unsaved mark follows.
    void ctrlYRedoes()
    {
        DialogAnswerer answerer;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        Editor* editor = window->currentTabEditor();
        // The three typed letters form one undo step, so a single Ctrl+Z empties the text.
        QTest::keyClicks(editor, "abc");
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor->toPlainText(), QString());
        QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor->toPlainText(), QStringLiteral("abc"));
        QVERIFY(editor->modified);
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        // After one more undo, Ctrl+Shift+Z must redo in the same way as Ctrl+Y did.
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(editor->toPlainText(), QStringLiteral("abc"));
        // Clears the unsaved state so that closing the window in cleanup finds no unsaved change.
        editor->document()->setModified(false);
    }
};

QTEST_MAIN(TestAddedCommands)
#include "tst_addedcommands.moc"
