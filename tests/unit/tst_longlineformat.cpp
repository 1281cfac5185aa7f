// Long lines of plain text are drawn without OpenType shaping, which halves the time of every edit
// in them; the user is told about a line long enough for edits to take a moment. Nothing of it
// reaches the file, the undo history or the modified state.
#include "document/documentbuilder.h"
#include "document/documentloader.h"
#include "editor/editor.h"
#include "layout/longblockcache.h"
#include "layout/longlineformat.h"
#include "widgets/messagebar.h"

#include "editorpage.h"
#include "testenv.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

QString run(qsizetype length)
{
    QString text(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i)
        text[i] = QLatin1Char("AbVaTo19+/"[i % 10]);
    return text;
}

bool unshaped(const QTextCharFormat& format)
{
    return format.fontStyleStrategy() & QFont::PreferNoShaping;
}

// Whether every character of the block is drawn unshaped (false for an empty block).
bool unshaped(const QTextBlock& block)
{
    bool any = false;
    for (QTextBlock::iterator i = block.begin(); !i.atEnd(); ++i) {
        if (!unshaped(i.fragment().charFormat()))
            return false;
        any = true;
    }
    return any;
}

} // namespace

class TestLongLineFormat : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::initTestCase(); }
    void init() { TestEnv::cleanProgramDir(); }
    void cleanup()
    {
        DocumentLoader::backgroundAbove = qint64(1) << 20;
        DocumentLoader::pieceSize = qsizetype(1) << 20;
        TestEnv::verifyNoStrayWindows();
    }

    // Only the long lines are marked, the text is the file's, and the document is as a fresh one:
    // no undo step, not modified. A line one character short is left as it was.
    void marksOnlyLongLines()
    {
        const int longBlock = LongBlockCache::longBlock;
        const QStringList lines = {QStringLiteral("short"), run(longBlock), run(longBlock - 1), QString(),
                                   run(longBlock + 7)};
        const QString text = lines.join(QLatin1Char('\n'));
        BuiltDocument built = buildDocument(text.toUtf8(), false, DocumentSettings());
        QTextDocument* document = built.document.get();
        QCOMPARE(document->toPlainText(), text);
        QCOMPARE(built.longestLine, qsizetype(longBlock + 7));
        const QList<bool> expected = {false, true, false, false, true};
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(unshaped(document->findBlockByNumber(i)) == expected[i], qPrintable(QString::number(i)));
        QCOMPARE(document->availableUndoSteps(), 0);
        QVERIFY(!document->isModified());

        // Text typed into a long line, at its start, inside or at its end, is drawn as the line is.
        QTextCursor cursor(document->findBlockByNumber(1));
        for (int offset : {0, 500, longBlock + 1}) {
            cursor.setPosition(document->findBlockByNumber(1).position() + offset);
            cursor.insertText(QStringLiteral("x"));
        }
        QVERIFY(unshaped(document->findBlockByNumber(1)));
        document->undo();
        QCOMPARE(document->availableUndoSteps(), 2); // the marking itself is nothing to undo

        // Rich text and a document without long lines are not touched.
        QCOMPARE(
            buildDocument(QByteArray("<p>") + run(longBlock).toUtf8() + "</p>", true, DocumentSettings()).longestLine,
            qsizetype(0));
        QCOMPARE(buildDocument("one\ntwo", false, DocumentSettings()).longestLine, qsizetype(0));
    }

    // Opening a file with a line long enough for each change in it to take a moment says so, in
    // the message bar; whether the file is read at once or in the background; a line that is long
    // but quick to edit says nothing.
    // Files with "\n" line ends are read by pieces (here far shorter than the line), others whole.
    void tellsAboutASlowLine_data()
    {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<bool>("background");
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::addColumn<bool>("told");
        const qsizetype slow = Editor::slowLine;
        const qsizetype quick = LongBlockCache::longBlock;
        QTest::newRow("slow line, at once") << slow << false << QByteArray("\n") << true;
        QTest::newRow("slow line, background") << slow << true << QByteArray("\n") << true;
        QTest::newRow("slow line, CRLF, background") << slow << true << QByteArray("\r\n") << true;
        QTest::newRow("long line") << quick << false << QByteArray("\n") << false;
        QTest::newRow("long line, CRLF") << quick << false << QByteArray("\r\n") << false;
    }

    void tellsAboutASlowLine()
    {
        QFETCH(qsizetype, length);
        QFETCH(bool, background);
        QFETCH(QByteArray, lineEnd);
        QFETCH(bool, told);
        DocumentLoader::backgroundAbove = background ? -1 : qint64(1) << 30;
        DocumentLoader::pieceSize = 4096;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data.txt"));
        const QByteArray bytes = "first" + lineEnd + run(length).toLatin1() + lineEnd + "last" + lineEnd;
        QVERIFY(TestEnv::writeFile(path, bytes));

        EditorPage page(QFont(QStringLiteral("DejaVu Sans"), 11));
        QVERIFY(page.editor->open(path));
        QTRY_VERIFY(!page.editor->loading());
        QVERIFY(unshaped(page.editor->document()->findBlockByNumber(1)));
        QVERIFY(!page.editor->document()->isModified());
        MessageBar* bar = page.widget.findChild<MessageBar*>();
        QCOMPARE(bar && bar->isVisible(), told);
        if (told)
            QVERIFY2(bar->text().contains(QLocale().toString(length)), qPrintable(bar->text()));
        QVERIFY(page.editor->save());
        QCOMPARE(TestEnv::readFile(path), bytes);
    }
};

QTEST_MAIN(TestLongLineFormat)
#include "tst_longlineformat.moc"
