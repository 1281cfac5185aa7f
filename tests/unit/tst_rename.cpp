/*
 * Tests file renaming at three levels: the RenameWindow dialog on its own, Editor::rename with its
 * checks on disk, and the main window after an editor is renamed. Each test gets a fresh
 * QTemporaryDir from init(), and cleanup() deletes it before checking for leftover windows.
 * Editor::rename opens its dialogs modally, so every test first queues answers on a
 * DialogAnswerer, in the order the dialogs will appear, and only then calls rename. Results are
 * read back from the directory listing, the editor's file and modified flag, and the arguments
 * recorded from Editor::newName.
 */
#include "filesizelimit.h"
#include "base/constants.h"
#include "editor/editor.h"
#include "editor/renamewindow.h"
#include "mainwindow/mainwindow.h"
#include "settings/recentfileslist.h"

#include "dialoganswerer.h"
#include "mainwindowfixture.h"
#include "messages.h"
#include "testenv.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace WindowParts;

using TestEnv::readFile;
using TestEnv::writeFile;

namespace {

// Expected dialog texts; %1 is the name as typed, base plus extension, such as "b.txt" or
// "../escaped.txt".
const QString existsText = QStringLiteral("\"%1\" already exists in the same directory.");
const QString invalidText = QStringLiteral("\"%1\" is not a valid file name.");
const QString formatWarningText =
    QStringLiteral("If you switch to *.txt format, you will lose all text formatting. Confirm?");

// Answers the rename dialog: checks that it was filled with expectedBase, then types base and
// picks extension (a null string keeps what the dialog shows) and clicks Rename, or Cancel.
std::function<QString(QWidget*)> renameWindow(const QString& expectedBase, const QString& base = QString(),
                                              const QString& extension = QString(), bool accept = true)
{
    // Each failed check returns a description of what the handler found; an empty QString means
    // every step went through and the button was clicked.
    return [=](QWidget* w) -> QString {
        auto* window = qobject_cast<RenameWindow*>(w);
        if (!window)
            return QStringLiteral("not a rename window");
        auto* nameEdit = window->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
        auto* extensionBox = window->findChild<QComboBox*>(QStringLiteral("extensionBox"));
        auto* button =
            window->findChild<QPushButton*>(accept ? QStringLiteral("renameButton") : QStringLiteral("cancelButton"));
        if (!nameEdit || !extensionBox || !button)
            return QStringLiteral("child widgets not found");
        if (nameEdit->text() != expectedBase)
            return QStringLiteral("filled with \"%1\"").arg(nameEdit->text());
        // A null base leaves the edit as filled, but an empty, non-null one clears it, which is
        // how the "empty" row of invalidNamesStayInTheDirectory types nothing.
        if (!base.isNull())
            nameEdit->setText(base);
        if (!extension.isNull()) {
            // findText needs an exact item, such as ".nvk" or "" for a name without a dot; a
            // missing one returns before any button is clicked.
            const int i = extensionBox->findText(extension);
            if (i < 0)
                return QStringLiteral("no extension \"%1\"").arg(extension);
            extensionBox->setCurrentIndex(i);
        }
        // Queued, so the click runs from the event loop after this handler has returned rather
        // than inside it.
        QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
        return QString();
    };
}

// Emissions of newName whose oldName is a path: the ones that move entries of the recent list.
QList<QList<QVariant>> renameEmissions(const QSignalSpy& spy)
{
    QList<QList<QVariant>> found;
    for (const QList<QVariant>& args : spy) {
        // Argument 2 is the old name: empty or "*" marks an emission where the path did not change
        // (see renames), so only real moves are kept.
        const QString oldName = args.at(2).toString();
        if (!oldName.isEmpty() && oldName != QLatin1String("*"))
            found << args;
    }
    return found;
}

// Moves to the end so that the typed text is appended; the typing also leaves the editor modified,
// which the tests rely on.
void typeAtEnd(Editor& editor, const QString& text)
{
    editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&editor, text);
}

} // namespace

