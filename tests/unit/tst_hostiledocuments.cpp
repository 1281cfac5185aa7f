// Hostile and damaged documents: each opens within a second, the message bar tells what could not
// be shown as it is, and a save without an edit writes nothing shorter than the file held.
#include "document/documentbuilder.h"
#include "document/documentloader.h"
#include "editor/editor.h"
#include "mainwindow/mainwindow.h"
#include "widgets/messagebar.h"

#include "dialoganswerer.h"
#include "mainwindowfixture.h"
#include "testenv.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>

using namespace WindowParts;

namespace {

// How the document is shown once open.
enum class Shown { Rich, HtmlSource, Plain };

QByteArray nested(const char* open, int depth, const char* inside, const char* close)
{
    return QByteArray(open).repeated(depth) + inside + QByteArray(close).repeated(depth);
}

// What reopening the saved file shows.
std::unique_ptr<QTextDocument> reopened(const QString& path, const QByteArray& bytes)
{
    return std::move(buildDocument(bytes, isRichText(path), DocumentSettings()).document);
}

// The window answers within this time (a large file goes on loading in the background), and the
// document is shown soon after; a freezing document took from 9 s (16 nested tables) to minutes.
// The limits leave room for a sanitizer build on a busy machine, where a second is not much.
constexpr int answerLimit = 4000;
constexpr int shownLimit = 8000;

} // namespace

Q_DECLARE_METATYPE(Shown)

