// Measures the large edits a person makes in one step and takes back: "Replace all" from the search
// window, its undo and redo, and select all + Delete with its undo and redo, on prose of 10 and 50 MB.
// Each time runs from the action to the end of the repaint it causes; rows are medians, of the
// time and of the longest stall (the longest gap between two ticks of a 2 ms timer: how long the
// window did not answer).
// Usage: nvk_undo_bench [--megabytes 10,50] [--repeat N] [--term water] [--replacement fire]
//                       [--match-case] [--write FILE] [--only replace|delete|type] [--one-piece]
//                       [--count-here]
//   --one-piece: replace all in one step, without letting the event loop run between steps.
//   --step-ms N: each step of replace all runs N ms.
//   --count-here: count a term's occurrences on the GUI thread, not on a worker.
//   --match-case: replace all matches case (as KWrite does by default); otherwise any case.
//   --write FILE: writes the document of the first size as UTF-8 and exits, so that another editor can
//   be timed on the same text (bench/kwrite-undo.sh).
//   --only: one group of rows, for profilers (e.g. perf record -g -- nvk_undo_bench --only replace).
// Run with QT_QPA_PLATFORM=offscreen.

#include "benchtext.h"
#include "dialogs/searchwindow.h"
#include "editor/editor.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

struct Timing {
    double ms;
    double stallMs; // the longest time the event loop did not run
};

// Runs the action, then the events it caused and a repaint.
Timing timed(Editor* editor, const std::function<void()>& action)
{
    QElapsedTimer timer;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(2);
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        const qint64 now = timer.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    tick.start();
    timer.start();
    action();
    QCoreApplication::processEvents();
    editor->viewport()->repaint();
    const qint64 end = timer.nsecsElapsed();
    return {end / 1e6, std::max(longestGap, end - lastTick) / 1e6};
}

// Named steps, so that a profiler can count them alone (--toggle-collect='*undoStep*').
Q_NEVER_INLINE void undoStep(Editor* editor)
{
    editor->undo();
}

Q_NEVER_INLINE void redoStep(Editor* editor)
{
    editor->redo();
}

Q_NEVER_INLINE int replaceAllStep(SearchWindow* window)
{
    return window->replaceAll();
}

Q_NEVER_INLINE void deleteAllStep(Editor* editor)
{
    editor->selectAll();
    editor->textCursor().removeSelectedText();
}

struct Row {
    QString name;
    double medianMs;
    double stallMs;
    int samples;
};

