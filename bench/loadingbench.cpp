// Opening a large file in a shown editor, three ways, each in a process of its own so that its peak
// memory is its own:
//   background: Editor::load, which reads and builds the document on a thread and hands it over;
//   inline:     what opening did before: decode, QTextEdit::setPlainText/setHtml, install the layout,
//               all on the GUI thread;
//   chunks:     the alternative to a thread: the text inserted into the shown document by slices
//               from the event loop.
// For each: the time until the document is editable (first paint included), the longest time the
// event loop did not run (what a person feels as a frozen window), and the peak memory.
// Usage: nvk_loading_bench [--megabytes 10,50] [--repeat N] [--html MB] [--ways background,inline,chunks]
//                          [--folder DIR]
// A profiler follows one opening: nvk_loading_bench --one WAY --file PATH (files kept with --folder).
// nvk_loading_bench --stages PATH: time and memory of each step of opening PATH on the GUI thread.
// Run with QT_QPA_PLATFORM=offscreen.

#include "document/documentformat.h"
#include "editor/editor.h"
#include "layout/fastdocumentlayout.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

QStringList words()
{
    return QStringLiteral("the of and a to in is you that it he was for on are as with his they I at be this have "
                          "from or one had by word but not what all were we when your can said there use an each "
                          "which she do how their if will up other about out many then them these so some her "
                          "would make like him into time has look two more write go see number no way could people")
        .split(QLatin1Char(' '));
}

// Prose in lines of about 65 characters, the same on every run.
QByteArray prose(qint64 bytes)
{
    const QStringList vocabulary = words();
    QRandomGenerator random(42);
    QByteArray text;
    text.reserve(bytes + 100);
    QString line;
    while (text.size() < bytes) {
        line.clear();
        while (line.size() < 60)
            line += vocabulary.at(random.bounded(vocabulary.size())) + QLatin1Char(' ');
        line.chop(1);
        line[0] = line[0].toUpper();
        text += line.toUtf8() + ".\n";
    }
    return text;
}

// Rich text as Qt exports it: headings, paragraphs with bold, italic, coloured and linked runs.
QByteArray richHtml(qint64 bytes)
{
    const QStringList vocabulary = words();
    QRandomGenerator random(7);
    QTextDocument document;
    QTextCursor cursor(&document);
    const QColor colours[] = {Qt::darkRed, Qt::darkBlue, Qt::darkGreen, QColor(0x2A, 0x78, 0xCC)};
    // About 370 bytes of HTML a paragraph.
    const qint64 paragraphs = bytes / 370;
    for (qint64 p = 0; p < paragraphs; ++p) {
        QTextBlockFormat block;
        block.setTopMargin(4);
        block.setBottomMargin(4);
        if (p % 40 == 0)
            block.setHeadingLevel(2);
        cursor.insertBlock(block, QTextCharFormat());
        for (int run = 0; run < 6; ++run) {
            QTextCharFormat format;
            switch (random.bounded(5)) {
            case 0:
                format.setFontWeight(QFont::Bold);
                break;
            case 1:
                format.setFontItalic(true);
                break;
            case 2:
                format.setForeground(colours[random.bounded(4)]);
                break;
            case 3:
                format.setAnchor(true);
                format.setAnchorHref(QStringLiteral("https://example.org/") + QString::number(p));
                break;
            default:
                break;
            }
            QStringList sentence;
            for (int w = 0; w < 4 + int(random.bounded(8)); ++w)
                sentence << vocabulary.at(random.bounded(vocabulary.size()));
            cursor.insertText(sentence.join(QLatin1Char(' ')) + QLatin1Char(' '), format);
        }
    }
    return document.toHtml().toUtf8();
}

long peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Measures how late a 5 ms timer fires while something runs: the longest the event loop was away.
class Stalls : public QObject {
public:
    Stalls()
    {
        ticks.setInterval(5);
        connect(&ticks, &QTimer::timeout, this, [this] {
            longest = std::max(longest, since.nsecsElapsed() / 1e6);
            since.restart();
        });
    }
    void start()
    {
        longest = 0;
        since.start();
        ticks.start();
    }
    double stop()
    {
        ticks.stop();
        return std::max(longest, since.nsecsElapsed() / 1e6);
    }

private:
    QTimer ticks;
    QElapsedTimer since;
    double longest = 0;
};

