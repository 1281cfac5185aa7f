#include "editor/usedformats.h"

#include "testenv.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <set>

namespace {

// The formats the text uses, walked whole: the first paragraph's end format is not in the text.
struct Walked {
    std::set<int> paragraphs, characters, paragraphEnds;
};

Walked walk(const QTextDocument& document)
{
    Walked walked;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        walked.paragraphs.insert(block.blockFormatIndex());
        if (block.position() > 0)
            walked.paragraphEnds.insert(block.charFormatIndex());
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            walked.characters.insert(it.fragment().charFormatIndex());
    }
    return walked;
}

bool includes(const std::vector<int>& listed, const std::set<int>& used)
{
    return std::all_of(used.cbegin(), used.cend(), [&listed](int index) {
        return std::find(listed.cbegin(), listed.cend(), index) != listed.cend();
    });
}

QTextCharFormat formatNumbered(int number)
{
    QTextCharFormat format;
    format.setFontWeight(number % 2 ? QFont::Bold : QFont::Normal);
    format.setFontPointSize(10 + number / 2);
    return format;
}

} // namespace

class TestUsedFormats : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::initTestCase(); }
    void init() { TestEnv::cleanProgramDir(); }
    void cleanup() { TestEnv::verifyNoStrayWindows(); }

    // Edits anywhere, each walked or not before the next, in any order: once walked, the lists
    // hold every format the text uses. Insertions, deletions across paragraphs, new formats on
    // ranges and paragraphs, seeded so that a failure comes back.
    void listsNeverMissAFormatInUse()
    {
        // Each edit brings formats of its own, so that a change the lists lost track of shows as
        // a format missing; few enough edits for the lists to be kept.
        for (quint32 seed = 1; seed <= 300; ++seed) {
            QRandomGenerator random(seed);
            QTextDocument document;
            document.documentLayout(); // Qt reports changes only to a document with a layout
            document.setPlainText(QStringLiteral("alpha beta\ngamma delta\nepsilon"));
            UsedFormats used(nullptr);
            used.follow(&document);
            used.walkAll();
            for (int edit = 0; edit < 7; ++edit) {
                QTextCursor cursor(&document);
                const int length = document.characterCount() - 1;
                const int at = random.bounded(length + 1);
                cursor.setPosition(at);
                const int format = edit;
                switch (random.bounded(5)) {
                case 0:
                    cursor.insertText(QStringLiteral("word\nnext"), formatNumbered(format));
                    break;
                case 1:
                    cursor.insertText(QStringLiteral("x"), formatNumbered(format));
                    break;
                case 2:
                    cursor.setPosition(std::min(length, at + random.bounded(20)), QTextCursor::KeepAnchor);
                    cursor.removeSelectedText();
                    break;
                case 3:
                    cursor.setPosition(std::min(length, at + random.bounded(30)), QTextCursor::KeepAnchor);
                    cursor.setCharFormat(formatNumbered(format));
                    break;
                default: {
                    QTextBlockFormat paragraph;
                    paragraph.setLeftMargin(format + 1);
                    cursor.setBlockFormat(paragraph);
                }
                }
                if (random.bounded(2) == 0)
                    used.walkAll();
            }
            used.walkAll();
            const UsedFormats::Census* census = used.census();
            QVERIFY2(census, qPrintable(QString::number(seed)));
            const Walked walked = walk(document);
            QVERIFY2(includes(census->paragraphFormats, walked.paragraphs), qPrintable(QString::number(seed)));
            QVERIFY2(includes(census->characterFormats, walked.characters), qPrintable(QString::number(seed)));
            QVERIFY2(includes(census->paragraphEndFormats, walked.paragraphEnds), qPrintable(QString::number(seed)));
        }
    }

    // Once wanted, the walk goes by steps until done, and after an edit waits for a pause first; a
    // document with more formats than worth listing gives no lists.
    void walkedAfterAPause()
    {
        QTextDocument document;
        document.documentLayout();
        QString text;
        for (int line = 0; line < 20000; ++line)
            text += QStringLiteral("line %1 of the text\n").arg(line);
        document.setPlainText(text);
        UsedFormats used(nullptr);
        used.pauseDelay = 50;
        used.stepDuration = 1;
        used.follow(&document);
        QTest::qWait(100);
        QVERIFY(!used.census()); // not walked until wanted
        used.want();
        QTRY_VERIFY(used.census());
        QCOMPARE(used.census()->characterFormats.size(), std::size_t(1));
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("bold"), formatNumbered(1));
        QVERIFY(!used.census());
        QTRY_VERIFY(used.census());
        QCOMPARE(used.census()->characterFormats.size(), std::size_t(2));
        for (int number = 2; number < 40; ++number)
            cursor.insertText(QStringLiteral("x"), formatNumbered(number));
        used.walkAll();
        QVERIFY(!used.census());
        used.follow(nullptr);
        QVERIFY(!used.census());
    }
};

QTEST_MAIN(TestUsedFormats)
#include "tst_usedformats.moc"