// The rename dialog, Editor::rename with its safeguards, and the main window following a rename.
class TestRename : public QObject {
    Q_OBJECT

private:
    // Recreated in init() for each test; reset in cleanup() removes it together with every file a
    // test left in it.
    std::unique_ptr<QTemporaryDir> dir;

    // Only builds the path inside the temporary directory; nothing is created.
    QString path(const QString& name) const { return dir->filePath(name); }
    // The default content is what failedRenameKeepsTheDocument expects back from toPlainText
    // before " typed".
    QString file(const QString& name, const QByteArray& content = "first line\n") const
    {
        writeFile(path(name), content);
        return path(name);
    }
    // Index 3 comes back as the second argument of each newName emission, which renames and
    // failedSaveWithOldNameTaken compare. A failed open gives nullptr, so callers QVERIFY the
    // result.
    static std::unique_ptr<Editor> openEditor(const QString& filePath)
    {
        auto editor = std::make_unique<Editor>(nullptr, QFont(), 40);
        editor->index = 3;
        if (!editor->open(filePath))
            return nullptr;
        return editor;
    }
    // Hidden and system entries are listed too, and only . and .. are left out, so a stray
    // temporary file or a link would show up in the comparisons.
    QStringList filesIn(const QString& directory) const
    {
        return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private slots:
    void initTestCase()
    {
        TestEnv::initTestCase();
        // The file dialog starts in the last directory that any program's dialog visited; a
        // user configuration of its own keeps that from being somewhere unreadable like /proc.
        QStandardPaths::setTestModeEnabled(true);
    }
    void init()
    {
        TestEnv::cleanProgramDir();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }
    void cleanup()
    {
        dir.reset();
        // The directory goes first, so that any editor or dialog still open is reported by the
        // window check.
        TestEnv::verifyNoStrayWindows();
    }

    // ---- The dialog ----

    void windowSplitsTheName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QStringList>("extensions");
        // The rows show this list in the order .txt, .nvk, .htm, .html: a supported extension is
        // moved to the front, and any other one is put in front of the list, lower-cased.
        const QStringList all = SUPPORTED_EXTENSIONS;
        QTest::newRow("upper-case supported") << "Notes.TXT"
                                              << "Notes" << all;
        QTest::newRow("rich, moved first") << "report.html"
                                           << "report" << QStringList{".html", ".txt", ".nvk", ".htm"};
        QTest::newRow("unsupported, lower-cased") << "data.CSV"
                                                  << "data" << QStringList{".csv"} + all;
        // With no dot, the extension box starts with an empty item.
        QTest::newRow("no dot") << "README"
                                << "README" << QStringList{""} + all;
        // Only the last dot splits, so "archive.tar.nvk" gives base "archive.tar" and extension
        // ".nvk".
        QTest::newRow("last dot counts") << "archive.tar.nvk"
                                         << "archive.tar" << QStringList{".nvk", ".txt", ".htm", ".html"};
        // A leading dot counts as the split, leaving an empty base and ".profile" as the
        // extension.
        QTest::newRow("hidden file") << ".profile"
                                     << "" << QStringList{".profile"} + all;
    }
    void windowSplitsTheName()
    {
        QFETCH(QString, name);
        QFETCH(QString, base);
        QFETCH(QStringList, extensions);
        RenameWindow window(nullptr, name);
        QCOMPARE(window.nameEdit.text(), base);
        QStringList items;
        for (int i = 0; i < window.extensionBox.count(); ++i)
            items << window.extensionBox.itemText(i);
        QCOMPARE(items, extensions);
        QCOMPARE(window.extensionBox.currentIndex(), 0);
        // getName joins the edit and the current item, so an untouched dialog for "Notes.TXT"
        // gives "Notes.txt"; the "upper-case extension" row of renames depends on this.
        QCOMPARE(window.getName(), base + extensions.first());
    }