struct Sample {
    double editableMs = 0;
    double longestStallMs = 0;
};

void paint(Editor* editor)
{
    QCoreApplication::processEvents();
    editor->viewport()->repaint();
}

Sample openBackground(Editor* editor, const QString& path)
{
    Stalls stalls;
    QElapsedTimer timer;
    timer.start();
    stalls.start();
    QSignalSpy ended(editor, &Editor::loadEnded);
    editor->load(path, nullptr);
    while (editor->loading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    paint(editor);
    return {timer.nsecsElapsed() / 1e6, stalls.stop()};
}

// Opening as it was done before the background load: everything on the GUI thread.
Sample openInline(Editor* editor, const QString& path, bool rich)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    TextFormat format;
    const QString text = decodeDocument(bytes, &format);
    if (rich)
        editor->setHtml(text);
    else
        editor->setPlainText(text);
    FastDocumentLayout::install(editor->document(), editor->viewport());
    paint(editor);
    const double ms = timer.nsecsElapsed() / 1e6;
    return {ms, ms};
}

// The text inserted into the shown document by slices of about 20 ms, the event loop running between.
Sample openInChunks(Editor* editor, const QString& path)
{
    Stalls stalls;
    QElapsedTimer timer;
    timer.start();
    stalls.start();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    TextFormat format;
    const QString text = decodeDocument(file.readAll(), &format);
    QTextDocument* document = editor->document();
    document->setUndoRedoEnabled(false);
    editor->setReadOnly(true);
    QTextCursor cursor(document);
    const QTextCharFormat charFormat = editor->textCursor().charFormat();
    qsizetype from = 0;
    qsizetype slice = 64 * 1024;
    while (from < text.size()) {
        QElapsedTimer sliceTimer;
        sliceTimer.start();
        qsizetype end = std::min(text.size(), from + slice);
        const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), end);
        end = end == text.size() || lineEnd < 0 ? text.size() : lineEnd + 1;
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text.mid(from, end - from), charFormat);
        from = end;
        // Slices aim at 20 ms each.
        const double took = std::max<double>(1, sliceTimer.nsecsElapsed() / 1e6);
        slice = std::clamp<qsizetype>(qsizetype(slice * 20 / took), 4096, 4 * 1024 * 1024);
        QCoreApplication::processEvents();
    }
    document->setUndoRedoEnabled(true);
    editor->setReadOnly(false);
    paint(editor);
    return {timer.nsecsElapsed() / 1e6, stalls.stop()};
}

long residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLong() * 4096 / (1024 * 1024);
}

// Where opening a file goes, step by step on the GUI thread: time and memory held after each.
int runStages(const QString& path)
{
    Editor editor(nullptr, QFont(QStringLiteral("DejaVu Sans"), 10), 40);
    editor.resize(1000, 700);
    editor.show();
    QCoreApplication::processEvents();
    const bool rich = path.endsWith(QLatin1String(".html"));
    QElapsedTimer timer;
    const auto step = [&](const char* name, const std::function<void()>& run) {
        timer.start();
        run();
        std::printf("%-46s %8.0f ms %6ld MiB\n", name, timer.nsecsElapsed() / 1e6, residentMiB());
    };
    std::printf("%-46s %8s    %6s (peak so far %ld)\n", "step", "time", "held", peakMiB());
    QByteArray bytes;
    QString text;
    TextFormat format;
    step("read the bytes", [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        bytes = file.readAll();
    });
    step("decode (ours)", [&] { text = decodeDocument(bytes, &format); });
    step("drop the bytes", [&] { bytes = QByteArray(); });
    QTextDocument* document = new QTextDocument;
    step(rich ? "QTextDocument::setHtml (parse + build)" : "QTextDocument::setPlainText",
         [&] { rich ? document->setHtml(text) : document->setPlainText(text); });
    if (rich) {
        const QString plain = document->toPlainText();
        QTextDocument same;
        step("  the same text as plain text (build only)", [&] { same.setPlainText(plain); });
    }
    step("drop the text", [&] { text = QString(); });
    step("install FastDocumentLayout (estimates)", [&] { FastDocumentLayout::install(document, editor.viewport()); });
    step("QTextEdit::setDocument", [&] { editor.setDocument(document); });
    step("first paint", [&] { paint(&editor); });
    std::printf("peak %ld MiB, %d blocks\n", peakMiB(), document->blockCount());
    return 0;
}

