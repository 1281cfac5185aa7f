/*
 * Tests Editor on its own, without a main window: construction, the unsaved mark and the title
 * signal, saving and reopening plain and rich files, keeping the bytes of plain files, failed
 * saves and opens, reload, clipboard, folder opening, colors, case changes, drops and autosave.
 * init() gives each test a clean program directory and a new temporary directory, and newEditor()
 * and editorOnFile() build editors with index 3, which the newName checks expect. Dialogs the
 * editor opens are answered by a DialogAnswerer prepared before the call and checked with
 * allAnswered() after it. The openFileUrl slot takes the place of the desktop's file URL handler
 * so opened folders can be compared.
 */
#include "filesizelimit.h"
#include "editor/editor.h"
#include "io/paths.h"

#include "dialoganswerer.h"
#include "editorsteps.h"
#include "messages.h"
#include "testenv.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <memory>

namespace {

// The title the editor asked for last.
QString lastTitle(const QSignalSpy& spy)
{
    // Empty when newName was never emitted; otherwise the first argument of its last emission.
    return spy.isEmpty() ? QString() : spy.last().at(0).toString();
}

// Typing through key events, also for characters that QTest::keyClicks cannot type.
void typeText(QWidget* widget, const QString& text)
{
    // The key code comes from the upper-case character, as Qt's letter keys use upper-case codes,
    // while the event's text carries the character as typed.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Drops data on the editor as a drag from elsewhere would: the drop goes to the widget that
// accepted the drag's entry.
void drop(Editor& editor, QMimeData* data)
{
    // Both events go to the viewport, which receives the drag and drop events of a scroll area
    // such as the editor.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor.viewport(), &enter);
    QDropEvent dropEvent(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor.viewport(), &dropEvent);
}

void moveToEnd(Editor& editor)
{
    // textCursor() returns a copy, so the moved cursor only takes effect once set back on the
    // editor.
    QTextCursor cursor = editor.textCursor();
    cursor.movePosition(QTextCursor::End);
    editor.setTextCursor(cursor);
}

} // namespace

class TestEditor : public QObject {
    Q_OBJECT

public slots:
    // Stands in for the desktop's file manager.
    void openFileUrl(const QUrl& url) { openedUrls << url; }

private slots:
    void initTestCase() { TestEnv::initTestCase(); }

    void init()
    {
        // Files written by one test never reach the next, since the program directory is cleaned
        // and the temporary directory replaced.
        TestEnv::cleanProgramDir();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        openedUrls.clear();
        // saveAsRichTextByDefault is static and shared by all editors, so it is reset to null
        // before each test.
        Editor::saveAsRichTextByDefault = nullptr;
    }

    void cleanup() { TestEnv::verifyNoStrayWindows(); }

    void construction()
    {
        // The constructor takes the parent, the font and the tab stop distance, which must come
        // back as 57.0 from tabStopDistance().
        const QFont font(QStringLiteral("DejaVu Serif"), 13);
        QWidget page;
        Editor editor(&page, font, 57);
        QCOMPARE(editor.parentWidget(), &page);
        QCOMPARE(editor.font(), font);
        QCOMPARE(editor.currentFont().family(), font.family());
        QCOMPARE(editor.tabStopDistance(), 57.0);
        QCOMPARE(editor.document()->defaultStyleSheet(), QStringLiteral("a { color: #2A78CC; }"));
        QCOMPARE(editor.currentCharFormat().background().color(), QColor(Qt::transparent));
        // Selection colors are set for every palette group, so the highlight stays the same when
        // the editor is inactive or disabled.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(editor.palette().color(group, QPalette::Highlight), QColor(QStringLiteral("#0078D7")));
            QCOMPARE(editor.palette().color(group, QPalette::HighlightedText), QColor(Qt::white));
        }
        // No file, no mark and an empty undo stack, matching savedUndoSteps of 0.
        QVERIFY(!editor.file);
        QVERIFY(!editor.modified);
        QCOMPARE(editor.savedUndoSteps, 0);
        QCOMPARE(editor.document()->availableUndoSteps(), 0);
        // The autosave timer is parented to the editor and stays stopped until a delay is set.
        QCOMPARE(editor.autosaveTimer.parent(), static_cast<QObject*>(&editor));
        QVERIFY(!editor.autosaveTimer.isActive());
    }

