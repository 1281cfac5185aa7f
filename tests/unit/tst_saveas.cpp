/*
 * Unit tests for the editor's Save As path, driven through real dialogs that a DialogAnswerer
 * fills in as they appear. Each test registers the dialogs it expects (a file dialog, a message
 * box or a custom check) before triggering the save, then checks with allAnswered that each one
 * was met. Some tests drive an Editor alone, others a whole NVKMainWin through its actions, and
 * all of them write only inside a fresh temporary directory. The static
 * Editor::saveAsRichTextByDefault pointer is shared state that init and cleanup reset, so a test
 * that points it at a local action cannot leak it into the next.
 */
#include "filesizelimit.h"
#include "widgets/savedialog.h"
#include "editor/editor.h"
#include "document/richcontent.h"
#include "mainwindow/mainwindow.h"

#include "dialoganswerer.h"
#include "mainwindowfixture.h"
#include "messages.h"
#include "testenv.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextTable>

#include <memory>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace WindowParts;

using TestEnv::readFile;
using TestEnv::writeFile;

namespace {

// Expected text of the question asked before formatted content is saved under a plain-text name;
// it is compared in full against the box, so any change of wording in the editor must be mirrored
// here.
const QString formatWarningText =
    QStringLiteral("If you switch to *.txt format, you will lose all text formatting. Confirm?");

// Chooses a filter in the dialog's type box as a user does, so that the dialog hears of it.
QString chooseFilter(QFileDialog* dialog, const QString& filter)
{
    // The combo is looked up by object name among the dialog's children; each failure comes back
    // as text for QVERIFY2 to print, and an empty string means the filter is chosen.
    auto* box = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (!box)
        return QStringLiteral("no file type box");
    const int at = box->findText(filter);
    if (at < 0)
        return QStringLiteral("no filter \"%1\"").arg(filter);
    // Already current: a key press would only move away from it, so nothing is done.
    if (at == box->currentIndex())
        return QString();
    // An index set by code alone is not a user choice, so the box is first put on a neighbour and
    // a key press steps onto the target, for example target 2: set to 1, Down reaches 2; target 0:
    // set to 1, Up reaches 0.
    box->setCurrentIndex(at > 0 ? at - 1 : 1);
    QTest::keyClick(box, at > 0 ? Qt::Key_Down : Qt::Key_Up);
    return box->currentIndex() == at ? QString() : QStringLiteral("filter not chosen");
}

// Bold text where the cursor is: formatting that plain text cannot keep.
void typeBold(Editor& editor, const QString& text)
{
    // The weight applies to the characters typed next and is put back afterwards, so only this
    // text is bold and later typing stays plain.
    editor.setFontWeight(QFont::Bold);
    QTest::keyClicks(&editor, text);
    editor.setFontWeight(QFont::Normal);
}

} // namespace