// One opening in this process: prints "editable longest-stall peak".
int runOne(const QString& way, const QString& path)
{
    Editor editor(nullptr, QFont(QStringLiteral("DejaVu Sans"), 10), 40);
    editor.resize(1000, 700);
    editor.show();
    QCoreApplication::processEvents();
    const bool rich = path.endsWith(QLatin1String(".html"));
    Sample sample;
    if (way == QLatin1String("background"))
        sample = openBackground(&editor, path);
    else if (way == QLatin1String("inline"))
        sample = openInline(&editor, path, rich);
    else
        sample = openInChunks(&editor, path);
    std::printf("%.1f %.1f %ld %d\n", sample.editableMs, sample.longestStallMs, peakMiB(),
                editor.document()->blockCount());
    return 0;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const auto option = [&](const char* name, const QString& fallback) {
        const int at = args.indexOf(QLatin1String(name));
        return at >= 0 ? args.value(at + 1) : fallback;
    };
    if (args.contains(QStringLiteral("--stages")))
        return runStages(option("--stages", QString()));
    if (args.contains(QStringLiteral("--one")))
        return runOne(option("--one", QString()), option("--file", QString()));

    const int repeat = option("--repeat", QStringLiteral("3")).toInt();
    const QStringList ways = option("--ways", QStringLiteral("background,inline,chunks")).split(QLatin1Char(','));
    // --folder keeps the generated files there, for a profiler's --one runs.
    QTemporaryDir temporary;
    const QDir folder(option("--folder", temporary.path()));
    struct Case {
        QString name;
        QString path;
    };
    QList<Case> cases;
    for (const QString& size :
         option("--megabytes", QStringLiteral("10,50")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString path = folder.filePath(size + QStringLiteral("mb.txt"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(prose(qint64(size.toInt()) << 20));
        cases.append({size + QStringLiteral(" MB text"), path});
    }
    if (args.contains(QStringLiteral("--html"))) {
        const QString size = option("--html", QStringLiteral("10"));
        const QString path = folder.filePath(size + QStringLiteral("mb.html"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(richHtml(qint64(size.toInt()) << 20));
        cases.append({size + QStringLiteral(" MB HTML"), path});
    }

    std::printf("%-14s %-11s %14s %18s %10s\n", "file", "way", "editable (ms)", "longest stall (ms)", "peak (MiB)");
    for (const Case& c : cases) {
        for (const QString& way : ways) {
            if (way == QLatin1String("chunks") && c.path.endsWith(QLatin1String(".html")))
                continue; // HTML cannot be parsed by slices
            QList<double> editable, stall, peak;
            for (int i = 0; i < repeat; ++i) {
                QProcess one;
                one.start(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--one"), way, QStringLiteral("--file"), c.path});
                one.waitForFinished(-1);
                const QStringList numbers = QString::fromUtf8(one.readAllStandardOutput()).split(QLatin1Char(' '));
                if (numbers.size() < 3) {
                    std::fprintf(stderr, "%s failed: %s\n", qPrintable(way), one.readAllStandardError().constData());
                    return 1;
                }
                editable << numbers.at(0).toDouble();
                stall << numbers.at(1).toDouble();
                peak << numbers.at(2).toDouble();
            }
            std::printf("%-14s %-11s %14.0f %18.0f %10.0f\n", qPrintable(c.name), qPrintable(way), median(editable),
                        median(stall), *std::max_element(peak.begin(), peak.end()));
            std::fflush(stdout);
        }
    }
    return 0;
}
