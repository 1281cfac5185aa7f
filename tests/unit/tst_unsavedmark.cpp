#include "editor/editor.h"

#include "editorsteps.h"
#include "testenv.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <memory>

// A model check of the unsaved-changes mark: random sequences of typing, deleting, undo and redo
// (by key and by menu), formatting, copy, paste and saving on a real Editor. After every step, a
// document without the "* " mark must be one whose save would write the bytes of its last save.
// (The other way round is allowed: typing and deleting it again keeps the mark, as undo says.)
//
// NVK_MARK_SEED (default 1) and NVK_MARK_STEPS (default 2000) choose other sequences and a longer
// run, for example: NVK_MARK_SEED=7 NVK_MARK_STEPS=100000 tests/tst_unsavedmark/tst_unsavedmark
// A fault is reported with the shortest step list found that still shows it, ready for
// tst_editor's modifiedMark table.

namespace {

struct Fault {
    QString steps;  // the steps up to the fault
    QString reason; // what was wrong after the last of them
};

const char* plainContent = "alpha beta\ngamma\n\ndelta";
const char* richContent = "<p>alpha <b>beta</b></p><p>gamma</p><ul><li>one</li><li>two</li></ul><p><i>delta</i></p>";

int documentLength(Editor& editor)
{
    QTextCursor end(editor.document());
    end.movePosition(QTextCursor::End);
    return end.position();
}

// Mostly edits next to each other, which Qt merges into one undo step, with saves and undo between.
QString randomStep(QRandomGenerator& random, int length)
{
    struct Choice {
        int weight;
        const char* step; // null for the generated ones below
    };
    static const Choice choices[] = {
        {20, nullptr}, // type:...
        {12, "backspace"}, {12, "delete"},  {12, "undoKey"}, {5, "redoKey"}, {8, "save"},  {5, "enter"},
        {2, "menuUndo"},   {2, "menuRedo"}, {2, "home"},     {2, "end"},     {1, "left"},  {1, "right"},
        {1, "docStart"},   {1, "docEnd"},   {2, "bold"},     {1, "italic"},  {1, "color"}, {1, "copy"},
        {1, "cut"},        {2, "paste"},    {3, "pos"},      {3, "select"},
    };
    int total = 0;
    for (const Choice& choice : choices)
        total += choice.weight;
    int pick = random.bounded(total);
    const Choice* chosen = choices;
    while (pick >= chosen->weight)
        pick -= (chosen++)->weight;
    if (!chosen->step) {
        static const QString letters = QStringLiteral("ab_c");
        QString text;
        for (int i = random.bounded(1, 4); i > 0; --i)
            text += letters.at(random.bounded(letters.size()));
        return QStringLiteral("type:") + text;
    }
    const QString step = QString::fromLatin1(chosen->step);
    if (step == QLatin1String("pos"))
        return QStringLiteral("pos:%1").arg(random.bounded(length + 1));
    if (step == QLatin1String("select"))
        return QStringLiteral("select:%1-%2").arg(random.bounded(length + 1)).arg(random.bounded(length + 1));
    return step;
}

} // namespace

class TestUnsavedMark : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        TestEnv::cleanProgramDir();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }

    void markShownWheneverTextDiffers()
    {
        const quint32 seed =
            qEnvironmentVariableIsSet("NVK_MARK_SEED") ? qEnvironmentVariableIntValue("NVK_MARK_SEED") : 1;
        const int totalSteps =
            qEnvironmentVariableIsSet("NVK_MARK_STEPS") ? qEnvironmentVariableIntValue("NVK_MARK_STEPS") : 2000;
        QRandomGenerator random(seed);
        QElapsedTimer clock;
        clock.start();
        int done = 0;
        int sequences = 0;
        while (done < totalSteps) {
            const bool rich = sequences++ % 2 == 1;
            const int length = qMin(random.bounded(5, 41), totalSteps - done);
            QStringList steps;
            Fault fault;
            if (!run(rich, &steps, length, &random, &fault)) {
                const QStringList minimal = shortest(rich, fault.steps.split(QLatin1Char(' ')));
                Fault again;
                QStringList replay = minimal;
                run(rich, &replay, 0, nullptr, &again);
                QFAIL(qPrintable(QStringLiteral("seed %1, sequence %2, %3 document: %4\n  steps: %5\n  shortest: %6")
                                     .arg(seed)
                                     .arg(sequences)
                                     .arg(rich ? QStringLiteral("rich") : QStringLiteral("plain"), fault.reason,
                                          fault.steps,
                                          again.steps.isEmpty() ? minimal.join(QLatin1Char(' ')) : again.steps)));
            }
            done += length;
        }
        qInfo("seed %u: %d steps in %d sequences, %lld ms; marked while a save would write the same bytes: %d times",
              seed, done, sequences, static_cast<long long>(clock.elapsed()), markedWhileEqual);
    }

private:
    // Runs the steps on a fresh editor of that kind; fault tells the first one after which the
    // mark was missing while a save would change the file. steps may be generated as it goes.

    bool run(bool rich, QStringList* steps, int generate, QRandomGenerator* random, Fault* fault)
    {
        const QString path = dir->filePath(rich ? QStringLiteral("doc.nvk") : QStringLiteral("doc.txt"));
        if (!TestEnv::writeFile(path, rich ? richContent : plainContent))
            qFatal("cannot write %s", qPrintable(path));
        QApplication::clipboard()->clear();
        Editor editor(nullptr, QFont(QStringLiteral("DejaVu Sans"), 11), 40);
        if (!editor.open(path))
            qFatal("cannot open %s", qPrintable(path));
        QSignalSpy titles(&editor, &Editor::newName);
        TextFormat format = editor.textFormat;
        QByteArray saved = editor.bytesForSaving(&format);

        for (int i = 0; i < steps->size() || i < generate; ++i) {
            if (i == steps->size())
                steps->append(randomStep(*random, documentLength(editor)));
            const QString step = steps->at(i);
            QString error;
            if (!EditorSteps::apply(editor, step, &error)) {
                *fault = {steps->mid(0, i + 1).join(QLatin1Char(' ')), error};
                return false;
            }
            if (step == QLatin1String("save"))
                saved = TestEnv::readFile(path);
            format = editor.textFormat;
            const bool differs = editor.bytesForSaving(&format) != saved;
            const bool titleMarked =
                !titles.isEmpty() && titles.last().at(0).toString().startsWith(QLatin1String("* "));
            QString reason;
            if (!editor.modified && differs)
                reason = QStringLiteral("not marked, but a save would change the file");
            else if (!titles.isEmpty() && titleMarked != editor.modified)
                reason = QStringLiteral("the tab title disagrees with the mark");
            if (!reason.isEmpty()) {
                *fault = {steps->mid(0, i + 1).join(QLatin1Char(' ')), reason};
                return false;
            }
            if (editor.modified && !differs)
                ++markedWhileEqual;
        }
        return true;
    }

    QStringList shortest(bool rich, QStringList steps)
    {
        // Drops one step at a time while the fault stays.
        for (int i = steps.size() - 1; i >= 0; --i) {
            QStringList fewer = steps;
            fewer.removeAt(i);
            Fault fault;
            if (!run(rich, &fewer, 0, nullptr, &fault))
                steps = fault.steps.split(QLatin1Char(' '));
            i = qMin(i, int(steps.size()));
        }
        return steps;
    }

    std::unique_ptr<QTemporaryDir> dir;
    int markedWhileEqual = 0;
};

QTEST_MAIN(TestUnsavedMark)
#include "tst_unsavedmark.moc"
