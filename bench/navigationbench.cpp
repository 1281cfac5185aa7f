// Measures moving around a large document: "Go to line" to lines spread over it (the cursor set
// and the line centred, painted), and what the status bar and the line numbers add to a keystroke
// and the status bar to select all. Usage:
// nvk_navigation_bench [--megabytes N] [--repeat N] Run with QT_QPA_PLATFORM=offscreen.

#include "dialogs/gotolinedialog.h"
#include "editor/editor.h"
#include "mainwindow/documentstatusbar.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Lines of about 65 characters, the same text on every run.
QString prose(qint64 bytes)
{
    const QStringList words = QStringLiteral("the of and a to in is you that it he was for on are as with his they "
                                             "at be this have from or one had by word but not what all were we when")
                                  .split(QLatin1Char(' '));
    QRandomGenerator random(42);
    QString text;
    text.reserve(bytes + 100);
    while (text.size() < bytes) {
        QString line;
        while (line.size() < 60)
            line += words.at(random.bounded(words.size())) + QLatin1Char(' ');
        line[0] = line[0].toUpper();
        text += line + QLatin1String(".\n");
    }
    return text;
}

double median(QList<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.isEmpty() ? 0 : samples.at(samples.size() / 2);
}

// Milliseconds of each run of step, which ends with the editor painted.
QList<double> time(int repeat, const std::function<void(int)>& step)
{
    QList<double> samples;
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer timer;
        timer.start();
        step(i);
        samples << timer.nsecsElapsed() / 1e6;
    }
    return samples;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("megabytes"), QStringLiteral("document size"), QStringLiteral("N"), "50"});
    parser.addOption({QStringLiteral("repeat"), QStringLiteral("runs of each step"), QStringLiteral("N"), "21"});
    parser.process(app);
    const int megabytes = parser.value(QStringLiteral("megabytes")).toInt();
    const int repeat = parser.value(QStringLiteral("repeat")).toInt();

    Editor editor(nullptr, QFont(QStringLiteral("DejaVu Sans"), 10), 40);
    editor.resize(1000, 700);
    editor.show();
    QElapsedTimer load;
    load.start();
    editor.setPlainText(prose(qint64(megabytes) << 20));
    editor.repaint();
    const double loadMs = load.nsecsElapsed() / 1e6;
    const int lines = editor.document()->blockCount();

    QRandomGenerator random(1);
    const QList<double> goTo = time(repeat, [&](int) {
        GoToLineDialog::moveTo(&editor, 1 + random.bounded(lines), 1);
        editor.viewport()->repaint();
    });
    const QList<double> goToEnd = time(repeat, [&](int i) {
        GoToLineDialog::moveTo(&editor, i % 2 ? 1 : lines, 1);
        editor.viewport()->repaint();
    });
    // A keystroke in the middle of the document, its events handled, with and without the status
    // bar following the editor: the difference is what the bar costs while typing.
    GoToLineDialog::moveTo(&editor, lines / 2, 30);
    auto keystroke = [&](int) {
        QTest::keyClick(&editor, Qt::Key_X);
        QCoreApplication::processEvents();
    };
    const QList<double> typingAlone = time(repeat * 10, keystroke);
    DocumentStatusBar status;
    status.showEditor(&editor);
    status.show();
    const QList<double> typingWithBar = time(repeat * 10, keystroke);
    // The same with the line numbers shown: the difference is what the margin costs.
    editor.setLineNumbersShown(true);
    editor.repaint();
    const QList<double> typingWithNumbers = time(repeat * 10, keystroke);
    editor.setLineNumbersShown(false);
    QTextCursor selectAll(editor.document());
    selectAll.select(QTextCursor::Document);
    const QList<double> selectingAll = time(repeat, [&](int) {
        editor.setTextCursor(selectAll);
        QCoreApplication::processEvents();
    });

    std::printf("document: %d MiB, %d lines, loaded and painted in %.0f ms\n", megabytes, lines, loadMs);
    std::printf("%-44s %10s %8s\n", "step", "median ms", "runs");
    std::printf("%-44s %10.3f %8d\n", "go to a random line, centred and painted", median(goTo), repeat);
    std::printf("%-44s %10.3f %8d\n", "go to the first/last line, painted", median(goToEnd), repeat);
    std::printf("%-44s %10.3f %8d\n", "keystroke, no status bar", median(typingAlone), repeat * 10);
    std::printf("%-44s %10.3f %8d\n", "keystroke, status bar following", median(typingWithBar), repeat * 10);
    std::printf("%-44s %10.3f %8d\n", "keystroke, line numbers shown", median(typingWithNumbers), repeat * 10);
    std::printf("%-44s %10.3f %8d\n", "select all, status bar following", median(selectingAll), repeat);
    return 0;
}
