#include "document/htmlnesting.h"
#include "editor/editor.h"
#include "editor/longedit.h"
#include "editor/selectionmimedata.h"
#include "editor/textinsteps.h"
#include "editor/usedformats.h"
#include "layout/longlineformat.h"
#include "widgets/messagebar.h"

#include "testenv.h"

#include <QApplication>
#include <QClipboard>
#include <QScopeGuard>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>

#include <limits>
#include <memory>

namespace {

// Gives the test the data the editor makes for a selection, as Qt's clipboard code gets it.
class ProbeEditor : public Editor {
public:
    ProbeEditor()
        : Editor(nullptr, QFont(QStringLiteral("DejaVu Serif"), 15), 40) // not the application's font
    {
    }
    using Editor::createMimeDataFromSelection;
    using Editor::insertFromMimeData;
    // Qt's own paste, the reference for a paste of another program's copy.
    void stockInsertFromMimeData(const QMimeData* source) { QTextEdit::insertFromMimeData(source); }
};

void select(QTextEdit& editor, int anchor, int position)
{
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

bool boldAt(QTextEdit& editor, int position)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(position);
    return cursor.charFormat().fontWeight() == QFont::Bold;
}

// A document as its HTML shows it: formats that read the same once written are the same.
QString asWritten(const QTextEdit& editor)
{
    QTextDocument written;
    written.setHtml(editor.toHtml());
    return written.toHtml();
}

const QString richText = QStringLiteral("<p>alpha <b>beta</b></p><p>gamma\u00A0delta</p>");

} // namespace