// Until the window's counter shows the count, when it is made on a worker.
void waitForCount(SearchWindow* window)
{
    auto* counter = window->findChild<QLabel*>(QStringLiteral("counterLabel"));
    while (!counter->text().contains(u'/'))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

class Bench {
public:
    Bench(int repeats, const QString& searched, const QString& replacedBy, bool caseSensitive, const QString& onlyRow)
        : repeat(repeats)
        , term(searched)
        , replacement(replacedBy)
        , matchCase(caseSensitive)
        , only(onlyRow)
    {
    }

    void run(const QString& name, const QString& text)
    {
        prefix = name;
        Editor editor(nullptr, QFont(QStringLiteral("DejaVu Sans"), 10), 40);
        editor.resize(1000, 700);
        editor.show();
        QCoreApplication::processEvents();
        editor.setPlainText(text);
        QCoreApplication::processEvents();
        editor.viewport()->repaint();
        if (only.isEmpty() || only == QLatin1String("replace"))
            replaceRows(&editor);
        if (only.isEmpty() || only == QLatin1String("delete"))
            deleteRows(&editor);
        if (only.isEmpty() || only == QLatin1String("type"))
            typingRows(&editor);
    }

    const QList<Row>& result() const { return rows; }

private:
    void replaceRows(Editor* editor)
    {
        QList<Timing> replaces, undos, redos;
        int count = 0;
        for (int i = 0; i < repeat; ++i) {
            // The window reads the document when it opens, and searches from the cursor.
            QTextCursor start = editor->textCursor();
            start.movePosition(QTextCursor::Start);
            editor->setTextCursor(start);
            SearchWindow window(editor, nullptr);
            window.findChild<QCheckBox*>(QStringLiteral("caseCheck"))->setChecked(matchCase);
            window.findChild<QLineEdit*>(QStringLiteral("replaceEdit"))->setText(replacement);
            window.setSearchText(term);
            waitForCount(&window);
            replaces << timed(editor, [&] { count = replaceAllStep(&window); });
            undos << timed(editor, [&] { undoStep(editor); });
            redos << timed(editor, [&] { redoStep(editor); });
            timed(editor, [&] { undoStep(editor); }); // back to the text the next round starts from
        }
        std::fprintf(stderr, "%s: %d replacements of \"%s\" by \"%s\"\n", qPrintable(prefix), count, qPrintable(term),
                     qPrintable(replacement));
        add(QStringLiteral("replace all"), replaces);
        add(QStringLiteral("undo of replace all"), undos);
        add(QStringLiteral("redo of replace all"), redos);
    }

    // The term typed a letter at a time in a fresh search window (minimum length 2, any case):
    // the longest letter, and the time from the last letter until the count shows.
    void typingRows(Editor* editor)
    {
        QList<Timing> letters, counted;
        for (int i = 0; i < repeat; ++i) {
            QTextCursor start = editor->textCursor();
            start.movePosition(QTextCursor::Start);
            editor->setTextCursor(start);
            SearchWindow window(editor, nullptr);
            Timing longest{0, 0};
            for (qsizetype length = 1; length <= term.size(); ++length) {
                const Timing letter = timed(editor, [&] { window.setSearchText(term.left(length)); });
                if (letter.ms > longest.ms)
                    longest = letter;
            }
            letters << longest;
            counted << timed(editor, [&] { waitForCount(&window); });
        }
        add(QStringLiteral("typing the term: longest letter"), letters);
        add(QStringLiteral("typing the term: count shown after"), counted);
    }

    void deleteRows(Editor* editor)
    {
        QList<Timing> deletes, undos, redos;
        for (int i = 0; i < repeat; ++i) {
            deletes << timed(editor, [&] { deleteAllStep(editor); });
            undos << timed(editor, [&] { undoStep(editor); });
            redos << timed(editor, [&] { redoStep(editor); });
            timed(editor, [&] { undoStep(editor); });
        }
        add(QStringLiteral("delete all"), deletes);
        add(QStringLiteral("undo of delete all"), undos);
        add(QStringLiteral("redo of delete all"), redos);
    }

    void add(const QString& name, const QList<Timing>& timings)
    {
        QList<double> times, stalls;
        for (const Timing& timing : timings) {
            times << timing.ms;
            stalls << timing.stallMs;
        }
        rows.append({prefix + QLatin1String(": ") + name, median(times), median(stalls), int(times.size())});
        std::fprintf(stderr, "%-44s %10.1f ms, stall %10.1f ms (n=%d)\n", qPrintable(rows.last().name),
                     rows.last().medianMs, rows.last().stallMs, rows.last().samples);
    }

    int repeat;
    QString term;
    QString replacement;
    bool matchCase;
    QString only;
    QString prefix;
    QList<Row> rows;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("megabytes"), QStringLiteral("document sizes in MiB, comma-separated"),
                      QStringLiteral("list"), QStringLiteral("10,50")});
    parser.addOption(
        {QStringLiteral("repeat"), QStringLiteral("samples per median"), QStringLiteral("n"), QStringLiteral("5")});
    parser.addOption({QStringLiteral("term"), QStringLiteral("what replace all looks for"), QStringLiteral("text"),
                      QStringLiteral("water")});
    parser.addOption({QStringLiteral("replacement"), QStringLiteral("what replace all puts in its place"),
                      QStringLiteral("text"), QStringLiteral("fire")});
    parser.addOption({QStringLiteral("write"), QStringLiteral("write the document of the first size and exit"),
                      QStringLiteral("file")});
    parser.addOption({QStringLiteral("only"), QStringLiteral("replace, delete or type"), QStringLiteral("rows")});
    parser.addOption({QStringLiteral("match-case"), QStringLiteral("replace all matches case")});
    parser.addOption({QStringLiteral("one-piece"), QStringLiteral("replace all without a break")});
    parser.addOption(
        {QStringLiteral("step-ms"), QStringLiteral("how long each step of replace all runs"), QStringLiteral("ms")});
    parser.addOption({QStringLiteral("count-here"), QStringLiteral("count occurrences on the GUI thread")});
    parser.process(app);
    if (parser.isSet(QStringLiteral("step-ms")))
        SearchWindow::replaceStepDuration = parser.value(QStringLiteral("step-ms")).toInt();
    if (parser.isSet(QStringLiteral("count-here")))
        SearchWindow::countInBackgroundAbove = std::numeric_limits<qsizetype>::max();
    if (parser.isSet(QStringLiteral("one-piece")))
        SearchWindow::replaceStepDuration = std::numeric_limits<int>::max();

    QList<int> sizes;
    for (const QString& size : parser.value(QStringLiteral("megabytes")).split(QLatin1Char(',')))
        sizes << qMax(1, size.toInt());

    if (parser.isSet(QStringLiteral("write"))) {
        QFile file(parser.value(QStringLiteral("write")));
        const QByteArray bytes = prose(qint64(sizes.first()) * 1024 * 1024).toUtf8();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
        return 0;
    }

    Bench bench(qMax(1, parser.value(QStringLiteral("repeat")).toInt()), parser.value(QStringLiteral("term")),
                parser.value(QStringLiteral("replacement")), parser.isSet(QStringLiteral("match-case")),
                parser.value(QStringLiteral("only")));
    for (int size : sizes) {
        const QString text = prose(qint64(size) * 1024 * 1024);
        std::fprintf(stderr, "prose %d MiB: %lld characters, %lld lines\n", size, qint64(text.size()),
                     qint64(text.count(QLatin1Char('\n'))));
        bench.run(QStringLiteral("prose %1 MiB").arg(size), text);
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-44s %12s %12s %4s\n", "operation", "median (ms)", "stall (ms)", "n");
    for (const Row& row : bench.result())
        std::printf("%-44s %12.1f %12.1f %4d\n", qPrintable(row.name), row.medianMs, row.stallMs, row.samples);
    std::printf("peak RSS: %.1f MiB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
