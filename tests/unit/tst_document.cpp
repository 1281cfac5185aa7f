/*
 * Tests Document end to end against real files in a temporary folder, with ScriptedQuestions
 * standing in for every dialog so that no modal box can appear. Before each test, init makes a
 * fresh folder, a new Document and a reset script. After each test, cleanup destroys the document
 * before the folder. ScriptedQuestions appends each question or failure to asked, so a test can
 * check what was asked, and in which order, alongside the signals caught by QSignalSpy. When a
 * name list runs out, the answer is an empty string, and when the changed-file answers run out,
 * the answer is Cancel.
 */
#include "document/diskwatch.h"
#include "document/document.h"
#include "document/documentquestions.h"

#include "testenv.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

using TestEnv::readFile;
using TestEnv::writeFile;

namespace {

// Answers a document's questions from a script and records what it was asked and told; a
// question without an answer is a failure of the test, never a box on the screen.
class ScriptedQuestions : public DocumentQuestions {
public:
    // Answers to saveFileName, used front to back, one per question; an empty list gives an empty
    // name.
    QStringList saveNames;
    QStringList newNames;
    // One answer is used per changed-on-disk question; once the list is empty, every further
    // question gets Cancel.
    QList<ChangedFile> changedFileAnswers;
    bool formatLoss = false;
    // Shared answer for both reloading and reopening with unsaved changes dropped.
    bool dropChanges = false;
    QStringList asked; // every question and failure, in order