class TestSelectionMimeData : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::initTestCase(); }
    void init() { TestEnv::cleanProgramDir(); }
    void cleanup() { TestEnv::verifyNoStrayWindows(); }

    // The formats Qt's own widget offers, each made on request, with the text Qt would give.
    void formatsAsQtGivesThem()
    {
        QTextEdit editor;
        editor.setHtml(richText);
        editor.selectAll();
        SelectionMimeData data(editor.textCursor());
        QCOMPARE(data.formats(), QStringList({QStringLiteral("text/plain"), QStringLiteral("text/html"),
                                              QStringLiteral("application/vnd.oasis.opendocument.text")}));
        QVERIFY(data.hasText() && data.hasHtml());
        const QTextDocumentFragment fragment(editor.textCursor());
        QCOMPARE(data.text(), fragment.toPlainText());
        QCOMPARE(data.text(), QStringLiteral("alpha beta\ngamma delta"));
        QCOMPARE(data.html(), fragment.toHtml());
        QVERIFY(data.data(QStringLiteral("application/vnd.oasis.opendocument.text")).startsWith("PK"));
    }

    // Live, the data reads the selected range as it is now; frozen, as it was.
    void liveFollowsTheTextFrozenKeepsIt()
    {
        QTextEdit editor;
        editor.setPlainText(QStringLiteral("one two three"));
        select(editor, 4, 7);
        SelectionMimeData live(editor.textCursor());
        SelectionMimeData frozen(editor.textCursor());
        frozen.freeze();
        QVERIFY(frozen.isFrozen() && !live.isFrozen());
        QTextCursor edit(editor.document());
        edit.setPosition(5);
        edit.insertText(QStringLiteral("XX"));
        edit.setPosition(0);
        edit.insertText(QStringLiteral(">"));
        QCOMPARE(live.text(), QStringLiteral("tXXwo"));
        QCOMPARE(frozen.text(), QStringLiteral("two"));
    }

    void documentGoneLeavesNothingLive()
    {
        auto* editor = new QTextEdit;
        editor->setPlainText(QStringLiteral("text"));
        editor->selectAll();
        SelectionMimeData live(editor->textCursor());
        delete editor;
        QCOMPARE(live.text(), QString());
    }

    // A table selection is a set of cells, not the range between its ends.
    void tableCellsAsQtGivesThem()
    {
        QTextEdit editor;
        editor.setHtml(QStringLiteral("<table><tr><td>a1</td><td>b1</td></tr><tr><td>a2</td><td>b2</td></tr></table>"));
        select(editor, 2, 6); // from inside a1 to inside b1: the two cells
        QVERIFY(editor.textCursor().hasComplexSelection());
        SelectionMimeData data(editor.textCursor());
        QCOMPARE(data.text(), QTextDocumentFragment(editor.textCursor()).toPlainText());
    }

    // A frozen copy gives what a fragment of the selection gives, whether it kept the fragment or
    // only the text and its one format (a plain-text document: quick to copy whatever its size),
    // and keeps it when the document changes.
    void frozenCopyIsTheSelectionsFragment_data()
    {
        QTest::addColumn<QString>("html"); // empty: plain text
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("textOnly");
        const QString text = QStringLiteral("alpha <b>&amp;\n\tbeta\u00A0gamma\u2028next\n\nlast");
        QTest::newRow("plain text") << QString() << text << QString() << true;
        QTest::newRow("plain text and typing") << QString() << text << QStringLiteral("typed") << true;
        QTest::newRow("from an empty line")
            << QString() << QStringLiteral("a\n\nbeta gamma\nlast") << QString() << true;
        QTest::newRow("a long line") << QString() << QString(120000, QLatin1Char('x')) + text << QString() << true;
        QTest::newRow("bold") << QStringLiteral("<p>alpha <b>beta</b></p><p>gamma</p>") << QString() << QString()
                              << false;
        QTest::newRow("all bold") << QStringLiteral("<b>alpha beta<br>gamma</b>") << QString() << QString() << true;
        QTest::newRow("centred") << QStringLiteral("<p align=center>alpha</p><p>beta</p>") << QString() << QString()
                                 << false;
        QTest::newRow("list") << QStringLiteral("<ul><li>alpha</li><li>beta</li></ul>") << QString() << QString()
                              << false;
        QTest::newRow("table") << QStringLiteral("<p>alpha</p><table><tr><td>a1</td></tr></table>") << QString()
                               << QString() << false;
    }
    void frozenCopyIsTheSelectionsFragment()
    {
        QFETCH(QString, html);
        QFETCH(QString, plain);
        QFETCH(QString, typed);
        QFETCH(bool, textOnly);
        ProbeEditor editor;
        if (html.isEmpty()) {
            editor.setPlainText(plain);
            LongLineFormat::apply(editor.document());
        } else {
            editor.setHtml(html);
        }
        if (!typed.isEmpty()) {
            QTest::keyClicks(&editor, typed);
            QTest::keyClick(&editor, Qt::Key_Return);
        }
        select(editor, 2, editor.document()->characterCount() - 3);
        const QTextDocumentFragment fragment(editor.textCursor());
        SelectionMimeData data(editor.textCursor());
        data.freeze();
        QCOMPARE(data.keepsTextOnly(), textOnly);
        editor.setPlainText(QStringLiteral("changed"));
        QCOMPARE(data.text(), fragment.toPlainText());
        QCOMPARE(data.html(), fragment.toHtml());
    }

    // The document still knows the formats of words made bold or italic and deleted since, and of
    // a bold word outside the selection: only the selected text decides.
    void formatsOutsideTheSelectionDoNotCount()
    {
        QTextEdit editor;
        editor.setPlainText(QStringLiteral("alpha beta gamma\ndelta"));
        QTextCursor cursor(editor.document());
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.setPosition(17);
        cursor.insertText(QStringLiteral("gone"), bold);
        cursor.setPosition(17, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.setPosition(0);
        cursor.setPosition(5, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(bold);
        select(editor, 6, editor.document()->characterCount() - 2);
        const QTextDocumentFragment fragment(editor.textCursor());
        SelectionMimeData data(editor.textCursor());
        data.freeze();
        QVERIFY(data.keepsTextOnly());
        QCOMPARE(data.text(), QStringLiteral("beta gamma\ndelt"));
        QCOMPARE(data.html(), fragment.toHtml());
        select(editor, 0, 10);
        SelectionMimeData withBold(editor.textCursor());
        withBold.freeze();
        QVERIFY(!withBold.keepsTextOnly());
        QCOMPARE(withBold.html(), QTextDocumentFragment(editor.textCursor()).toHtml());
    }

    // Copy and cut by key keep what was selected, rich within the editor, whatever is typed next.
    void copyAndCutKeepTheirContent_data()
    {
        QTest::addColumn<bool>("cut");
        QTest::newRow("copy") << false;
        QTest::newRow("cut") << true;
    }
    void copyAndCutKeepTheirContent()
    {
        QFETCH(bool, cut);
        ProbeEditor editor;
        editor.setHtml(richText);
        select(editor, 0, 10); // "alpha beta"
        QTest::keySequence(&editor, cut ? QKeySequence::Cut : QKeySequence::Copy);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QCOMPARE(data->text(), QStringLiteral("alpha beta"));
        if (cut)
            QCOMPARE(editor.toPlainText(), QStringLiteral("\ngamma delta"));
        select(editor, 0, 0);
        QTest::keyClicks(&editor, QStringLiteral("typed "));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("alpha beta"));
        QTest::keySequence(&editor, QKeySequence::Paste);
        QVERIFY(editor.toPlainText().startsWith(QStringLiteral("typed alpha beta")));
        QVERIFY(boldAt(editor, 14) && !boldAt(editor, 10)); // inside "beta", inside "alpha"
    }

    // Pasted in the program, a copy goes in directly, not written as HTML and read back, and the
    // document reads as the one Qt's own way through HTML gives (the formats it keeps may be truer:
    // not rebuilt from their HTML): in a plain paragraph, in a formatted one (whose format pasted
    // paragraphs do not take), replacing a selection; and one undo takes it back alike.
    void pasteInsertsWhatTheHtmlWouldGive_data() { frozenCopyIsTheSelectionsFragment_data(); }
    void pasteInsertsWhatTheHtmlWouldGive()
    {
        QFETCH(QString, html);
        QFETCH(QString, plain);
        ProbeEditor source;
        if (html.isEmpty())
            source.setPlainText(plain);
        else
            source.setHtml(html);
        select(source, 2, source.document()->characterCount() - 3);
        QTest::keySequence(&source, QKeySequence::Copy);
        QMimeData asHtml;
        asHtml.setHtml(QGuiApplication::clipboard()->mimeData()->html());
        const auto setUp = [](ProbeEditor* target, bool rich, int anchor, int position) {
            if (rich)
                target->setHtml(QStringLiteral("<p align=center>one <i>two</i></p><p>three</p>"));
            else
                target->setPlainText(QStringLiteral("one two\nthree"));
            select(*target, anchor, position);
        };
        for (const bool rich : {false, true}) {
            for (const auto& [anchor, position] : {std::pair(5, 5), std::pair(2, 10)}) {
                ProbeEditor pasted;
                ProbeEditor throughHtml;
                setUp(&pasted, rich, anchor, position);
                setUp(&throughHtml, rich, anchor, position);
                QTest::keySequence(&pasted, QKeySequence::Paste);
                throughHtml.insertFromMimeData(&asHtml);
                QCOMPARE(asWritten(pasted), asWritten(throughHtml));
                pasted.undo();
                throughHtml.undo();
                QCOMPARE(asWritten(pasted), asWritten(throughHtml));
                QCOMPARE(pasted.document()->availableUndoSteps(), 0);
            }
        }
    }

    // Another program's copy of text goes in as Qt's own paste puts it, in one undo step: in the
    // cursor's format, replacing the selection, its line ends as paragraphs; rich text where the
    // editor takes it, and a paragraph with a format of its own, are left to Qt's paste.
    void pasteOfAnotherProgramsTextAsQtGivesIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html"); // offered beside the text
        QTest::addColumn<bool>("acceptRich");
        const QString text = QStringLiteral("alpha\tbeta\r\ngamma\u2029delta\u00A0\n\nlast\n");
        QTest::newRow("text") << text << QString() << true;
        QTest::newRow("one line") << QStringLiteral("word") << QString() << true;
        QTest::newRow("text and HTML, rich taken") << text << QStringLiteral("<b>bold</b> copy") << true;
        QTest::newRow("text and HTML, rich not taken") << text << QStringLiteral("<b>bold</b> copy") << false;
    }
    void pasteOfAnotherProgramsTextAsQtGivesIt()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QFETCH(bool, acceptRich);
        QMimeData copy;
        copy.setText(text);
        if (!html.isEmpty())
            copy.setHtml(html);
        const QString targets[] = {QStringLiteral("<p>one <i>two</i></p><p>three</p>"),
                                   QStringLiteral("<p align=center>one <i>two</i></p><p>three</p>"),
                                   QStringLiteral("<ul><li>one <i>two</i></li><li>three</li></ul>")};
        for (const QString& target : targets) {
            for (const auto& [anchor, position] : {std::pair(5, 5), std::pair(2, 10), std::pair(6, 7)}) {
                ProbeEditor pasted;
                ProbeEditor stock;
                for (ProbeEditor* editor : {&pasted, &stock}) {
                    editor->setAcceptRichText(acceptRich);
                    editor->setHtml(target);
                    editor->document()->clearUndoRedoStacks();
                    select(*editor, anchor, position);
                }
                pasted.insertFromMimeData(&copy);
                stock.stockInsertFromMimeData(&copy);
                QCOMPARE(pasted.toPlainText(), stock.toPlainText());
                QCOMPARE(asWritten(pasted), asWritten(stock));
                QCOMPARE(pasted.textCursor().position(), stock.textCursor().position());
                pasted.undo();
                stock.undo();
                QCOMPARE(asWritten(pasted), asWritten(stock));
                QVERIFY(!pasted.document()->isUndoAvailable());
            }
        }
    }

    // A large copy learns from the formats the document uses, when they tell it, that its text
    // has one format; it then keeps and gives exactly what the walk over its text would give.
    void largeCopyAsTheWalkGivesIt_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("textOnly");
        QTest::newRow("plain text") << QString() << true;
        QTest::newRow("long lines unshaped") << QStringLiteral("long lines") << true;
        QTest::newRow("a bold word") << QStringLiteral("bold") << false;
        QTest::newRow("a bold word deleted") << QStringLiteral("bold deleted") << true;
        QTest::newRow("a bold word outside the copy") << QStringLiteral("bold outside") << true;
        QTest::newRow("a centred paragraph") << QStringLiteral("centred") << false;
        QTest::newRow("an edit not yet walked") << QStringLiteral("typed") << true;
    }
    void largeCopyAsTheWalkGivesIt()
    {
        QFETCH(QString, change);
        QFETCH(bool, textOnly);
        ProbeEditor editor;
        QString text;
        for (int line = 0; line < 3000; ++line)
            text += QStringLiteral("line %1 of a text that goes on\n").arg(line);
        text += QString(120000, QLatin1Char('y'));
        editor.setPlainText(text);
        if (change == QLatin1String("long lines"))
            LongLineFormat::apply(editor.document());
        editor.usedFormats()->walkAll();
        QTextCursor cursor(editor.document());
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        if (change.startsWith(QLatin1String("bold"))) {
            cursor.setPosition(change == QLatin1String("bold outside") ? 1 : 5000);
            cursor.insertText(QStringLiteral("bold"), bold);
            editor.usedFormats()->walkAll();
            if (change == QLatin1String("bold deleted")) {
                cursor.setPosition(5000, QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
            }
        } else if (change == QLatin1String("centred")) {
            cursor.setPosition(5000);
            QTextBlockFormat centred;
            centred.setAlignment(Qt::AlignHCenter);
            cursor.mergeBlockFormat(centred);
        } else if (change == QLatin1String("typed")) {
            cursor.setPosition(5000);
            cursor.insertText(QStringLiteral("typed"));
        }
        select(editor, 10, editor.document()->characterCount() - 3);
        SelectionMimeData walked(editor.textCursor());
        walked.freeze();
        std::unique_ptr<QMimeData> copied(editor.createMimeDataFromSelection());
        const auto* copy = qobject_cast<SelectionMimeData*>(copied.get());
        QVERIFY(copy && copy->isFrozen());
        QCOMPARE(copy->keepsTextOnly(), textOnly);
        QCOMPARE(walked.keepsTextOnly(), textOnly);
        editor.setPlainText(QStringLiteral("changed"));
        QCOMPARE(copy->text(), walked.text());
        QCOMPARE(copy->html(), walked.html());
    }

    // A long paste goes in by steps: the window's timers run and the message bar tells how far it
    // is meanwhile; the result is what a paste in one piece gives, the cursor after it, and one
    // undo takes it all back. Steps never end between "\r" and "\n" (two line ends to Qt).
    void longPasteInSteps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ours"); // a copy of this program, or another program's text
        QString lines;
        for (int line = 0; line < 40000; ++line)
            lines += QStringLiteral("line %1 of the pasted text\n").arg(line);
        const QString crlf = QString(NVKGlobal::firstStepLength - 1, QLatin1Char('a')) + QStringLiteral("\r\n") +
                             QString(NVKGlobal::firstStepLength, QLatin1Char('b'));
        QTest::newRow("another program's lines") << lines << false;
        QTest::newRow("a copy of this program") << lines << true;
        QTest::newRow("a line end of two characters") << crlf << false;
    }
    void longPasteInSteps()
    {
        QFETCH(QString, text);
        QFETCH(bool, ours);
        const qsizetype oneStep = NVKGlobal::longTextLength;
        const int delay = LongEdit::progressDelay;
        const auto restore = qScopeGuard([&] {
            NVKGlobal::longTextLength = oneStep;
            LongEdit::progressDelay = delay;
        });
        LongEdit::progressDelay = 0;
        ProbeEditor source;
        source.setPlainText(text);
        source.selectAll();
        std::unique_ptr<QMimeData> copy(ours ? source.createMimeDataFromSelection() : new QMimeData);
        if (!ours)
            copy->setText(text);
        const auto setUp = [](ProbeEditor* target) {
            target->setPlainText(QStringLiteral("one two\nthree"));
            target->document()->clearUndoRedoStacks();
            select(*target, 2, 5);
        };
        NVKGlobal::longTextLength = std::numeric_limits<qsizetype>::max();
        ProbeEditor whole;
        setUp(&whole);
        whole.insertFromMimeData(copy.get());

        NVKGlobal::longTextLength = 1000;
        ProbeEditor stepped;
        setUp(&stepped);
        int ticks = 0;
        QStringList progress;
        QTimer ticking;
        QObject::connect(&ticking, &QTimer::timeout, &stepped, [&] {
            ++ticks;
            if (!stepped.messageBar()->isHidden())
                progress << stepped.messageBar()->text();
        });
        ticking.start(0);
        stepped.insertFromMimeData(copy.get());
        ticking.stop();
        QVERIFY(ticks > 0);
        QVERIFY2(!progress.isEmpty() && progress.first().startsWith(QStringLiteral("Pasting: ")),
                 qPrintable(progress.join(QLatin1Char('|'))));
        QVERIFY(stepped.messageBar()->isHidden());
        QCOMPARE(stepped.toPlainText(), whole.toPlainText());
        QCOMPARE(asWritten(stepped), asWritten(whole));
        QCOMPARE(stepped.textCursor().position(), whole.textCursor().position());
        QCOMPARE(stepped.document()->blockCount(), whole.document()->blockCount());
        stepped.undo();
        QCOMPARE(stepped.toPlainText(), QStringLiteral("one two\nthree"));
        QVERIFY(!stepped.document()->isUndoAvailable());
    }

    // Another program's rich text nested deeper than an opened file may be is flattened as an
    // opened file is, with the same notice; a copy within the limits is Qt's paste as it is.
    void pastedHtmlNestingLimited_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("acceptRich");
        QTest::addColumn<bool>("flattened");
        const QString html = QStringLiteral("text/html");
        const QString qtRich = QStringLiteral("application/x-qrichtext");
        QTest::newRow("HTML too deep") << html << 60 << true << true;
        QTest::newRow("Qt's rich text too deep") << qtRich << 60 << true << true;
        QTest::newRow("HTML within the limits") << html << 10 << true << false;
        QTest::newRow("too deep, rich text not taken") << html << 60 << false << false;
    }
    void pastedHtmlNestingLimited()
    {
        QFETCH(QString, format);
        QFETCH(int, depth);
        QFETCH(bool, acceptRich);
        QFETCH(bool, flattened);
        QString html;
        for (int level = 0; level < depth; ++level)
            html += QStringLiteral("<span style=\"font-size:%1pt\">%2 ").arg(8 + level % 10).arg(level);
        html += QStringLiteral("<b>deep</b>") + QStringLiteral("</span>").repeated(depth);
        QMimeData copy;
        copy.setData(format, html.toUtf8());
        copy.setText(QStringLiteral("plain"));
        HtmlNesting nesting;
        QMimeData limited;
        limited.setData(format, limitNesting(html, &nesting).toUtf8());
        limited.setText(QStringLiteral("plain"));
        ProbeEditor pasted;
        ProbeEditor stock;
        for (ProbeEditor* editor : {&pasted, &stock})
            editor->setAcceptRichText(acceptRich);
        pasted.insertFromMimeData(&copy);
        stock.stockInsertFromMimeData(flattened ? &limited : &copy);
        QCOMPARE(pasted.toPlainText(), stock.toPlainText());
        QCOMPARE(asWritten(pasted), asWritten(stock));
        QCOMPARE(!pasted.messageBar()->isHidden(), flattened);
        if (flattened)
            QCOMPARE(pasted.messageBar()->text(), flattenedNestingNotice(nesting));
    }

    // Made outside a key or mouse release (a drag, the context menu's Copy), the data is a copy.
    void dataMadeElsewhereIsFrozen()
    {
        ProbeEditor editor;
        editor.setPlainText(QStringLiteral("some text"));
        editor.selectAll();
        std::unique_ptr<QMimeData> data(editor.createMimeDataFromSelection());
        auto* selection = qobject_cast<SelectionMimeData*>(data.get());
        QVERIFY(selection && selection->isFrozen());
    }
};

QTEST_MAIN(TestSelectionMimeData)
#include "tst_selectionmimedata.moc"