    void windowLayout()
    {
        RenameWindow window(nullptr, QStringLiteral("a.txt"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Rename file"));
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        QCOMPARE(window.nameEdit.minimumWidth(), 300);
        QVERIFY(!window.extensionBox.isEditable());
        QCOMPARE(window.renameButton.text(), QStringLiteral("Rename"));
        QCOMPARE(window.cancelButton.text(), QStringLiteral("Cancel"));
        const auto position = [&](QWidget* w) {
            int row, column, rowSpan, columnSpan;
            window.layout.getItemPosition(window.layout.indexOf(w), &row, &column, &rowSpan, &columnSpan);
            return QList<int>{row, column, rowSpan, columnSpan};
        };
        // The edit spans columns 0 to 4 of row 0 and the box sits in column 5; in row 1 Rename is
        // in column 4 and Cancel in column 5, under the box.
        QCOMPARE(position(&window.nameEdit), (QList<int>{0, 0, 1, 5}));
        QCOMPARE(position(&window.extensionBox), (QList<int>{0, 5, 1, 1}));
        QCOMPARE(position(&window.renameButton), (QList<int>{1, 4, 1, 1}));
        QCOMPARE(position(&window.cancelButton), (QList<int>{1, 5, 1, 1}));
    }

    void windowButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("Rename") << "renameButton" << int(QDialog::Accepted);
        QTest::newRow("Cancel") << "cancelButton" << int(QDialog::Rejected);
    }
    // Both buttons close the dialog and getName is the same either way, so only result() tells the
    // caller whether to rename.
    void windowButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        RenameWindow window(nullptr, QStringLiteral("a.txt"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.nameEdit.clear();
        QTest::keyClicks(&window.nameEdit, QStringLiteral("chapter 2"));
        window.extensionBox.setCurrentIndex(window.extensionBox.findText(QStringLiteral(".nvk")));
        QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), result);
        QCOMPARE(window.getName(), QStringLiteral("chapter 2.nvk"));
    }

    // ---- Editor::rename ----

