#include "editor/editor.h"
#include "editor/selectionmimedata.h"

#include "testenv.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

// Gives the test the data the editor makes for a selection, as Qt's clipboard code gets it.
class ProbeEditor : public Editor {
public:
    ProbeEditor()
        : Editor(nullptr, QFont(), 40)
    {
    }
    using Editor::createMimeDataFromSelection;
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