    // Steps as EditorSteps reads them, on a file saved just before. "Home type:x" gives each typed
    // character an undo step of its own; typing at the end right after other typing merges with it.
    void modifiedMark_data()
    {
        // steps is a space-separated script for EditorSteps; modified is the mark expected once it
        // has run.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("modified");
        const QString plain = QStringLiteral("doc.txt");
        const QString rich = QStringLiteral("doc.nvk");
        QTest::newRow("typing marks") << plain << "home type:a" << true;
        QTest::newRow("Undo key back to the saved text") << plain << "home type:a undoKey" << false;
        QTest::newRow("undo from the menu keeps the mark") << plain << "home type:a menuUndo" << true;
        QTest::newRow("Undo, Redo keys") << plain << "home type:a undoKey redoKey" << true;
        // Undoing every step made after the save gives back the saved text, even when a different
        // character was typed in between.
        QTest::newRow("type, undo, type other, undo") << plain << "home type:a undoKey home type:b undoKey" << false;
        QTest::newRow("saving clears") << plain << "home type:a save" << false;
        QTest::newRow("typing after a save stays undoable") << plain << "home type:a save home type:b undoKey" << false;
        QTest::newRow("typing merged with the text before a save")
            << plain << "end type:a save end type:b undoKey" << false;
        QTest::newRow("Redo key back to the saved text")
            << plain << "home type:a home type:b save undoKey redoKey" << false;
        // Undoing past the save and typing drops the redo step that led to the saved text, so no
        // later undo or redo can reach it and the mark stays.
        QTest::newRow("undone past the save, then typed: mark for good")
            << plain << "home type:a save undoKey home type:b undoKey undoKey redoKey undoKey" << true;
        // A save clears the mark whatever the undo stack holds.
        QTest::newRow("... until the next save")
            << plain << "home type:a save undoKey home type:b undoKey save" << false;
        QTest::newRow("one of two steps undone") << plain << "home type:a home type:b undoKey" << true;
        QTest::newRow("both steps undone") << plain << "home type:a home type:b undoKey undoKey" << false;

        // Qt merges adjacent deletions or typing into one undo step: undoing it must not pass for
        // the saved text.
        for (const QString& name : {plain, rich}) {
            const QByteArray kind = name == rich ? "rich: " : "plain: ";
            // If the delete after the save merged into the step before it, undoing type:c would
            // bring the undo count back to its value at the save while the text still lacked both
            // deleted characters; the mark must stay.
            QTest::newRow(kind + "delete merged across a save")
                << name << "docStart delete save delete type:c undoKey" << true;
            QTest::newRow(kind + "backspace merged across a save")
                << name << "end backspace save backspace enter undoKey" << true;
            QTest::newRow(kind + "backspace after a paste merged across a save")
                << name << "select:0-4 copy docEnd paste backspace save backspace type:c undoKey" << true;
            // Here the undo comes right after the second backspace and must give back the saved
            // text, clearing the mark.
            QTest::newRow(kind + "back to the save point by key")
                << name << "end backspace save backspace undoKey" << false;
        }
    }

