// Measures selecting and copying in a large plain document on a real X11 display, where every
// selection change is published as the PRIMARY selection: Ctrl+A, reading the PRIMARY selection
// as text (what a middle click in another program asks for), Ctrl+C, reading the clipboard as
// text and as HTML (what a paste in another program asks for), Ctrl+V of a copy of everything
// in the editor, and Ctrl+V of as much text offered as text only (as another program's copy).
// Usage: nvk_selection_bench [--mib N[,N...]] [--repeat N]    (default: 10,50 MiB, 7 samples)
// Run on X11 (under Xvfb: xvfb-run -s '-screen 0 1280x1024x24' build-bench/bin/nvk_selection_bench);
// the offscreen platform has no PRIMARY selection and would show nothing of its cost.

#include "editor/editor.h"

#include <QApplication>
#include <QClipboard>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTest>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Lines of about 70 characters, the same text on every run.
QString lines(qint64 characters)
{
    const QString line = QStringLiteral("Selecting all of a large document must not build a copy of it. %1\n");
    QString text;
    text.reserve(characters + 100);
    for (int i = 0; text.size() < characters; ++i)
        text += line.arg(i % 1000000, 6, 10, QLatin1Char('0'));
    return text;
}

double timed(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

double median(QList<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.isEmpty() ? 0 : samples.at(samples.size() / 2);
}

// Gives the bench Qt's own paste, to compare with.
class BenchEditor : public Editor {
public:
    using Editor::Editor;
    void stockPaste() { QTextEdit::insertFromMimeData(QGuiApplication::clipboard()->mimeData()); }
};

void deselect(Editor* editor)
{
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QCoreApplication::processEvents();
}

void row(const QString& name, const QList<double>& samples)
{
    std::printf("%-50s %12.2f %4lld\n", qPrintable(name), median(samples), qint64(samples.size()));
    std::fflush(stdout);
}

void measure(int mib, int repeat)
{
    const QString text = lines(qint64(mib) * 1024 * 1024);
    BenchEditor editor(nullptr, QFont(QStringLiteral("DejaVu Sans"), 10), 40);
    editor.resize(1000, 700);
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor))
        qFatal("the window did not show");
    editor.setPlainText(text);
    QCoreApplication::processEvents();
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString prefix = QStringLiteral("plain %1 MiB: ").arg(mib);

    QList<double> selectAll, primaryText;
    for (int i = 0; i < repeat; ++i) {
        deselect(&editor);
        selectAll << timed([&] {
            QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
            QCoreApplication::processEvents();
        });
        qsizetype size = 0;
        primaryText << timed([&] { size = clipboard->text(QClipboard::Selection).size(); });
        if (size != text.size())
            std::fprintf(stderr, "PRIMARY holds %lld characters, the document %lld\n", qint64(size),
                         qint64(text.size()));
    }
    row(prefix + QStringLiteral("Ctrl+A (publishes PRIMARY)"), selectAll);
    row(prefix + QStringLiteral("PRIMARY read as text"), primaryText);

    QList<double> copy, pasteText, pasteHtml;
    for (int i = 0; i < qMax(1, repeat / 2); ++i) {
        copy << timed([&] { QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier); });
        pasteText << timed([&] { clipboard->text(QClipboard::Clipboard).size(); });
        pasteHtml << timed([&] { clipboard->mimeData(QClipboard::Clipboard)->html().size(); });
    }
    row(prefix + QStringLiteral("Ctrl+C"), copy);
    row(prefix + QStringLiteral("clipboard read as text"), pasteText);
    row(prefix + QStringLiteral("clipboard read as HTML"), pasteHtml);

    // A fresh copy of everything pasted at the end of the document (which doubles it).
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
    const QList<double> paste{timed([&] {
        QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    })};
    if (editor.document()->characterCount() != 2 * text.size() + 1)
        std::fprintf(stderr, "the document holds %d characters after pasting, not twice %lld\n",
                     editor.document()->characterCount(), qint64(text.size()));
    row(prefix + QStringLiteral("Ctrl+V in the editor"), paste);

    // Text only, as another program offers it, pasted into an empty document.
    clipboard->setText(text);
    editor.clear();
    const QList<double> foreign{timed([&] {
        QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    })};
    if (editor.document()->characterCount() != text.size() + 1)
        std::fprintf(stderr, "the document holds %d characters after pasting text, not %lld\n",
                     editor.document()->characterCount(), qint64(text.size()));
    row(prefix + QStringLiteral("Ctrl+V of text only (another program's)"), foreign);

    editor.clear();
    const QList<double> stock{timed([&] {
        editor.stockPaste();
        QCoreApplication::processEvents();
    })};
    row(prefix + QStringLiteral("the same by Qt's own paste"), stock);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption(
        {QStringLiteral("mib"), QStringLiteral("document sizes"), QStringLiteral("list"), QStringLiteral("10,50")});
    parser.addOption(
        {QStringLiteral("repeat"), QStringLiteral("samples per median"), QStringLiteral("n"), QStringLiteral("7")});
    parser.process(app);
    if (!QGuiApplication::clipboard()->supportsSelection())
        std::fprintf(stderr, "this platform has no PRIMARY selection: run it on X11\n");
    std::printf("%-50s %12s %4s\n", "operation", "median (ms)", "n");
    for (const QString& size : parser.value(QStringLiteral("mib")).split(QLatin1Char(',')))
        measure(size.toInt(), qMax(1, parser.value(QStringLiteral("repeat")).toInt()));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak RSS: %.1f MiB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