// "Save as...": the dialog's filters and the extension they give a bare name, the question before
// formatting is dropped, and a failed save that leaves the document where it was.
class TestSaveAs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::initTestCase(); }
    void init()
    {
        TestEnv::cleanProgramDir();
        // Each test gets a new temporary directory; replacing the pointer destroys the previous
        // QTemporaryDir, which by default removes it with its contents.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        // Cleared before each test because filterGivesABareNameItsExtension points it at a QAction
        // on its own stack; a pointer left from an earlier test would dangle.
        Editor::saveAsRichTextByDefault = nullptr;
    }
    void cleanup()
    {
        // Cleared again after each test, including when a failed check returned early, so nothing
        // outlives the local action it pointed at.
        Editor::saveAsRichTextByDefault = nullptr;
        TestEnv::verifyNoStrayWindows();
    }

    void defaultSuffixOfFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("one pattern") << "Raw text (*.txt)"
                                     << "txt";
        QTest::newRow("first of two") << "HTML rich text (*.htm *.html)"
                                      << "htm";
        // Patterns that match any name, "*" and "*.*", give no suffix, so a bare name stays bare.
        QTest::newRow("any name") << "Other file (*)"
                                  << "";
        QTest::newRow("any name with a dot") << "Other file (*.*)"
                                             << "";
        QTest::newRow("translated name") << "Texte NVK (*.nvk)"
                                         << "nvk";
    }
    void defaultSuffixOfFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, suffix);
        // The suffix comes from the first pattern of the filter, so "(*.htm *.html)" gives "htm";
        // the display name plays no part, as the translated row shows.
        QCOMPARE(NVKGlobal::defaultSuffixOf(filter), suffix);
    }

    void filterGivesABareNameItsExtension_data()
    {
        QTest::addColumn<bool>("richByDefault");
        QTest::addColumn<QString>("filter"); // chosen by the user; empty keeps the first one
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<bool>("rich");
        QTest::newRow("raw text first") << false << ""
                                        << "notes"
                                        << "notes.txt" << false;
        QTest::newRow("rich text first") << true << ""
                                         << "notes"
                                         << "notes.nvk" << true;
        QTest::newRow("NVK chosen") << false << "NVK rich text (*.nvk)"
                                    << "notes"
                                    << "notes.nvk" << true;
        QTest::newRow("HTML chosen") << false << "HTML rich text (*.htm *.html)"
                                     << "page"
                                     << "page.htm" << true;
        QTest::newRow("other file keeps the bare name") << true << "Other file (*)"
                                                        << "notes"
                                                        << "notes" << false;
        QTest::newRow("a typed extension wins") << false << "NVK rich text (*.nvk)"
                                                << "notes.md"
                                                << "notes.md" << false;
    }
    void filterGivesABareNameItsExtension()
    {
        QFETCH(bool, richByDefault);
        QFETCH(QString, filter);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QFETCH(bool, rich);
        QAction option;
        option.setCheckable(true);
        option.setChecked(richByDefault);
        // The editor reads the order of its filters from this checkable action: checked puts NVK
        // first and selected, unchecked puts raw text first.
        Editor::saveAsRichTextByDefault = &option;
        Editor editor(nullptr, QFont(QStringLiteral("DejaVu Sans"), 11), 40);
        QTest::keyClicks(&editor, QStringLiteral("text"));

        const QString raw = QStringLiteral("Raw text (*.txt)");
        const QString nvk = QStringLiteral("NVK rich text (*.nvk)");
        // The two own formats swap places with the option, while HTML and Other file follow in
        // that order either way.
        const QStringList expectedFilters{richByDefault ? nvk : raw, richByDefault ? raw : nvk,
                                          QStringLiteral("HTML rich text (*.htm *.html)"),
                                          QStringLiteral("Other file (*)")};
        QStringList offered;
        QString selected;
        QString chosen;
        QWidget* parent = nullptr;
        DialogAnswerer answerer;
        // The answer runs while the dialog is open: it records what was offered and, when a filter
        // is given, picks it before the typed name is taken.
        answerer.fileDialog(Messages::saveFileTitle, dir->filePath(typed), [&](QFileDialog* dialog) {
            offered = dialog->nameFilters();
            selected = dialog->selectedNameFilter();
            parent = dialog->parentWidget();
            if (!filter.isEmpty())
                chosen = chooseFilter(dialog, filter);
        });
        QVERIFY(editor.saveAs());
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QVERIFY2(chosen.isEmpty(), qPrintable(chosen));
        QCOMPARE(offered, expectedFilters);
        QCOMPARE(selected, expectedFilters.first());
        // The dialog must be a child of the editor that asked for it.
        QCOMPARE(parent, static_cast<QWidget*>(&editor));

        const QString path = dir->filePath(saved);
        QCOMPARE(editor.file->fileName(), path);
        // Rich formats are written as HTML, so the DOCTYPE opening tells which format the file
        // got; in "a typed extension wins" NVK is chosen yet notes.md is plain, so a typed
        // extension decides the format as well as the name.
        QCOMPARE(readFile(path).startsWith("<!DOCTYPE HTML"), rich);
        // Exactly one file in the folder, the saved name, with no second copy under the filter's
        // extension.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{saved});
    }

    void carriesFormatting_data()
    {
        QTest::addColumn<QString>("html"); // empty: typed text
        QTest::addColumn<bool>("formatted");
        QTest::newRow("typed text") << "" << false;
        QTest::newRow("plain paragraphs") << "<p>one</p><p>two</p>" << false;
        QTest::newRow("bold") << "<p>a <b>bold</b> word</p>" << true;
        // A weight of 400 is the normal weight, so this span looks like plain text and must not
        // count as formatting; the transparent background below is the same case.
        QTest::newRow("bold undone") << "<p>a <span style=\"font-weight:400\">plain</span> word</p>" << false;
        QTest::newRow("italic") << "<p><i>italic</i></p>" << true;
        QTest::newRow("underline") << "<p><u>under</u></p>" << true;
        QTest::newRow("strike") << "<p><s>struck</s></p>" << true;
        QTest::newRow("colour") << "<p><span style=\"color:#ff0000\">red</span></p>" << true;
        QTest::newRow("background") << "<p><span style=\"background-color:#ffff00\">marked</span></p>" << true;
        QTest::newRow("transparent background")
            << "<p><span style=\"background-color:transparent\">x</span></p>" << false;
        QTest::newRow("other family") << "<p><span style=\"font-family:'Courier New'\">code</span></p>" << true;
        QTest::newRow("other size") << "<p><span style=\"font-size:30pt\">big</span></p>" << true;
        QTest::newRow("link") << "<p><a href=\"https://example.org\">link</a></p>" << true;
        QTest::newRow("list") << "<ul><li>item</li></ul>" << true;
        QTest::newRow("table") << "<table><tr><td>cell</td></tr></table>" << true;
        QTest::newRow("centred") << "<p align=\"center\">middle</p>" << true;
        QTest::newRow("heading") << "<h1>title</h1>" << true;
        QTest::newRow("rule") << "<p>a</p><hr /><p>b</p>" << true;
        QTest::newRow("image") << "<p><img src=\"missing.png\" /></p>" << true;
    }
    void carriesFormatting()
    {
        QFETCH(QString, html);
        QFETCH(bool, formatted);
        Editor editor(nullptr, QFont(QStringLiteral("DejaVu Sans"), 11), 40);
        if (html.isEmpty())
            QTest::keyClicks(&editor, QStringLiteral("typed in the default font"));
        else
            editor.setHtml(html);
        // Text typed in the editor's own font counts as unformatted while another family or size
        // does not, so the font passed to the constructor is what plain text is measured against.
        QCOMPARE(NVKGlobal::carriesFormatting(*editor.document()), formatted);
    }

    void formatWarningBeforeAPlainTextName_data()
    {
        QTest::addColumn<QString>("source"); // "typed", "bold" or the name of an opened file
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("answer"); // NoButton: no question
        QTest::newRow("plain text, no question") << "typed"
                                                 << "notes.txt" << int(QMessageBox::NoButton);
        QTest::newRow("bold, rich name, no question") << "bold"
                                                      << "notes.nvk" << int(QMessageBox::NoButton);
        QTest::newRow("bold, confirmed") << "bold"
                                         << "notes.txt" << int(QMessageBox::Yes);
        QTest::newRow("bold, cancelled") << "bold"
                                         << "notes.txt" << int(QMessageBox::Cancel);
        // With Other file chosen the bare name gets no extension, yet bold text still brings the
        // question, here cancelled.
        QTest::newRow("bold, bare name under Other file") << "bold"
                                                          << "notes" << int(QMessageBox::Cancel);
        // An opened HTML file brings the question when saved under .txt even though its only
        // content is plain.
        QTest::newRow("rich file without formatting") << "page.html"
                                                      << "page.txt" << int(QMessageBox::Cancel);
    }
    void formatWarningBeforeAPlainTextName()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(int, answer);
        Editor editor(nullptr, QFont(QStringLiteral("DejaVu Sans"), 11), 40);
        // A source with a dot is a file written and opened first; typing then goes to its end so
        // the opened content stays in front.
        if (source.contains(QLatin1Char('.'))) {
            QVERIFY(writeFile(dir->filePath(source), "<p>plain</p>"));
            QVERIFY(editor.open(dir->filePath(source)));
            editor.moveCursor(QTextCursor::End);
        }
        QTest::keyClicks(&editor, QStringLiteral("plain "));
        if (source == QLatin1String("bold"))
            typeBold(editor, QStringLiteral("bold"));
        // Taken before the save so a cancelled save can be shown to leave both untouched.
        const bool wasModified = editor.modified;
        QFile* before = editor.file;

        const QString path = dir->filePath(target);
        DialogAnswerer answerer;
        answerer.fileDialog(Messages::saveFileTitle, path, [&](QFileDialog* dialog) {
            // A target without a dot needs the Other file filter, since the first filter would add
            // an extension and change the path the test checks.
            if (!target.contains(QLatin1Char('.')))
                chooseFilter(dialog, QStringLiteral("Other file (*)"));
        });
        // Only rows that expect the question register a message box; NoButton rows register none,
        // so the save must go through with the file dialog alone.
        if (answer != QMessageBox::NoButton)
            answerer.messageBox(QMessageBox::Warning, QStringLiteral("Format warning"), formatWarningText,
                                QMessageBox::StandardButton(answer), QMessageBox::Yes | QMessageBox::Cancel);
        const bool saved = editor.saveAs();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        // Only Cancel stops the save: a Yes or no question at all both end in a file at exactly
        // the typed path.
        QCOMPARE(saved, answer != QMessageBox::Cancel);
        QCOMPARE(QFile::exists(path), saved);
        if (saved) {
            QCOMPARE(editor.file->fileName(), path);
            QVERIFY(!editor.modified);
            return;
        }
        // Cancelled: nothing written, nothing changed.
        QCOMPARE(editor.file, before);
        QCOMPARE(editor.modified, wasModified);
    }

    void failedSaveAsKeepsTheDocument_data()
    {
        QTest::addColumn<bool>("opened"); // a document with a file, or a "New document"
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("tooBig"); // writing stops at a file size limit
        QTest::newRow("opened, missing folder") << true << "missing/folder/other.txt" << false;
        QTest::newRow("opened, write fails") << true << "other.txt" << true;
        QTest::newRow("new, missing folder") << false << "missing/folder/other.txt" << false;
        QTest::newRow("new, write fails") << false << "other.txt" << true;
    }
    void failedSaveAsKeepsTheDocument()
    {
        QFETCH(bool, opened);
        QFETCH(QString, target);
        QFETCH(bool, tooBig);
        const QString path = dir->filePath(target);
        const QString original = dir->filePath(QStringLiteral("original.txt"));
        QVERIFY(writeFile(original, "original\n"));
        NVKMainWin window;
        if (opened)
            window.open(QStringList{original});
        Editor* editor = window.currentTabEditor();
        QVERIFY(editor);
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, QStringLiteral("more"));
        // Tab text, tooltip and window title are kept to show that a failed save renames nothing.
        const QString tabText = tabsOf(window).tabText(0);
        const QString toolTip = tabsOf(window).tabToolTip(0);
        const QString windowTitle = window.windowTitle();
        QFile* before = editor->file;

        DialogAnswerer answerer;
        answerer.fileDialog(Messages::saveFileTitle, path)
            .messageBox(QMessageBox::Critical, Messages::savingErrorTitle, Messages::savingError(path),
                        QMessageBox::Ok);
        {
            // The size limit lives only in this block, so it covers the Save As but not the later
            // Save that must succeed; with tooBig false the pointer is null and nothing is
            // limited.
            std::unique_ptr<FileSizeLimit> limit(tooBig ? new FileSizeLimit(2) : nullptr);
            actionOf(window, "actionSaveAs")->trigger();
        }
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(editor->file, before);
        if (before)
            QCOMPARE(before->fileName(), original);
        QVERIFY(editor->modified);
        QCOMPARE(tabsOf(window).tabText(0), tabText);
        QCOMPARE(tabsOf(window).tabToolTip(0), toolTip);
        QCOMPARE(window.windowTitle(), windowTitle);
        // Show in Explorer stays enabled only for a document that already had a file; the failed
        // save must not enable it for a new one.
        QCOMPARE(actionOf(window, "actionShowInExplorer")->isEnabled(), opened);
        QVERIFY(!QFile::exists(path));

        // The next Ctrl+S goes where the document was, and autosave finds nothing to write to.
        if (opened) {
            actionOf(window, "actionSave")->trigger();
            // The cursor was moved to the end before typing, so "more" follows the original line,
            // and the save goes to the first file rather than the failed target.
            QCOMPARE(readFile(original), QByteArray("original\nmore"));
            QVERIFY(!editor->modified);
        } else {
            editor->autosave();
            // A new document whose Save As failed still has no file, so autosave must not create
            // one.
            QVERIFY(!editor->file);
        }
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
    }

    // A name that leads to a FIFO or a device: the box says why below its usual text, the node
    // stays what it was, and the document keeps its name and its unsaved text.
    void saveAsOntoANodeSaysWhy_data()
    {
        QTest::addColumn<bool>("device"); // a character device, or a FIFO
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("FIFO") << false << false;
        QTest::newRow("link to a FIFO") << false << true;
        QTest::newRow("link to a device") << true << true;
    }
    void saveAsOntoANodeSaysWhy()
    {
        QFETCH(bool, device);
        QFETCH(bool, throughLink);
        // Making a character device needs root, so that row is skipped for other users while the
        // FIFO rows still run.
        if (device && ::geteuid() != 0)
            QSKIP("needs root to make a device");
        // Named with the extension the dialog would otherwise add.
        const QString node = dir->filePath(QStringLiteral("node.txt"));
        const QByteArray nodeName = QFile::encodeName(node);
        if (device)
            QCOMPARE(::mknod(nodeName.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
        else
            QCOMPARE(::mkfifo(nodeName.constData(), 0666), 0);
        // Through a link the dialog is given the link's path, while stat below uses the node's own
        // name.
        const QString path = throughLink ? dir->filePath(QStringLiteral("link.txt")) : node;
        if (throughLink)
            QVERIFY(QFile::link(node, path));
        // The node's inode, mode and device number are recorded so the save can be shown not to
        // have removed, replaced or changed it.
        struct stat before {};
        QCOMPARE(::stat(nodeName.constData(), &before), 0);
        NVKMainWin window;
        Editor* editor = window.currentTabEditor();
        QTest::keyClicks(editor, QStringLiteral("draft"));

        const QString why = device
                                ? QStringLiteral("This is a device, not a file: nothing was written to it.")
                                : QStringLiteral("This is a named pipe (FIFO), not a file: nothing was written to it.");
        DialogAnswerer answerer;
        answerer.fileDialog(Messages::saveFileTitle, path)
            .custom(QStringLiteral("saving error with its reason"), [&](QWidget* widget) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (!box || box->windowTitle() != Messages::savingErrorTitle ||
                    box->text() != Messages::savingError(path))
                    return QStringLiteral("not the saving error box for ") + path;
                if (box->informativeText() != why)
                    return QStringLiteral("reason: ") + box->informativeText();
                box->button(QMessageBox::Ok)->click();
                return QString();
            });
        actionOf(window, "actionSaveAs")->trigger();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QVERIFY(editor->modified);
        QCOMPARE(editor->toPlainText(), QStringLiteral("draft"));
        struct stat after {};
        QCOMPARE(::stat(nodeName.constData(), &after), 0);
        // The same inode, mode and device number mean the node is still the same FIFO or device
        // and not a regular file put in its place.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_rdev, before.st_rdev);
    }

    void showInExplorerFollowsTheFirstSave()
    {
        NVKMainWin window;
        QVERIFY(!actionOf(window, "actionShowInExplorer")->isEnabled());
        QTest::keyClicks(window.currentTabEditor(), QStringLiteral("draft"));
        const QString path = dir->filePath(QStringLiteral("draft.txt"));
        DialogAnswerer answerer;
        answerer.fileDialog(Messages::saveFileTitle, path);
        actionOf(window, "actionSave")->trigger(); // no file yet: asks for one
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(readFile(path), QByteArray("draft"));
        // Show in Explorer turns on once the first save has given the document a file, and the tab
        // takes that file's name.
        QVERIFY(actionOf(window, "actionShowInExplorer")->isEnabled());
        QCOMPARE(tabsOf(window).tabText(0), QStringLiteral("draft.txt"));
    }

private:
    // Owned through a pointer so init can replace it with a new directory for each test.
    std::unique_ptr<QTemporaryDir> dir;
};

// QTEST_MAIN builds the application object the widgets need and runs the private slots; the moc
// include supplies the Q_OBJECT code for a class declared in this .cpp file.
QTEST_MAIN(TestSaveAs)
#include "tst_saveas.moc"