    void renames_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("base");      // null: as filled
        QTest::addColumn<QString>("extension"); // null: as filled
        QTest::addColumn<int>("warning");       // answer to "Format warning"; NoButton: not asked
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("finalName");
        QTest::addColumn<bool>("rich");
        const QByteArray text = "first line\n";
        const QByteArray html = "<p>some <b>bold</b> text</p>";
        // NoButton in the warning column means no format warning is expected for that row.
        const int none = QMessageBox::NoButton;
        QTest::newRow("new name, same extension")
            << "a.txt" << text << "b" << QString() << none << true << "b.txt" << false;
        QTest::newRow("name unchanged") << "a.txt" << text << QString() << QString() << none << true << "a.txt"
                                        << false;
        QTest::newRow("txt to nvk") << "a.txt" << text << QString() << ".nvk" << none << true << "a.nvk" << true;
        QTest::newRow("nvk to html") << "a.nvk" << html << QString() << ".html" << none << true << "a.html" << true;
        QTest::newRow("nvk to txt, confirmed")
            << "a.nvk" << html << QString() << ".txt" << int(QMessageBox::Yes) << true << "a.txt" << false;
        // Cancelling the warning stops everything: the typed base "b" is dropped and a.nvk stays
        // rich and unsaved.
        QTest::newRow("nvk to txt, cancelled") << "a.nvk" << html << "b"
                                               << ".txt" << int(QMessageBox::Cancel) << false << "a.nvk" << true;
        QTest::newRow("upper-case extension")
            << "Notes.TXT" << text << QString() << QString() << none << true << "Notes.txt" << false;
    }
    void renames()
    {
        QFETCH(QString, from);
        QFETCH(QByteArray, content);
        QFETCH(QString, base);
        QFETCH(QString, extension);
        QFETCH(int, warning);
        QFETCH(bool, result);
        QFETCH(QString, finalName);
        QFETCH(bool, rich);
        const QString oldPath = file(from, content);
        auto editor = openEditor(oldPath);
        QVERIFY(editor);
        // The typed text makes the editor modified, so a successful rename must also save, which
        // the check for "typed" on disk confirms.
        typeAtEnd(*editor, QStringLiteral(" typed"));
        QSignalSpy titles(editor.get(), &Editor::newName);

        DialogAnswerer answerer;
        answerer.custom(QStringLiteral("rename window"),
                        renameWindow(QFileInfo(from).completeBaseName(), base, extension));
        // Only a switch from rich to .txt queues the warning, with Yes and Cancel as its buttons.
        if (warning != QMessageBox::NoButton)
            answerer.messageBox(QMessageBox::Warning, QStringLiteral("Format warning"), formatWarningText,
                                QMessageBox::StandardButton(warning), QMessageBox::Yes | QMessageBox::Cancel);
        QCOMPARE(editor->rename(), result);
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        const QString finalPath = path(finalName);
        // Exactly one entry remains: after a move no copy is left under the old name.
        QCOMPARE(filesIn(dir->path()), QStringList{finalName});
        QCOMPARE(editor->file->fileName(), finalPath);
        // A successful rename saves, so modified is false exactly when rename returned true.
        QCOMPARE(editor->modified, !result);
        const QByteArray written = readFile(finalPath);
        // On failure the file still holds its original bytes and no move was announced.
        if (!result) {
            QCOMPARE(written, content);
            QVERIFY(renameEmissions(titles).isEmpty());
            return;
        }
        QVERIFY2(written.contains("typed"), written.constData());
        // Rich files are written as HTML with a doctype; a plain result holds no '<' at all, so
        // "nvk to txt, confirmed" must have converted the markup to text.
        QCOMPARE(written.contains("<!DOCTYPE HTML"), rich);
        if (!rich)
            QVERIFY2(!written.contains('<'), written.constData());
        // "*" is expected when the path stays the same, as in "name unchanged"; "Notes.TXT" to
        // "Notes.txt" is a different path string, so it reports the old path.
        const QString expectedOldName = finalPath == oldPath ? QStringLiteral("*") : oldPath;
        QCOMPARE(titles.last(), (QList<QVariant>{finalName, 3, expectedOldName}));
    }

    void existingTargetIsKept_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("secondBase"); // null: the second dialog is cancelled
        QTest::newRow("file, then cancel") << "file" << QString();
        QTest::newRow("file, then a free name") << "file"
                                                << "c";
        QTest::newRow("directory") << "directory" << QString();
        // b.txt is a link to elsewhere.txt, which is never created; a check that follows the link
        // would find nothing there, yet the name must still count as taken.
        QTest::newRow("dangling symbolic link") << "link" << QString();
    }
    void existingTargetIsKept()
    {
        QFETCH(QString, kind);
        QFETCH(QString, secondBase);
        const QString oldPath = file(QStringLiteral("a.txt"), "mine\n");
        const QString taken = path(QStringLiteral("b.txt"));
        const QString linkTarget = path(QStringLiteral("elsewhere.txt"));
        if (kind == QLatin1String("file"))
            QVERIFY(writeFile(taken, "other\n"));
        else if (kind == QLatin1String("directory"))
            QVERIFY(QDir().mkdir(taken));
        else
            QVERIFY(QFile::link(linkTarget, taken));
        auto editor = openEditor(oldPath);
        QVERIFY(editor);
        typeAtEnd(*editor, QStringLiteral(" typed"));

        DialogAnswerer answerer;
        // After the refusal the dialog opens again filled with "a", the file's own base, not with
        // the rejected "b"; the second answer cancels or types secondBase.
        answerer.custom(QStringLiteral("rename window"), renameWindow(QStringLiteral("a"), QStringLiteral("b")))
            .messageBox(QMessageBox::Critical, QStringLiteral("Renaming impossible"), existsText.arg("b.txt"),
                        QMessageBox::Ok)
            .custom(QStringLiteral("rename window again"),
                    renameWindow(QStringLiteral("a"), secondBase, QString(), !secondBase.isNull()));
        // Only a free second name makes rename succeed.
        QCOMPARE(editor->rename(), !secondBase.isNull());
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        // Whatever held b.txt is left exactly as it was.
        if (kind == QLatin1String("file"))
            QCOMPARE(readFile(taken), QByteArray("other\n"));
        else if (kind == QLatin1String("directory"))
            QVERIFY(QFileInfo(taken).isDir());
        else
            QCOMPARE(QFileInfo(taken).symLinkTarget(), linkTarget);
        // Nothing was written through the link.
        QVERIFY(!QFile::exists(linkTarget));
        if (secondBase.isNull()) {
            QCOMPARE(editor->file->fileName(), oldPath);
            QCOMPARE(readFile(oldPath), QByteArray("mine\n"));
            // A cancelled retry keeps the old path, the old bytes on disk and the unsaved edit.
            QVERIFY(editor->modified);
        } else {
            QVERIFY(!QFile::exists(oldPath));
            QCOMPARE(editor->file->fileName(), path(secondBase + ".txt"));
            // A free name moves the file and saves it: "mine\n" plus the typed text, with no
            // newline added at the end.
            QCOMPARE(readFile(editor->file->fileName()), QByteArray("mine\n typed"));
        }
    }

    void invalidNamesStayInTheDirectory_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("extension");
        QTest::newRow("parent directory") << "../escaped"
                                          << ".txt";
        QTest::newRow("subdirectory") << "sub/inner"
                                      << ".txt";
        // The file "notes" has no dot, so "" is an item of the extension box, and these rows
        // select it.
        QTest::newRow("..") << ".."
                            << "";
        QTest::newRow(".") << "."
                           << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void invalidNamesStayInTheDirectory()
    {
        QFETCH(QString, base);
        QFETCH(QString, extension);
        // notes sits in docs next to an empty sub directory, so a file landing in sub, in docs or
        // in its parent would show up below.
        const QString docs = path(QStringLiteral("docs"));
        const QString oldPath = docs + QStringLiteral("/notes");
        QVERIFY(writeFile(oldPath, "mine\n"));
        QVERIFY(QDir().mkpath(docs + QStringLiteral("/sub")));
        auto editor = openEditor(oldPath);
        QVERIFY(editor);
        QSignalSpy titles(editor.get(), &Editor::newName);

        DialogAnswerer answerer;
        answerer.custom(QStringLiteral("rename window"), renameWindow(QStringLiteral("notes"), base, extension))
            .messageBox(QMessageBox::Critical, QStringLiteral("Renaming impossible"), invalidText.arg(base + extension),
                        QMessageBox::Ok)
            .custom(QStringLiteral("rename window again"),
                    renameWindow(QStringLiteral("notes"), QString(), QString(), false));
        QVERIFY(!editor->rename());
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        QCOMPARE(editor->file->fileName(), oldPath);
        QCOMPARE(filesIn(docs), (QStringList{"notes", "sub"}));
        QCOMPARE(filesIn(docs + "/sub"), QStringList());
        QCOMPARE(filesIn(dir->path()), (QStringList{"docs"}));
        QCOMPARE(readFile(oldPath), QByteArray("mine\n"));
        // No newName at all, not even a title update.
        QVERIFY(titles.isEmpty());
    }

    void failedRenameKeepsTheDocument_data()
    {
        QTest::addColumn<QString>("vanished"); // what disappears after opening
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("saving"); // the failure is the save's, not the rename's
        QTest::newRow("directory, new name") << "docs"
                                             << "b" << false;
        QTest::newRow("file, new name") << "docs/a.txt"
                                        << "b" << false;
        // Keeping the name only saves, and a failed save is reported as a failure.
        QTest::newRow("directory, name unchanged") << "docs" << QString() << true;
    }
    void failedRenameKeepsTheDocument()
    {
        QFETCH(QString, vanished);
        QFETCH(QString, base);
        QFETCH(bool, saving);
        const QString oldPath = file(QStringLiteral("docs/a.txt"));
        auto editor = openEditor(oldPath);
        QVERIFY(editor);
        typeAtEnd(*editor, QStringLiteral(" typed"));
        // Removed after opening, so the editor still holds a path that no longer exists.
        if (vanished == QLatin1String("docs"))
            QVERIFY(QDir(path(vanished)).removeRecursively());
        else
            QVERIFY(QFile::remove(path(vanished)));
        QSignalSpy titles(editor.get(), &Editor::newName);

        DialogAnswerer answerer;
        // A new name fails as a rename; keeping the name fails as a save, and that message names
        // the old path.
        answerer.custom(QStringLiteral("rename window"), renameWindow(QStringLiteral("a"), base))
            .messageBox(QMessageBox::Critical, saving ? Messages::savingErrorTitle : QStringLiteral("Renaming error"),
                        saving ? Messages::savingError(oldPath) : QStringLiteral("The file could not be renamed."),
                        QMessageBox::Ok);
        QVERIFY(!editor->rename());
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        QCOMPARE(editor->file->fileName(), oldPath);
        QCOMPARE(editor->toPlainText(), QStringLiteral("first line\n typed"));
        QVERIFY(editor->modified);
        QVERIFY(renameEmissions(titles).isEmpty());
        // The new name was not created, whether or not docs still exists.
        QVERIFY(!QFile::exists(path(QStringLiteral("docs/b.txt"))));
    }

    void failedSaveGivesTheOldNameBack_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::newRow("unedited") << false;
        QTest::newRow("edited") << true;
    }
    void failedSaveGivesTheOldNameBack()
    {
        QFETCH(bool, edited);
        // 50000 bytes, far above the 1000 given to FileSizeLimit below, so the save after the
        // rename cannot succeed.
        const QByteArray content(50000, 'h');
        const QString oldPath = file(QStringLiteral("a.txt"), content);
        const QString newPath = path(QStringLiteral("a.nvk"));
        auto editor = openEditor(oldPath);
        QVERIFY(editor);
        if (edited)
            typeAtEnd(*editor, QStringLiteral(" typed"));
        QSignalSpy titles(editor.get(), &Editor::newName);

        DialogAnswerer answerer;
        // The error names a.nvk: the move itself went through and then the save failed.
        answerer.custom(QStringLiteral("rename window"), renameWindow(QStringLiteral("a"), QString(), ".nvk"))
            .messageBox(QMessageBox::Critical, Messages::savingErrorTitle, Messages::savingError(newPath),
                        QMessageBox::Ok);
        {
            // Renaming writes nothing; the save does not fit.
            FileSizeLimit limit(1000);
            // The block ends the limit's lifetime right after the call.
            QVERIFY(!editor->rename());
        }
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        // The file was moved back: only a.txt remains, with its bytes unchanged.
        QCOMPARE(filesIn(dir->path()), QStringList{"a.txt"});
        QCOMPARE(readFile(oldPath), content);
        QCOMPARE(editor->file->fileName(), oldPath);
        QCOMPARE(editor->toPlainText(), QString::fromLatin1(content) + (edited ? QStringLiteral(" typed") : QString()));
        QCOMPARE(editor->modified, edited);
        // The title shows "* " while the edit is unsaved, and renameEmissions being empty means no
        // emission reported a move.
        QCOMPARE(titles.last().at(0).toString(), edited ? QStringLiteral("* a.txt") : QStringLiteral("a.txt"));
        QVERIFY(renameEmissions(titles).isEmpty());
    }

    // The same failed save, except that a.txt is recreated while the error box is shown, so the
    // file cannot be moved back.
    void failedSaveWithOldNameTaken()
    {
        const QByteArray content(50000, 'h');
        const QString oldPath = file(QStringLiteral("a.txt"), content);
        const QString newPath = path(QStringLiteral("a.nvk"));
        auto editor = openEditor(oldPath);
        QVERIFY(editor);
        QSignalSpy titles(editor.get(), &Editor::newName);

        DialogAnswerer answerer;
        answerer.custom(QStringLiteral("rename window"), renameWindow(QStringLiteral("a"), QString(), ".nvk"))
            .custom(QStringLiteral("saving error; meanwhile a new a.txt appears"), [&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || box->text() != Messages::savingError(newPath))
                    return QStringLiteral("not the saving error");
                // Written from inside the handler, after the save has failed but before rename
                // goes on.
                if (!writeFile(oldPath, "intruder\n"))
                    return QStringLiteral("cannot write a.txt");
                QMetaObject::invokeMethod(box->button(QMessageBox::Ok), "click", Qt::QueuedConnection);
                return QString();
            });
        {
            FileSizeLimit limit(1000);
            QVERIFY(!editor->rename());
        }
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        // Neither file is lost: the document's file stays under its new name.
        QCOMPARE(readFile(oldPath), QByteArray("intruder\n"));
        QCOMPARE(readFile(newPath), content);
        QCOMPARE(editor->file->fileName(), newPath);
        QVERIFY(editor->modified);
        // The editor stays on a.nvk, modified, and its last emission reports the move from a.txt.
        QCOMPARE(titles.last(), (QList<QVariant>{QStringLiteral("* a.nvk"), 3, oldPath}));
    }

    // An editor with no file: rename asks for a file name and saves under it.
    void newDocumentIsSavedInstead()
    {
        Editor editor(nullptr, QFont(), 40);
        typeAtEnd(editor, QStringLiteral("fresh"));
        const QString target = path(QStringLiteral("new.txt"));
        DialogAnswerer answerer;
        answerer.fileDialog(Messages::saveFileTitle, target);
        QVERIFY(editor.rename());
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));
        // The typed text is written as is, with no newline added.
        QCOMPARE(readFile(target), QByteArray("fresh"));
    }

    // ---- The main window ----

    void mainWindowFollowsTheRename()
    {
        const QString other = file(QStringLiteral("other.txt"));
        const QString oldPath = file(QStringLiteral("a.txt"));
        const QString newPath = path(QStringLiteral("renamed.nvk"));
        DialogAnswerer answerer;
        NVKMainWin win;
        // The tab is found by its path, since the order of tabs after opening is not relied on.
        win.open(QStringList{other, oldPath});
        int tab = -1;
        for (int i = 0; i < tabsOf(win).count(); ++i)
            if (win.editorAt(i)->file && win.editorAt(i)->file->fileName() == oldPath)
                tab = i;
        QVERIFY(tab >= 0);
        tabsOf(win).setCurrentIndex(tab);
        // The recent list holds the most recent path first.
        QCOMPARE(recentPathsOf(win), (QList<QString>{oldPath, other}));

        answerer.custom(QStringLiteral("rename window"),
                        renameWindow(QStringLiteral("a"), QStringLiteral("renamed"), QStringLiteral(".nvk")));
        actionOf(win, "actionRename")->trigger();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.report()));

        QVERIFY(QFile::exists(newPath));
        QVERIFY(!QFile::exists(oldPath));
        QCOMPARE(tabsOf(win).tabText(tab), QStringLiteral("renamed.nvk"));
        QCOMPARE(tabsOf(win).tabToolTip(tab), newPath);
        // The title is the file name, an en dash and the version constant.
        QCOMPARE(win.windowTitle(), QStringLiteral("renamed.nvk \u2013 ") + NVK_VER);
        // The renamed entry takes the old path's place at the head of the list, and other stays
        // second.
        QCOMPARE(recentPathsOf(win), (QList<QString>{newPath, other}));
    }
};

QTEST_MAIN(TestRename)
#include "tst_rename.moc"
