// Measures the large edits a person makes in one step and takes back: "Replace all" from the search
// window, its undo and redo, and select all + Delete with its undo and redo, on prose of 10 and 50 MB.
// Each time runs from the action to the end of the repaint it causes; rows are medians.
// Usage: nvk_undo_bench [--megabytes 10,50] [--repeat N] [--term water] [--replacement fire]
//                       [--match-case] [--write FILE] [--only replace|delete]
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
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Runs the action, then the events it caused and a repaint; returns milliseconds.
double timed(Editor* editor, const std::function<void()>& action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    QCoreApplication::processEvents();
    editor->viewport()->repaint();
    return timer.nsecsElapsed() / 1e6;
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
    int samples;
};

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
    }

    const QList<Row>& result() const { return rows; }

private:
    void replaceRows(Editor* editor)
    {
        QList<double> replaces, undos, redos;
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

    void deleteRows(Editor* editor)
    {
        QList<double> deletes, undos, redos;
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

    void add(const QString& name, const QList<double>& times)
    {
        rows.append({prefix + QLatin1String(": ") + name, median(times), int(times.size())});
        std::fprintf(stderr, "%-44s %10.1f ms (n=%d)\n", qPrintable(rows.last().name), rows.last().medianMs,
                     rows.last().samples);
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
    parser.addOption({QStringLiteral("only"), QStringLiteral("replace or delete"), QStringLiteral("rows")});
    parser.addOption({QStringLiteral("match-case"), QStringLiteral("replace all matches case")});
    parser.process(app);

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
    std::printf("%-44s %12s %4s\n", "operation", "median (ms)", "n");
    for (const Row& row : bench.result())
        std::printf("%-44s %12.1f %4d\n", qPrintable(row.name), row.medianMs, row.samples);
    std::printf("peak RSS: %.1f MiB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