    // Always declines a large file, so no test reads one.
    bool readLargeFile(const QString&, qint64) override
    {
        note("large file");
        return false;
    }
    QString saveFileName() override
    {
        note("save name");
        return take(saveNames);
    }
    bool confirmFormatLoss() override
    {
        note("format loss");
        return formatLoss;
    }
    bool reloadDroppingChanges(const QString&) override
    {
        note("drop changes");
        return dropChanges;
    }
    bool reopenDroppingChanges(const QString&, const QString&) override
    {
        note("drop changes to reopen");
        return dropChanges;
    }
    // Only the path is recorded, so checks do not depend on the wording of the message.
    void tellUnencodable(const QString& path, const QString&) override { note("unencodable " + path); }
    ChangedFile overwriteChangedFile(const QString&) override
    {
        note("changed on disk");
        return changedFileAnswers.isEmpty() ? ChangedFile::Cancel : changedFileAnswers.takeFirst();
    }
    QString newFileName(const QString&) override
    {
        note("new name");
        return take(newNames);
    }
    void tellSavingError(const QString& path, const QString&) override { note("saving error " + path); }
    // The failure is recorded as its integer value followed by the detail.
    void tell(Failure failure, const QString& detail) override
    {
        note(QStringLiteral("failure %1 %2").arg(int(failure)).arg(detail));
    }

private:
    void note(const QString& what) { asked << what; }
    static QString take(QStringList& list) { return list.isEmpty() ? QString() : list.takeFirst(); }
};

// Inserts through a cursor at the end of the text, so the edit goes through the QTextDocument the
// way typing would and sets modified.
void type(Document& document, const QString& text)
{
    QTextCursor cursor(document.textDocument());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

} // namespace

class TestDocument : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Document> document;
    ScriptedQuestions questions;

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        document = std::make_unique<Document>();
        // QTest runs every slot on one TestDocument object, so without this assignment the scripts
        // and asked record would carry over from the previous test.
        questions = ScriptedQuestions();
        // The pointer stays valid because questions is a member and cleanup destroys the document
        // first.
        document->setQuestions(&questions);
    }

    void cleanup()
    {
        document.reset();
        dir.reset();
    }

    // The life of one file, as a window would drive it, with no modal box anywhere.
    void loadEditSaveReloadRename()
    {
        const QString path = dir->filePath(QStringLiteral("notes.txt"));
        // CRLF ends on disk; after loading, the text holds plain \n, and saving restores each
        // \r\n.
        QVERIFY(writeFile(path, "first line\r\nsecond line\r\n"));

        QSignalSpy opened(document.get(), &Document::opened);
        QCOMPARE(document->load(path, true), NVKGlobal::FileOpening::Opened);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(document->path(), path);
        QVERIFY(!document->modified);
        QCOMPARE(document->textDocument()->toPlainText(), QStringLiteral("first line\nsecond line\n"));

        QSignalSpy edited(document.get(), &Document::edited);
        type(*document, QStringLiteral("third line"));
        QVERIFY(document->modified);
        QVERIFY(!edited.isEmpty());
        // The first argument of the last edited signal is true once the text differs from the
        // file.
        QCOMPARE(edited.last().at(0).toBool(), true);

        QSignalSpy saved(document.get(), &Document::saved);
        QVERIFY(document->save());
        QCOMPARE(saved.count(), 1);
        QVERIFY(!document->modified);
        // Each line keeps its own line end; the new one takes theirs.
        QCOMPARE(readFile(path), QByteArray("first line\r\nsecond line\r\nthird line"));

        // Another program writes the file: the watch reloads a document without unsaved changes.
        QSignalSpy reloaded(document.get(), &Document::reloaded);
        QSignalSpy notices(document.get(), &Document::notice);
        // Nothing calls reload here; QTRY_COMPARE runs the event loop until the disk watch has
        // reacted, or until its timeout passes.
        QVERIFY(writeFile(path, "written elsewhere\n"));
        QTRY_COMPARE(reloaded.count(), 1);
        QCOMPARE(document->textDocument()->toPlainText(), QStringLiteral("written elsewhere\n"));
        QVERIFY(!document->modified);
        QTRY_VERIFY(!notices.isEmpty());

        QSignalSpy renamed(document.get(), &Document::renamed);
        // A bare name is given, and the renamed file ends up in the same folder, as the check on
        // path() below shows.
        questions.newNames = {QStringLiteral("renamed.txt")};
        QVERIFY(document->rename());
        QCOMPARE(renamed.count(), 1);
        // The renamed signal carries the old path.
        QCOMPARE(renamed.last().at(0).toString(), path);
        QCOMPARE(document->path(), dir->filePath(QStringLiteral("renamed.txt")));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(readFile(document->path()), QByteArray("written elsewhere\n"));
        // Loading, saving and the outside reload asked nothing; rename asked only for the new
        // name.
        QCOMPARE(questions.asked, QStringList{QStringLiteral("new name")});
    }

    // Saving over a file another program changed asks first; each answer does what it says.
    void saveOverOutsideChange_data()
    {
        // Each row gives the answer, the result of save(), the bytes left on disk and the text
        // left in the document. Overwrite writes mine and returns true. Reload returns false and
        // takes theirs into the document. Cancel returns false and leaves both sides unchanged.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QByteArray>("onDisk");
        QTest::addColumn<QString>("text");
        QTest::newRow("overwrite") << int(DocumentQuestions::ChangedFile::Overwrite) << true << QByteArray("mine")
                                   << "mine";
        QTest::newRow("reload") << int(DocumentQuestions::ChangedFile::Reload) << false << QByteArray("theirs")
                                << "theirs";
        QTest::newRow("cancel") << int(DocumentQuestions::ChangedFile::Cancel) << false << QByteArray("theirs")
                                << "mine";
    }

    void saveOverOutsideChange()
    {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QFETCH(QByteArray, onDisk);
        QFETCH(QString, text);
        const QString path = dir->filePath(QStringLiteral("shared.txt"));
        QVERIFY(writeFile(path, "original"));
        QCOMPARE(document->load(path, false), NVKGlobal::FileOpening::Opened);
        // Replaces the whole text so that the document holds exactly mine.
        QTextCursor all(document->textDocument());
        all.select(QTextCursor::Document);
        all.insertText(QStringLiteral("mine"));
        // Written before the watch could look: the save itself must notice.
        QVERIFY(writeFile(path, "theirs"));
        questions.changedFileAnswers = {DocumentQuestions::ChangedFile(answer)};
        QCOMPARE(document->save(), saved);
        // Exactly one question is asked, whatever the answer.
        QCOMPARE(questions.asked, QStringList{QStringLiteral("changed on disk")});
        QCOMPARE(readFile(path), onDisk);
        QCOMPARE(document->textDocument()->toPlainText(), text);
    }

    // Without anyone to ask, every question gets its safe answer: nothing is written or lost.
    void withoutQuestionsNothingIsRisked()
    {
        // With no questions object, save has no name to use and the format loss cannot be
        // confirmed, so both operations refuse.
        document->setQuestions(nullptr);
        type(*document, QStringLiteral("never saved"));
        QVERIFY(!document->save()); // would need a name
        QVERIFY(!document->rename());
        QVERIFY(document->modified);

        const QString path = dir->filePath(QStringLiteral("rich.nvk"));
        // An .nvk file holding HTML.
        QVERIFY(writeFile(path, "<p><b>bold</b></p>"));
        QCOMPARE(document->load(path, false), NVKGlobal::FileOpening::Opened);
        QVERIFY(!document->saveAs(dir->filePath(QStringLiteral("plain.txt")))); // formatting would be lost
        QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("plain.txt"))));
        // A refused saveAs leaves the document on its old path.
        QCOMPARE(document->path(), path);
    }

    // A failed save is told, keeps the document unsaved and its file where it was.
    void failedSaveIsTold()
    {
        type(*document, QStringLiteral("text"));
        // The folder does not exist, so writing must fail.
        const QString missingFolder = dir->filePath(QStringLiteral("missing/notes.txt"));
        QSignalSpy modifiedChanged(document.get(), &Document::modifiedChanged);
        QVERIFY(!document->saveAs(missingFolder));
        QVERIFY(document->modified);
        // A document that was never saved still has no file after the failed saveAs.
        QVERIFY(!document->file);
        QCOMPARE(questions.asked, QStringList{QStringLiteral("saving error ") + missingFolder});
    }
};

QTEST_MAIN(TestDocument)
#include "tst_document.moc"