    void modifiedMark()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, steps);
        QFETCH(bool, modified);
        auto editor = editorOnFile(fileName, "<p>saved <b>text</b></p><p>second line</p>");
        QVERIFY(editor);
        QVERIFY(editor->save()); // the file holds what a save writes
        // Created after the save, so only the signals sent while the steps run are recorded.
        QSignalSpy titles(editor.get(), &Editor::newName);
        DialogAnswerer noDialog;
        QString error;
        QVERIFY2(EditorSteps::apply(*editor, steps, &error), qPrintable(error));
        QCOMPARE(editor->modified, modified);
        const QString name = getFileName(editor->file);
        // The title is the file name, preceded by "* " while modified.
        QCOMPARE(lastTitle(titles), modified ? QStringLiteral("* ") + name : name);
        // The second argument is the editor's index, set to 3 by newEditor().
        QVERIFY(titles.last().at(1).toInt() == 3);
        TextFormat format = editor->textFormat;
        if (!modified) { // not modified means a save would write what the file holds
            // The bytes a save would write must equal the file's, and the undo count must equal
            // the one recorded at the save.
            QCOMPARE(editor->bytesForSaving(&format), TestEnv::readFile(editor->file->fileName()));
            QCOMPARE(editor->savedUndoSteps, editor->document()->availableUndoSteps());
        }
        QVERIFY2(noDialog.allAnswered(), qPrintable(noDialog.report()));
    }

    void formatChangeMarksModified()
    {
        auto editor = editorOnFile(QStringLiteral("doc.txt"), "a word");
        QVERIFY(editor);
        QTextCursor cursor = editor->textCursor();
        // editorOnFile left the cursor at the end, so this selects the last word, "word".
        cursor.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        // A format change alone, with no new characters, must set the mark.
        editor->setFontWeight(QFont::Bold);
        QVERIFY(editor->modified);
    }

    void saveAndOpenRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("rich");
        QTest::newRow("txt") << "notes.txt" << false;
        // Only lower-case rows are rich in this data: "page.HTML" is saved and read back as plain
        // text.
        QTest::newRow("capital HTML is plain") << "page.HTML" << false;
        QTest::newRow("nvk") << "notes.nvk" << true;
        QTest::newRow("htm") << "page.htm" << true;
        QTest::newRow("html") << "page.html" << true;
    }

    void saveAndOpenRoundTrip()
    {
        QFETCH(QString, name);
        QFETCH(bool, rich);
        const QString path = dir->filePath(name);
        auto editor = newEditor();
        // Plain and bold text with markup characters, two paragraph breaks and characters outside
        // ASCII, so both the formatting and the escaping show in the saved file.
        QTest::keyClicks(editor.get(), QStringLiteral("plain "));
        editor->setFontWeight(QFont::Bold);
        QTest::keyClicks(editor.get(), QStringLiteral("bold <&>"));
        QTest::keyClick(editor.get(), Qt::Key_Return);
        QTest::keyClick(editor.get(), Qt::Key_Return);
        editor->setFontWeight(QFont::Normal);
        typeText(editor.get(), QString::fromUtf8("é€ last"));
        QVERIFY(editor->modified);

        QSignalSpy titles(editor.get(), &Editor::newName);
        DialogAnswerer answerer;
        answerer.fileDialog(Messages::saveFileTitle, path);
        if (!rich) // the bold text is about to be lost
            answerer.messageBox(
                QMessageBox::Warning, QStringLiteral("Format warning"),
                QStringLiteral("If you switch to *.txt format, you will lose all text formatting. Confirm?"),
                QMessageBox::Yes);
        // saveAs() asks for the path through the file dialog; newName then carries the name, index
        // 3 and "*", while after open() its third argument is empty.
        QVERIFY(editor->saveAs());
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QVERIFY(!editor->modified);
        QCOMPARE(titles.last(), QVariantList({name, 3, QStringLiteral("*")}));

        const QByteArray bytes = TestEnv::readFile(path);
        if (rich) {
            // A rich file is HTML with the markup characters escaped, and the transparent
            // background of a new editor's format must not be written as a span.
            QVERIFY(bytes.startsWith("<!DOCTYPE HTML"));
            QVERIFY(bytes.contains("bold &lt;&amp;&gt;</span>"));
            QVERIFY(!bytes.contains("<span style=\" background-color:transparent;\">"));
        } else {
            // The bold is lost and the characters outside ASCII are written as UTF-8.
            QCOMPARE(bytes, QByteArray("plain bold <&>\n\n\xC3\xA9\xE2\x82\xAC last"));
        }

        auto reopened = newEditor();
        QSignalSpy reopenedTitles(reopened.get(), &Editor::newName);
        QVERIFY(reopened->open(path));
        QCOMPARE(reopenedTitles.last(), QVariantList({name, 3, QString()}));
        QVERIFY(!reopened->modified);
        QCOMPARE(reopened->toPlainText(), editor->toPlainText());
        QTextCursor cursor(reopened->document());
        // "plain " takes positions 0 to 5 and "bold" starts at 6; at 8 the cursor reports the
        // format of the character before it, the "o" at 7, which is bold only in a rich file.
        cursor.setPosition(8);
        QCOMPARE(cursor.charFormat().fontWeight() == QFont::Bold, rich);
    }

    void saveAsCancelledChangesNothing()
    {
        auto editor = newEditor();
        QTest::keyClicks(editor.get(), QStringLiteral("draft"));
        QSignalSpy titles(editor.get(), &Editor::newName);
        DialogAnswerer answerer;
        // An empty path stands for the cancelled dialog.
        answerer.fileDialog(Messages::saveFileTitle, QString());
        QVERIFY(!editor->save()); // no file yet: asks for a name
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        // No title signal, the mark kept and still no file.
        QVERIFY(titles.isEmpty());
        QVERIFY(editor->modified);
        QVERIFY(!editor->file);
    }

    void saveAsSamePathKeepsFileObject()
    {
        auto editor = editorOnFile(QStringLiteral("same.txt"), "one");
        QVERIFY(editor);
        QFile* before = editor->file;
        QTest::keyClicks(editor.get(), QStringLiteral(" two"));
        DialogAnswerer answerer;
        // Choosing the file's own path again must keep the same QFile object, so the pointer taken
        // before stays valid.
        answerer.fileDialog(Messages::saveFileTitle, before->fileName());
        QVERIFY(editor->saveAs());
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(editor->file, before);
        QCOMPARE(TestEnv::readFile(before->fileName()), QByteArray("one two"));
    }

    void saveKeepsSelectionAndText()
    {
        auto editor = editorOnFile(QStringLiteral("sel.txt"), "keep this");
        QVERIFY(editor);
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(5);
        cursor.setPosition(9, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        QTest::keyClicks(editor.get(), QStringLiteral("THAT")); // replaces "this"
        cursor = editor->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(4, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        QVERIFY(editor->save());
        QCOMPARE(editor->toPlainText(), QStringLiteral("keep THAT"));
        QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("keep"));
        // Saving must not touch the document: the text, the selection and the empty redo stack are
        // as before.
        QCOMPARE(editor->document()->availableRedoSteps(), 0);
    }

    void openFailureLeavesEditorAsItWas()
    {
        auto editor = editorOnFile(QStringLiteral("first.txt"), "first");
        QVERIFY(editor);
        QTest::keyClicks(editor.get(), QStringLiteral("!"));
        QFile* before = editor->file;
        QSignalSpy titles(editor.get(), &Editor::newName);
        // A missing file and a directory must both fail while leaving the file, the text, the mark
        // and the title as they were.
        QVERIFY(!editor->open(dir->filePath(QStringLiteral("missing.txt"))));
        QVERIFY(!editor->open(dir->path())); // a directory
        QCOMPARE(editor->file, before);
        QVERIFY(editor->modified);
        QCOMPARE(editor->toPlainText(), QStringLiteral("first!"));
        QVERIFY(titles.isEmpty());
    }

    void failedSaveKeepsFileAndMark_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("directory in place of the file") << "directory";
        QTest::newRow("file in /proc") << "proc";
    }

    void failedSaveKeepsFileAndMark()
    {
        QFETCH(QString, kind);
        std::unique_ptr<Editor> editor;
        QString path;
        if (kind == QLatin1String("proc")) {
            // /proc/version can be opened and read but not written, so the save fails there.
            path = QStringLiteral("/proc/version");
            editor = newEditor();
            QVERIFY(editor->open(path));
        } else {
            editor = editorOnFile(QStringLiteral("gone.txt"), "old");
            QVERIFY(editor);
            path = editor->file->fileName();
            // A directory now stands at the file's path, so the save can neither replace nor write
            // it.
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkpath(path));
        }
        const QByteArray before = TestEnv::readFile(path);
        moveToEnd(*editor);
        QTest::keyClicks(editor.get(), QStringLiteral("new"));
        QSignalSpy titles(editor.get(), &Editor::newName);
        DialogAnswerer answerer;
        // The editor sees that the file changed since it was read and asks first; Overwrite goes
        // on to the write that fails.
        if (kind == QLatin1String("directory")) // the file was replaced since it was read
            answerer.messageBoxClick(QMessageBox::Warning, Messages::changedOnDiskTitle, Messages::changedOnDisk(path),
                                     QStringLiteral("&Overwrite"));
        // In both rows the save ends with this error box.
        answerer.messageBox(QMessageBox::Critical, Messages::savingErrorTitle, Messages::savingError(path),
                            QMessageBox::Ok, QMessageBox::Ok);
        QVERIFY(!editor->save());
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QVERIFY(editor->modified);
        QVERIFY(lastTitle(titles).startsWith(QLatin1String("* ")));
        // Whatever readFile returned before the save must come back after it.
        QCOMPARE(TestEnv::readFile(path), before);
        QVERIFY(editor->toPlainText().endsWith(QLatin1String("new")));
    }

    void failedSavePastFileSizeLimit()
    {
        // The old content is kept to check that the failed save leaves it whole.
        const QByteArray old(3000, 'o');
        auto editor = editorOnFile(QStringLiteral("big.txt"), old);
        QVERIFY(editor);
        editor->insertPlainText(QString(50000, QLatin1Char('n')));
        const QString path = editor->file->fileName();
        DialogAnswerer answerer;
        answerer.messageBox(QMessageBox::Critical, Messages::savingErrorTitle, Messages::savingError(path),
                            QMessageBox::Ok);
        {
            FileSizeLimit limit(1000);
            QVERIFY(!editor->save());
        }
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QVERIFY(editor->modified);
        QCOMPARE(TestEnv::readFile(path), old);
        // The failed save must leave no extra file, hidden or not, beside the original.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("big.txt")});
        QVERIFY(editor->save()); // the limit is gone
        // 3000 old bytes plus 50000 inserted single-byte characters give 53000.
        QCOMPARE(TestEnv::readFile(path).size(), old.size() + 50000);
    }

    void plainTextKeepsBytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("afterTypingX");
        // afterTypingX is the file after an x typed at the end and saved, with encoding, line ends
        // and byte order mark kept.
        QTest::newRow("Latin-1") << "latin1.txt" << QByteArray("caf\xE9\n") << QByteArray("caf\xE9\nx");
        QTest::newRow("CRLF") << "crlf.txt" << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\nx");
        QTest::newRow("lone CR") << "cr.txt" << QByteArray("a\rb\r") << QByteArray("a\rb\rx");
        QTest::newRow("UTF-8 with a mark")
            << "bom.txt" << QByteArray("\xEF\xBB\xBFok\n") << QByteArray("\xEF\xBB\xBFok\nx");
        QTest::newRow("no-break space") << "nbsp.txt" << QByteArray("10\xC2\xA0km\n") << QByteArray("10\xC2\xA0km\nx");
        // The lengths are given because the bytes hold zeros; the typed x adds two bytes.
        QTest::newRow("UTF-16") << "utf16.txt" << QByteArray("\xFF\xFEh\0\r\0\n\0", 8)
                                << QByteArray("\xFF\xFEh\0\r\0\n\0x\0", 10);
    }

    void plainTextKeepsBytes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, afterTypingX);
        auto editor = editorOnFile(name, bytes);
        QVERIFY(editor);
        // No replacement character means the bytes were decoded without loss.
        QVERIFY(!editor->toPlainText().contains(QChar::ReplacementCharacter));
        QVERIFY(editor->save());
        // A save with no change must write the bytes read, unchanged.
        QCOMPARE(TestEnv::readFile(editor->file->fileName()), bytes);
        QTest::keyClicks(editor.get(), QStringLiteral("x"));
        QVERIFY(editor->save());
        QCOMPARE(TestEnv::readFile(editor->file->fileName()), afterTypingX);
        QVERIFY(editor->reload());
        // After the reload the editor's format must equal what decodeDocument detects in the saved
        // bytes.
        QCOMPARE(editor->textFormat, [&] {
            TextFormat format;
            decodeDocument(afterTypingX, &format);
            return format;
        }());
    }

    void typedCharacterOutsideLatin1IsWrittenAsUtf8()
    {
        auto editor = editorOnFile(QStringLiteral("prix.txt"), QByteArray("prix \xE0 payer\r\n"));
        QVERIFY(editor);
        QCOMPARE(editor->textFormat.encoding, TextFormat::Encoding::Latin1);
        // The euro sign cannot be written in Latin-1, so the expected file is all UTF-8, the
        // existing line re-encoded too, its CRLF kept, and the encoding field follows.
        typeText(editor.get(), QString::fromUtf8("5 €"));
        QVERIFY(editor->save());
        QCOMPARE(TestEnv::readFile(editor->file->fileName()), QByteArray("prix \xC3\xA0 payer\r\n5 \xE2\x82\xAC"));
        QCOMPARE(editor->textFormat.encoding, TextFormat::Encoding::Utf8);
    }

    void saveThroughSymlinkKeepsLinkAndPermissions()
    {
        const QString target = dir->filePath(QStringLiteral("target.txt"));
        const QString link = dir->filePath(QStringLiteral("link.txt"));
        QVERIFY(TestEnv::writeFile(target, "old"));
        // Permissions set apart from the defaults, compared after the save through the link.
        const QFile::Permissions permissions =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(target, permissions));
        QVERIFY(QFile::link(target, link));
        auto editor = newEditor();
        QVERIFY(editor->open(link));
        moveToEnd(*editor);
        QTest::keyClicks(editor.get(), QStringLiteral(" new"));
        QVERIFY(editor->save());
        // The link must still be a link, with the new text in its target.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(TestEnv::readFile(target), QByteArray("old new"));
        QCOMPARE(QFile::permissions(target), permissions);
    }

    void reloadWithoutFile()
    {
        auto editor = newEditor();
        QTest::keyClicks(editor.get(), QStringLiteral("text"));
        DialogAnswerer answerer;
        answerer.messageBox(QMessageBox::Critical, QStringLiteral("Cannot reload"),
                            QStringLiteral("This tab has no associated file."), QMessageBox::Ok, QMessageBox::Ok);
        // Without a file, reload() shows this error and leaves the text.
        QVERIFY(!editor->reload());
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(editor->toPlainText(), QStringLiteral("text"));
    }

    void reloadModifiedAsksFirst()
    {
        auto editor = editorOnFile(QStringLiteral("disk.txt"), "on disk");
        QVERIFY(editor);
        QTest::keyClicks(editor.get(), QStringLiteral(" edited"));
        QSignalSpy titles(editor.get(), &Editor::newName);

        // Builds a handler that checks the icon, title, text, buttons and default button, then
        // clicks the given button; a returned string describes a mismatch, an empty one means the
        // box was handled.
        auto answer = [](QMessageBox::StandardButton click) {
            return [click](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || box->icon() != QMessageBox::Warning ||
                    box->windowTitle() != QLatin1String("Reloading disk.txt") ||
                    box->text() !=
                        QLatin1String("You have unsaved changes.\nAre you sure you want to reload the file?"))
                    return describeDialog(w);
                if (box->standardButtons() != (QMessageBox::Yes | QMessageBox::Cancel))
                    return QStringLiteral("wrong buttons");
                if (static_cast<QAbstractButton*>(box->defaultButton()) != box->button(QMessageBox::Cancel))
                    return QStringLiteral("Cancel is not the default button");
                // Queued, so the click runs from the box's own event loop once it is showing.
                QMetaObject::invokeMethod(box->button(click), "click", Qt::QueuedConnection);
                return QString();
            };
        };
        {
            DialogAnswerer cancel;
            cancel.custom(QStringLiteral("reload question, Cancel"), answer(QMessageBox::Cancel));
            QVERIFY(!editor->reload());
            QVERIFY2(cancel.allAnswered(), qPrintable(cancel.report()));
        }
        // Cancel leaves the text, the mark and the title untouched.
        QCOMPARE(editor->toPlainText(), QStringLiteral("on disk edited"));
        QVERIFY(editor->modified);
        QVERIFY(titles.isEmpty());

        {
            DialogAnswerer yes;
            yes.custom(QStringLiteral("reload question, Yes"), answer(QMessageBox::Yes));
            QVERIFY(editor->reload());
            QVERIFY2(yes.allAnswered(), qPrintable(yes.report()));
        }
        QCOMPARE(editor->toPlainText(), QStringLiteral("on disk"));
        QVERIFY(!editor->modified);
        QCOMPARE(titles.last(), QVariantList({QStringLiteral("disk.txt"), 3, QStringLiteral("*")}));
    }

    void reloadUnmodifiedAsksNothing()
    {
        auto editor = editorOnFile(QStringLiteral("disk.txt"), "first");
        QVERIFY(editor);
        // The file changes behind the editor; without unsaved edits, reload() asks nothing and
        // takes the new content.
        QVERIFY(TestEnv::writeFile(editor->file->fileName(), "changed on disk"));
        QSignalSpy titles(editor.get(), &Editor::newName);
        DialogAnswerer noDialog;
        QVERIFY(editor->reload());
        QVERIFY2(noDialog.allAnswered(), qPrintable(noDialog.report()));
        QCOMPARE(editor->toPlainText(), QStringLiteral("changed on disk"));
        QCOMPARE(titles.last(), QVariantList({QStringLiteral("disk.txt"), 3, QStringLiteral("*")}));
    }

    void reloadUnreadableFile()
    {
        auto editor = editorOnFile(QStringLiteral("vanish.txt"), "text");
        QVERIFY(editor);
        // With the file gone the read fails, and the text and the clear mark stay.
        QVERIFY(QFile::remove(editor->file->fileName()));
        DialogAnswerer answerer;
        answerer.messageBox(QMessageBox::Critical, QStringLiteral("Reading error"),
                            QStringLiteral("Reading the file failed.\nMake sure you can access that file and that the "
                                           "device it is on was not removed."),
                            QMessageBox::Ok, QMessageBox::Ok);
        QVERIFY(!editor->reload());
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        QCOMPARE(editor->toPlainText(), QStringLiteral("text"));
        QVERIFY(!editor->modified);
    }

    void copyFullPath()
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("before"));
        auto editor = newEditor();
        // An editor without a file leaves the clipboard as it was.
        editor->copyFullPath();
        QCOMPARE(clipboard->text(), QStringLiteral("before"));

        auto onFile = editorOnFile(QStringLiteral("copy me.txt"), "x");
        QVERIFY(onFile);
        onFile->copyFullPath();
        // The path is expected with native separators.
        QCOMPARE(clipboard->text(QClipboard::Clipboard),
                 QDir::toNativeSeparators(dir->filePath(QStringLiteral("copy me.txt"))));
    }

    void showInExplorerOpensFolder()
    {
        // File URLs go to openFileUrl so no file manager starts; the handler is removed again
        // before the checks.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openFileUrl");
        auto editor = newEditor();
        // Without a file there is no folder to show.
        QVERIFY(!editor->showInExplorer());
        QVERIFY(openedUrls.isEmpty());

        // Characters that mean something in a URL are part of the folder's name.
        const QString folder = dir->filePath(QStringLiteral("a #1 ?50%"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/doc.txt");
        QVERIFY(TestEnv::writeFile(path, "x"));
        QVERIFY(editor->open(path));
        QVERIFY(editor->showInExplorer());
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(openedUrls.size(), 1);
        QVERIFY(openedUrls.first().isLocalFile());
        // The URL must give back the folder's path with a trailing slash, so "#", "?" and "%" were
        // not read as fragment, query or escape.
        QCOMPARE(openedUrls.first().toLocalFile(), folder + QLatin1Char('/'));
    }

    void changeColor()
    {
        auto editor = newEditor();
        QTest::keyClicks(editor.get(), QStringLiteral("word"));
        QTextCursor cursor = editor->textCursor();
        cursor.select(QTextCursor::WordUnderCursor);
        editor->setTextCursor(cursor);

        {
            DialogAnswerer cancel;
            // An invalid color stands for Cancel, which leaves the text color as it was.
            cancel.colorDialog(Messages::chooseColorTitle, QColor());
            editor->changeColor();
            QVERIFY2(cancel.allAnswered(), qPrintable(cancel.report()));
        }
        QVERIFY(editor->textColor() != QColor(Qt::red));

        QWidget* parent = nullptr;
        {
            DialogAnswerer pick;
            // The callback records the dialog's parent, which must be the editor.
            pick.colorDialog(Messages::chooseColorTitle, Qt::red, [&](QColorDialog* d) { parent = d->parentWidget(); });
            editor->changeColor();
            QVERIFY2(pick.allAnswered(), qPrintable(pick.report()));
        }
        QCOMPARE(parent, static_cast<QWidget*>(editor.get()));
        QCOMPARE(editor->textColor(), QColor(Qt::red));
    }

    void changeBackgroundColor()
    {
        auto editor = editorOnFile(QStringLiteral("plain.txt"), "word");
        QVERIFY(editor);
        QTextCursor cursor = editor->textCursor();
        cursor.select(QTextCursor::Document);
        editor->setTextCursor(cursor);
        const QString question = QStringLiteral("Do you want to remove the background color ?");

        // Text read from a file has no background at all: straight to the dialog, which starts opaque.
        QColor start;
        {
            DialogAnswerer first;
            first.colorDialog(Messages::chooseBackgroundColorTitle, Qt::yellow,
                              [&](QColorDialog* d) { start = d->currentColor(); });
            editor->changeBackgroundColor();
            QVERIFY2(first.allAnswered(), qPrintable(first.report()));
        }
        QCOMPARE(start.alpha(), 255);
        QCOMPARE(editor->textBackgroundColor(), QColor(Qt::yellow));

        {
            // Once a background is set, the editor asks whether to remove it; No goes on to the
            // dialog, which starts at the current yellow.
            DialogAnswerer no;
            no.messageBox(QMessageBox::Question, QStringLiteral("Background color"), question, QMessageBox::No,
                          QMessageBox::Yes | QMessageBox::No)
                .colorDialog(Messages::chooseBackgroundColorTitle, Qt::green,
                             [&](QColorDialog* d) { start = d->currentColor(); });
            editor->changeBackgroundColor();
            QVERIFY2(no.allAnswered(), qPrintable(no.report()));
        }
        QCOMPARE(start, QColor(Qt::yellow));
        QCOMPARE(editor->textBackgroundColor(), QColor(Qt::green));

        {
            DialogAnswerer yes;
            // Yes removes the background, leaving it transparent, with no dialog.
            yes.messageBox(QMessageBox::Question, QStringLiteral("Background color"), question, QMessageBox::Yes);
            editor->changeBackgroundColor();
            QVERIFY2(yes.allAnswered(), qPrintable(yes.report()));
        }
        QCOMPARE(editor->textBackgroundColor(), QColor(Qt::transparent));

        // Transparent is no background: no question.
        {
            DialogAnswerer cancel;
            cancel.colorDialog(Messages::chooseBackgroundColorTitle, QColor());
            editor->changeBackgroundColor();
            QVERIFY2(cancel.allAnswered(), qPrintable(cancel.report()));
        }
        QCOMPARE(editor->textBackgroundColor(), QColor(Qt::transparent));
    }

    // Changing the case of the selection's HTML, markup included, breaks link targets: this is why
    // the editor changes the case of the characters only.
    void caseChangeOfMarkupBreaksLinks()
    {
        QTextEdit edit;
        edit.setHtml(QStringLiteral("<p>see <a href=\"https://example.com/Docs/Page\">the page</a> now</p>"));
        QTextCursor cursor(edit.document());
        cursor.select(QTextCursor::Document);
        cursor.insertHtml(cursor.selection().toHtml().toUpper());
        QTextCursor link(edit.document());
        // Position 6 falls inside "the page", whose characters carry the link.
        link.setPosition(6);
        QCOMPARE(link.charFormat().anchorHref(), QStringLiteral("HTTPS://EXAMPLE.COM/DOCS/PAGE"));
    }

    void changeCase_data()
    {
        QTest::addColumn<bool>("toUpper");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("selected");
        QTest::newRow("accents upper") << true << QStringLiteral(u"un été chaud") << 3 << 6
                                       << QStringLiteral(u"un ÉTÉ chaud") << QStringLiteral(u"ÉTÉ");
        QTest::newRow("backwards selection") << true << QStringLiteral(u"un été chaud") << 6 << 3
                                             << QStringLiteral(u"un ÉTÉ chaud") << QStringLiteral(u"ÉTÉ");
        QTest::newRow("lower") << false << QStringLiteral(u"ÉCOLE Noël") << 0 << 10 << QStringLiteral(u"école noël")
                               << QStringLiteral(u"école noël");
        // ß becomes SS, so the selected word grows from 6 to 7 characters and stays fully
        // selected.
        QTest::newRow("sharp s grows") << true << QStringLiteral(u"die Straße hier") << 4 << 10
                                       << QStringLiteral(u"die STRASSE hier") << QStringLiteral(u"STRASSE");
        // A backward selection from 12 to 0 that grows by one character must still cover all the
        // text and stay backward.
        QTest::newRow("sharp s grows, backwards")
            << true << QStringLiteral(u"Maß und Ziel") << 12 << 0 << QStringLiteral(u"MASS UND ZIEL")
            << QStringLiteral(u"MASS UND ZIEL");
        QTest::newRow("entities and markup characters")
            << true << QStringLiteral("a < b & c > d") << 0 << 13 << QStringLiteral("A < B & C > D")
            << QStringLiteral("A < B & C > D");
        // With nothing selected the text is unchanged and the selection stays empty.
        QTest::newRow("nothing selected")
            << true << QStringLiteral("same") << 2 << 2 << QStringLiteral("same") << QString();
    }

    void changeCase()
    {
        QFETCH(bool, toUpper);
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QString, expected);
        QFETCH(QString, selected);
        auto editor = newEditor();
        editor->setPlainText(text);
        const int stepsBefore = editor->document()->availableUndoSteps();
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        if (toUpper)
            editor->upper();
        else
            editor->lower();
        QCOMPARE(editor->toPlainText(), expected);
        QCOMPARE(editor->textCursor().selectedText(), selected);
        // The selection keeps its direction: a backward selection stays backward.
        QCOMPARE(editor->textCursor().anchor() < editor->textCursor().position(), anchor < position);
        // A change must be a single undo step: one undo gives back the text and the undo count
        // from before.
        if (text != expected) { // one undo step
            editor->undo();
            QCOMPARE(editor->toPlainText(), text);
            QCOMPARE(editor->document()->availableUndoSteps(), stepsBefore);
        }
    }

    void changeCaseKeepsFormatsAndLinks()
    {
        auto editor = newEditor();
        editor->setHtml(QStringLiteral("<p>one <b>Two</b> <a href=\"https://example.com/Docs\">link</a> "
                                       "<span style=\"font-family:'Courier New'\">code</span></p><p>second line</p>"));
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(2);
        // characterCount() includes the final paragraph separator, 30 here, so 30 - 6 = 24 ends
        // the selection after "second", and 2 starts it at the "e" of "one".
        cursor.setPosition(editor->document()->characterCount() - 6, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        editor->upper();
        QCOMPARE(editor->toPlainText(), QStringLiteral("onE TWO LINK CODE\nSECOND line"));
        QCOMPARE(editor->document()->blockCount(), 2);
        // A cursor reports the format of the character before it, so position + 1 gives the format
        // of the character at position.
        auto formatAt = [&](int position) {
            QTextCursor c(editor->document());
            c.setPosition(position + 1);
            return c.charFormat();
        };
        // In "onE TWO LINK CODE", 4 is in "TWO" and stays bold, 3 is the plain space before it, 8
        // is in "LINK" with its link target unchanged, and 13 is in "CODE" with its font.
        QCOMPARE(formatAt(4).fontWeight(), int(QFont::Bold));
        QCOMPARE(formatAt(3).fontWeight(), int(QFont::Normal));
        QCOMPARE(formatAt(8).anchorHref(), QStringLiteral("https://example.com/Docs"));
        QVERIFY(formatAt(13).fontFamilies().toStringList().contains(QStringLiteral("Courier New")));
        QCOMPARE(editor->textCursor().selectedText(),
                 QStringLiteral("E TWO LINK CODE") + QChar::ParagraphSeparator + QStringLiteral("SECOND"));
    }

    void dropLocalFiles()
    {
        auto editor = newEditor();
        editor->setPlainText(QStringLiteral("text"));
        // Sized and shown so the point (5, 5) of the drop events lies on a visible viewport.
        editor->resize(300, 200);
        editor->show();
        QSignalSpy dropped(editor.get(), &Editor::filesDropped);
        QMimeData data;
        const QString a = dir->filePath(QStringLiteral("a.txt"));
        const QString b = dir->filePath(QStringLiteral("b c.nvk"));
        // Only the two local paths come back through filesDropped, in order; the web URL is left
        // out and the dragged text is not inserted.
        data.setUrls({QUrl::fromLocalFile(a), QUrl(QStringLiteral("https://example.com/")), QUrl::fromLocalFile(b)});
        data.setText(QStringLiteral("dragged text"));
        drop(*editor, &data);
        QCOMPARE(dropped.size(), 1);
        QCOMPARE(dropped.first().first().toStringList(), QStringList({a, b}));
        QCOMPARE(editor->toPlainText(), QStringLiteral("text"));
        editor->hide();
    }

    void dropWebLinkInsertsText()
    {
        auto editor = newEditor();
        editor->resize(300, 200);
        editor->show();
        QSignalSpy dropped(editor.get(), &Editor::filesDropped);
        QMimeData data;
        data.setUrls({QUrl(QStringLiteral("https://example.com/page"))});
        data.setText(QStringLiteral("https://example.com/page"));
        drop(*editor, &data);
        // With no local file among the URLs, the drop inserts the dragged text instead.
        QVERIFY(dropped.isEmpty());
        QCOMPARE(editor->toPlainText(), QStringLiteral("https://example.com/page"));
        editor->hide();
    }

    void autosaveTimer()
    {
        auto editor = editorOnFile(QStringLiteral("auto.txt"), "x");
        QVERIFY(editor);
        // A positive delay starts a repeating timer with that interval.
        editor->changeAutosaveDelay(120000);
        QVERIFY(editor->autosaveTimer.isActive());
        QCOMPARE(editor->autosaveTimer.interval(), 120000);
        QVERIFY(!editor->autosaveTimer.isSingleShot());

        // A save starts the countdown anew.
        editor->changeAutosaveDelay(600);
        QTest::keyClicks(editor.get(), QStringLiteral("y"));
        // Waits until less than half of the 600 ms remains; the save must restart the count,
        // leaving more than 400 ms.
        QTRY_VERIFY(editor->autosaveTimer.remainingTime() < 300);
        QVERIFY(editor->save());
        QVERIFY(editor->autosaveTimer.remainingTime() > 400);

        // Zero stops the timer but keeps the last interval, and a later save does not start it
        // again.
        editor->changeAutosaveDelay(0);
        QVERIFY(!editor->autosaveTimer.isActive());
        QCOMPARE(editor->autosaveTimer.interval(), 600);
        QTest::keyClicks(editor.get(), QStringLiteral("z"));
        QVERIFY(editor->save());
        QVERIFY(!editor->autosaveTimer.isActive());
    }

    void autosaveSavesOnlyModifiedFiles()
    {
        DialogAnswerer noDialog;
        auto fresh = newEditor();
        QTest::keyClicks(fresh.get(), QStringLiteral("never saved"));
        fresh->autosave(); // a new document has nowhere to go: no dialog
        QVERIFY(!fresh->file);
        QVERIFY(fresh->modified);

        auto editor = editorOnFile(QStringLiteral("auto.txt"), "a");
        QVERIFY(editor);
        const QString path = editor->file->fileName();
        QVERIFY(TestEnv::writeFile(path, "changed elsewhere"));
        editor->autosave(); // not modified: not written
        QCOMPARE(TestEnv::readFile(path), QByteArray("changed elsewhere"));
        // Without unsaved changes, the document takes what the other program wrote.
        QTRY_COMPARE(editor->toPlainText(), QStringLiteral("changed elsewhere"));

        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor.get(), QStringLiteral("b"));
        // A 20 ms delay lets the timer save the typed b; QTRY_VERIFY waits for the mark to clear.
        editor->changeAutosaveDelay(20);
        QTRY_VERIFY(!editor->modified);
        // The autosave wrote the document, which already held the other program's text, plus the
        // b.
        QCOMPARE(TestEnv::readFile(path), QByteArray("changed elsewhereb"));
        QVERIFY2(noDialog.allAnswered(), qPrintable(noDialog.report()));
    }

private:
    std::unique_ptr<Editor> newEditor()
    {
        // No parent, a fixed font and tab stop 40; index 3 is what every newName check expects as
        // the second argument.
        auto editor = std::make_unique<Editor>(nullptr, QFont(QStringLiteral("DejaVu Sans"), 11), 40);
        editor->index = 3;
        return editor;
    }

    // An editor showing a file with this content, not modified.

    std::unique_ptr<Editor> editorOnFile(const QString& name, const QByteArray& content)
    {
        // Null when writing or opening fails, so each caller checks the result before use.
        const QString path = dir->filePath(name);
        if (!TestEnv::writeFile(path, content))
            return nullptr;
        auto editor = newEditor();
        if (!editor->open(path))
            return nullptr;
        // Text typed after editorOnFile goes to the end of the file's content.
        moveToEnd(*editor);
        return editor;
    }

    // Replaced in init(), so each test starts with an empty directory.
    std::unique_ptr<QTemporaryDir> dir;
    // URLs received by openFileUrl, cleared in init().
    QList<QUrl> openedUrls;
};

QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