class TestHostileDocuments : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::initTestCase(); }

    void init()
    {
        TestEnv::cleanProgramDir();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }

    void cleanup()
    {
        DocumentLoader::backgroundAbove = qint64(1) << 20;
        DocumentLoader::pieceSize = qsizetype(1) << 20;
        Document::progressDelay = 500;
        dir.reset();
        TestEnv::verifyNoStrayWindows();
    }

    void opensQuicklyAndSavesNothingShorter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Shown>("shown");
        QTest::addColumn<QString>("notice");   // how the bar's text begins; empty: no bar
        QTest::addColumn<QStringList>("kept"); // words the saved file still shows

        const QString dropped = QStringLiteral("Part of this file cannot be shown as rich text: from line %1 (“%2”) "
                                               "on, its text would be lost. It is shown as its HTML source instead, "
                                               "and saved as you see it.");
        QTest::newRow("unclosed link") << "link.html"
                                       << QByteArray("<p>first</p><link rel=\"stylesheet\" href=\"x.css\">"
                                                     "<p>second paragraph</p>\n")
                                       << Shown::HtmlSource << dropped.arg(1).arg("second paragraph")
                                       << QStringList{"first", "second paragraph"};
        QTest::newRow("unclosed title, second line")
            << "title.htm" << QByteArray("<p>one</p>\n<title>two\n<p>three</p>") << Shown::HtmlSource
            << dropped.arg(2).arg("two") << QStringList{"one", "two", "three"};
        QTest::newRow("unclosed script") << "script.nvk" << QByteArray("<p>before</p><script>var x;<p>after</p>")
                                         << Shown::HtmlSource << dropped.arg(1).arg("var x;")
                                         << QStringList{"before", "var x", "after"};
        QTest::newRow("less-than sign in text")
            << "less.html" << QByteArray("<p>if a < b and b > c then</p>") << Shown::HtmlSource
            << dropped.arg(1).arg("b and b > c then") << QStringList{"if a < b and b > c then"};

        const QString flattened = QStringLiteral("This file nests its elements %1 levels deep: those beyond 32 "
                                                 "levels (8 for tables) are shown flattened, their text kept, so "
                                                 "that the window stays responsive. Saving writes them flattened.");
        QTest::newRow("20 nested tables")
            << "tables.html" << nested("<table><tr><td>", 20, "deep", "</td></tr></table>") << Shown::Rich
            << flattened.arg(20) << QStringList{"deep"};
        QTest::newRow("10,000 nested lists") << "lists.html" << nested("<ul><li>", 10000, "deep", "</li></ul>")
                                             << Shown::Rich << flattened.arg(10000) << QStringList{"deep"};
        QTest::newRow("10,000 nested block quotes")
            << "quotes.html" << nested("<blockquote>", 10000, "deep", "</blockquote>") << Shown::Rich
            << flattened.arg(10000) << QStringList{"deep"};
        QTest::newRow("10,000 unclosed bold") << "bold.html" << QByteArray("<b>").repeated(10000) + "deep"
                                              << Shown::Rich << flattened.arg(10000) << QStringList{"deep"};

        QTest::newRow("text after a stray table end")
            << "stray.html" << QByteArray("<td>a</td></table>z") << Shown::Rich << QString() << QStringList{"a", "z"};
        QTest::newRow("entities, comments, style, head")
            << "entities.html"
            << QByteArray("<html><head><title>T</title><style>p{}</style></head><body><!-- note -->"
                          "<p>caf&eacute; &amp; &#x263A; &unknown; AT&T 1&lt;2</p></body></html>")
            << Shown::Rich << QString() << QStringList{"café & ☺ &unknown; AT&T 1<2"};

        // Kept as they are, but drawn as replacement marks: the user is told where.
        const QString unshown = QStringLiteral("This file holds characters that cannot be shown: %1, the first on "
                                               "line %2. They are shown as \uFFFD and saved unchanged.");
        QTest::newRow("separators in plain text") << "separators.txt" << QByteArray("a\u2029b\uFDD0c\uFDD1d\n")
                                                  << Shown::Plain << unshown.arg(3).arg(1) << QStringList();
        QTest::newRow("separators in UTF-16") << "utf16.txt"
                                              << QByteArray("\xFF\xFE"
                                                            "a\0\x29\x20"
                                                            "b\0\xD0\xFD\n\0",
                                                            12)
                                              << Shown::Plain << unshown.arg(2).arg(1) << QStringList();
        QTest::newRow("noncharacters further down")
            << "nonchar.txt" << QByteArray("first\nsecond \uFFFF and \U0010FFFF\nthird \uFDEF\n") << Shown::Plain
            << unshown.arg(3).arg(2) << QStringList();
        QTest::newRow("lone surrogate in UTF-16") << "surrogate.txt"
                                                  << QByteArray("\xFF\xFE"
                                                                "a\0\n\0\x00\xD8"
                                                                "b\0",
                                                                10)
                                                  << Shown::Plain << unshown.arg(1).arg(2) << QStringList();
        // U+DC00 without its pair is what stands for U+2029 in the program: such a file is read
        // byte by byte rather than saved with a separator in its place.
        QTest::newRow("lone U+DC00 in UTF-16") << "dc00.txt"
                                               << QByteArray("\xFF\xFE"
                                                             "a\0\x00\xDC"
                                                             "b\0",
                                                             8)
                                               << Shown::Plain << QString() << QStringList();
        QTest::newRow("a character outside the first plane, in HTML")
            << "emoji.html" << QByteArray("<p>\U0001F600 &#x1F600;</p>") << Shown::Rich << QString() << QStringList();
    }
    void opensQuicklyAndSavesNothingShorter()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(Shown, shown);
        QFETCH(QString, notice);
        QFETCH(QStringList, kept);
        const QString path = dir->filePath(name);
        QVERIFY(TestEnv::writeFile(path, bytes));

        NVKMainWin win;
        QElapsedTimer opening;
        opening.start();
        win.open(QStringList{path});
        QVERIFY2(opening.elapsed() < answerLimit, qPrintable(QStringLiteral("%1 ms").arg(opening.elapsed())));
        Editor* editor = win.currentTabEditor();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->loading(), shownLimit);
        QCOMPARE(tabsOf(win).tabText(0), name);
        QCOMPARE(editor->documentModel()->htmlSource, shown == Shown::HtmlSource);
        auto* bar = win.findChild<MessageBar*>(QStringLiteral("messageBar"));
        if (notice.isEmpty())
            QVERIFY(!bar || !bar->isVisibleTo(&win));
        else
            QCOMPARE(bar ? bar->text() : QString(), notice);

        DialogAnswerer noDialog;
        QVERIFY(editor->save());
        QVERIFY2(noDialog.allAnswered(), qPrintable(noDialog.report()));
        const QByteArray saved = TestEnv::readFile(path);
        if (shown != Shown::Rich) {
            QCOMPARE(saved, bytes);
            return;
        }
        // Rich text is written as the editor's HTML: reopened, it is the document that was shown.
        const std::unique_ptr<QTextDocument> again = reopened(path, saved);
        QCOMPARE(again->toPlainText(), editor->toPlainText());
        QCOMPARE(again->blockCount(), editor->document()->blockCount());
        for (const QString& words : kept)
            QVERIFY2(again->toPlainText().contains(words), qPrintable(words));
    }

    // The HTML source is edited as plain text; once the HTML is mended, a reload shows it as rich text.
    void htmlSourceIsEditedAsText()
    {
        const QString path = dir->filePath(QStringLiteral("page.html"));
        const QByteArray bytes("<p>first</p><link rel=x><p>second</p>");
        QVERIFY(TestEnv::writeFile(path, bytes));
        NVKMainWin win;
        win.open(QStringList{path});
        Editor* editor = win.currentTabEditor();
        QVERIFY(editor->documentModel()->htmlSource);
        QCOMPARE(editor->toPlainText(), QString::fromUtf8(bytes));

        QTextCursor cursor(editor->document());
        cursor.setPosition(12);
        cursor.setPosition(24, QTextCursor::KeepAnchor); // the link
        editor->setTextCursor(cursor);
        QTest::keyClick(editor, Qt::Key_Delete);
        QVERIFY(editor->modified);
        QVERIFY(editor->save());
        QCOMPARE(TestEnv::readFile(path), QByteArray("<p>first</p><p>second</p>"));

        QVERIFY(editor->reload());
        QVERIFY(!editor->documentModel()->htmlSource);
        QCOMPARE(editor->toPlainText(), QStringLiteral("first\nsecond"));
    }

    // A file cut short (or grown) by another program while it is read: the text read is shown, the
    // user is told and offered a reload, and a save without an edit writes nothing.
    void fileChangedWhileRead()
    {
        const QString path = dir->filePath(QStringLiteral("log.txt"));
        const QByteArray whole = QByteArray("a line of the log\n").repeated(200000);
        QVERIFY(TestEnv::writeFile(path, whole));
        DocumentLoader::backgroundAbove = -1;
        DocumentLoader::pieceSize = 3; // long enough a read for the cut to come in its middle
        Document::progressDelay = 0;

        NVKMainWin win;
        win.open(QStringList{path});
        Editor* editor = win.currentTabEditor();
        QVERIFY(editor->loading());
        // The cut comes once reading has begun: a file cut before the loader starts is read as it
        // is then, which a busy machine made this test take for a file not changed at all.
        QSignalSpy progress(editor->documentModel(), &Document::loadingProgress);
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(progress.cbegin(), progress.cend(),
                                             [](const QList<QVariant>& told) { return told.at(0).toInt() > 0; }),
                                 30000);
        QVERIFY(QFile::resize(path, 1000));
        QTRY_VERIFY_WITH_TIMEOUT(!editor->loading(), 30000);
        QVERIFY(editor->documentModel()->changedWhileRead());
        auto* bar = win.findChild<MessageBar*>(QStringLiteral("messageBar"));
        QVERIFY(bar && bar->isVisibleTo(&win));
        QVERIFY2(bar->text().startsWith(QStringLiteral("This file was changed by another program while it was read (")),
                 qPrintable(bar->text()));

        DialogAnswerer noDialog;
        QVERIFY(!editor->save());
        win.saveAll();
        QVERIFY2(noDialog.allAnswered(), qPrintable(noDialog.report()));
        QCOMPARE(QFileInfo(path).size(), 1000);

        DocumentLoader::pieceSize = qsizetype(1) << 20;
        auto* reload = win.findChild<QPushButton*>(QStringLiteral("reloadChangedFileButton"));
        QVERIFY(reload);
        QTest::mouseClick(reload, Qt::LeftButton);
        QTRY_VERIFY(!editor->loading());
        QVERIFY(!editor->documentModel()->changedWhileRead());
        QCOMPARE(editor->toPlainText().toUtf8(), whole.first(1000));
        QVERIFY(editor->save());
        QCOMPARE(TestEnv::readFile(path), whole.first(1000));
    }

    // Unsaved work on the HTML source of a file, kept after a crash, is still saved as that source.
    void restoredHtmlSourceIsSavedAsText()
    {
        const QString path = dir->filePath(QStringLiteral("restored.html"));
        NVKMainWin win;
        Editor* editor = win.currentTabEditor();
        editor->restoreUnsaved(path, QStringLiteral("<p>a</p><link><p>b"), false, TextFormat());
        QVERIFY(editor->documentModel()->htmlSource);
        QVERIFY(editor->save());
        QCOMPARE(TestEnv::readFile(path), QByteArray("<p>a</p><link><p>b"));
    }

private:
    std::unique_ptr<QTemporaryDir> dir;
};

QTEST_MAIN(TestHostileDocuments)
#include "tst_hostiledocuments.moc"
