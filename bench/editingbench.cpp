// Measures what a person feels in a large document: loading to the first paint, keystrokes at the start,
// middle and end, Return, formatting a selection, undoing a delete of everything, resizing and paging.
// Usage: nvk_bench [--layout editor|stock|fast] [--doc prose|html|all] [--repeat N] [--load-only]
//                  [--long-line MB]
//   editor: the layout the editor installs itself; stock: Qt's own QTextDocumentLayout;
//   fast: FastDocumentLayout. --load-only stops after the first paint (for profilers: the load is
//   the function loadToFirstPaint, e.g. valgrind --tool=callgrind --toggle-collect='*loadToFirstPaint*').
//   --long-line MB: instead of the documents, one line of that many megabytes without a break
//   opportunity (as base64 or a minified file), opened from a file as the editor opens one: load to
//   first paint (openToFirstPaint), keystrokes at its end and start.
// Run with QT_QPA_PLATFORM=offscreen.

#include "benchtext.h"
#include "editor/editor.h"
#include "layout/fastdocumentlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// One row of the result table: the operation's label, the median of its samples in milliseconds,
// and how many samples went into that median.
struct Row {
    QString name;
    double medianMs;
    int samples;
};

// One line without a break opportunity: letters and digits only.
QString longLine(qint64 bytes)
{
    const QLatin1String alphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    // Seed 3 keeps the line identical between runs. Every character comes from the 62 letters and
    // digits, so the line holds no space or punctuation.
    QRandomGenerator random(3);
    // The string is left unfilled because the loop overwrites every character. The length counts
    // characters, which become bytes one for one when runLongLine writes them as Latin-1.
    QString text(bytes, Qt::Uninitialized);
    for (QChar& c : text)
        c = QLatin1Char(alphabet[random.bounded(int(alphabet.size()))]);
    return text;
}

// Rich text as Qt exports it: headings, paragraphs with bold, italic, coloured and linked runs, lists.
QString richHtml(int paragraphs)
{
    const QStringList vocabulary = benchWords();
    // Seed 7 makes the generated document, and so its HTML, the same on every run.
    QRandomGenerator random(7);
    QTextDocument document;
    QTextCursor cursor(&document);
    const QColor colours[] = {Qt::darkRed, Qt::darkBlue, Qt::darkGreen, QColor(0x2A, 0x78, 0xCC)};
    auto sentence = [&](int count) {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << vocabulary.at(random.bounded(vocabulary.size()));
        return out.join(QLatin1Char(' '));
    };
    for (int p = 0; p < paragraphs; ++p) {
        QTextBlockFormat block;
        QTextCharFormat plain;
        // Every 40th paragraph, starting with p = 0, is a heading of five bold 16-point words and
        // gets no runs. Because of the continue, a p that is also a multiple of 17 stays a
        // heading.
        if (p % 40 == 0) {
            block.setHeadingLevel(2);
            block.setTopMargin(12);
            block.setBottomMargin(6);
            QTextCharFormat heading;
            heading.setFontPointSize(16);
            heading.setFontWeight(QFont::Bold);
            cursor.insertBlock(block, heading);
            cursor.insertText(sentence(5), heading);
            continue;
        }
        block.setTopMargin(4);
        block.setBottomMargin(4);
        // For example, p = 17 and 34 are centred. A list starts where p % 23 == 5 (p = 5, 28, 51):
        // a disc list for odd p and a decimal list for even p.
        if (p % 17 == 0)
            block.setAlignment(Qt::AlignHCenter);
        cursor.insertBlock(block, plain);
        if (p % 23 == 5) {
            QTextListFormat list;
            list.setStyle(p % 2 ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal);
            cursor.createList(list);
        }
        for (int run = 0; run < 6; ++run) {
            QTextCharFormat format;
            // bounded(6) returns 0 to 5, and 4 and 5 take the default, so about a third of the
            // runs stay unformatted. Each run has 4 to 11 words, since bounded(8) returns 0 to 7.
            switch (random.bounded(6)) {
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
                format.setFontUnderline(true);
                break;
            default:
                break;
            }
            cursor.insertText(sentence(4 + random.bounded(8)) + QLatin1Char(' '), format);
        }
    }
    // The built document is thrown away and only its HTML is kept, so that run's setHtml measures
    // parsing as well as building.
    return document.toHtml();
}

// Runs the action and then the events it caused (the repaint included); returns milliseconds.
double timed(const std::function<void()>& action)
{
    // The clock runs across both the action and processEvents, so layout and repaints that the
    // action only queued are counted. Dividing nanoseconds by 1e6 keeps fractions: 2,500,000 ns
    // becomes 2.5 ms.
    QElapsedTimer timer;
    timer.start();
    action();
    QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

// A non-negative blockNumber takes precedence over where and puts the cursor at the start of that
// block, so callers that name a block pass NoMove.
void moveTo(Editor* editor, QTextCursor::MoveOperation where, int blockNumber = -1)
{
    QTextCursor cursor = editor->textCursor();
    if (blockNumber >= 0)
        cursor.setPosition(editor->document()->findBlockByNumber(blockNumber).position());
    else
        cursor.movePosition(where);
    editor->setTextCursor(cursor);
    // The scroll and its repaint are done here, outside any timing, so the timed step that follows
    // starts from a view that already shows the cursor.
    editor->ensureCursorVisible();
    QCoreApplication::processEvents();
}

// Sets the content and paints it once, as a person opening the file sees it.
Q_NEVER_INLINE void loadToFirstPaint(Editor* editor, const QString& content, bool rich)
{
    if (rich)
        editor->setHtml(content);
    else
        editor->setPlainText(content);
    QCoreApplication::processEvents();
    // repaint() paints at once, unlike update(), so the measured time ends with the pixels drawn
    // rather than with a paint still pending.
    editor->viewport()->repaint();
}

Q_NEVER_INLINE void openToFirstPaint(Editor* editor, const QString& path)
{
    if (!editor->open(path))
        qFatal("cannot open %s", qPrintable(path));
    // WaitForMoreEvents blocks until something arrives, such as the loader's completion, instead
    // of spinning. The measured time therefore covers reading and building however the editor does
    // them.
    while (editor->loading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    editor->viewport()->repaint();
}

// Steps of their own, so that a profiler can count them alone (--toggle-collect='*pageDown*').
Q_NEVER_INLINE void pageDown(Editor* editor)
{
    QTest::keyClick(editor, Qt::Key_PageDown);
    QCoreApplication::processEvents(); // the repaint
}

Q_NEVER_INLINE void deleteSelection(Editor* editor)
{
    // The cursor returned by textCursor() is a copy, but it edits the shared document, so the
    // selected text is removed even though the copy is discarded.
    editor->textCursor().removeSelectedText();
    QCoreApplication::processEvents(); // the repaint
}

// Runs one document's series of measurements with the options fixed at construction. run and
// runLongLine both clear rows and set prefix first, so each returns only its own rows; add is
// where every row is appended.
class Bench {
public:
    Bench(const QString& layoutChoice, int repeats, bool onlyLoading)
        : layoutName(layoutChoice)
        , repeat(repeats)
        , loadOnly(onlyLoading)
    {
    }

    QList<Row> run(const QString& name, const QString& content, bool rich)
    {
        rows.clear();
        prefix = name;
        // Each call builds a fresh editor, so neither layout state nor undo history carries over
        // from a previous document.
        Editor editor(nullptr, QFont(QStringLiteral("DejaVu Sans"), 10), 40);
        // "editor" matches neither branch and keeps the layout the editor installs itself.
        if (layoutName == QLatin1String("stock")) {
            // Dropping the layout makes the document create Qt's own on the next request.
            editor.document()->setDocumentLayout(nullptr);
            // Qt's layout created on this request is given the viewport as its paint device.
            editor.document()->documentLayout()->setPaintDevice(editor.viewport());
        } else if (layoutName == QLatin1String("fast")) {
            FastDocumentLayout::install(editor.document(), editor.viewport());
        }
        // A fixed size keeps line wrapping and page height the same across runs. Showing the
        // window and processing its events before the first timing keeps the window's own setup
        // out of the load row.
        editor.resize(1000, 700);
        editor.show();
        QCoreApplication::processEvents();

        add(QStringLiteral("load to first paint"), {timed([&] { loadToFirstPaint(&editor, content, rich); })});
        if (loadOnly)
            return rows;
        // Asked right after the first paint, so this row is the cost of documentSize on a freshly
        // loaded document.
        add(QStringLiteral("full layout (documentSize)"),
            {timed([&] { editor.document()->documentLayout()->documentSize(); })});

        // The count is taken once, before any edit, so every later target uses it. For example,
        // with 1,000 blocks the middle keystrokes go to block 500, Return to block 510, and
        // formatting to blocks 333, 433 and so on.
        const int blocks = editor.document()->blockCount();
        keystrokes(&editor, QStringLiteral("keystroke at start"), QTextCursor::Start);
        keystrokes(&editor, QStringLiteral("keystroke in the middle"), QTextCursor::NoMove, blocks / 2);
        keystrokes(&editor, QStringLiteral("keystroke at end"), QTextCursor::End);

        moveTo(&editor, QTextCursor::NoMove, blocks / 2 + 10);
        QList<double> returns;
        for (int i = 0; i < repeat; ++i)
            returns << timed([&] { QTest::keyClick(&editor, Qt::Key_Return); });
        add(QStringLiteral("Return in the middle"), returns);

        QList<double> formatting;
        // With the default of 21 repeats this makes 5 selections; with 4 repeats it still makes 3.
        for (int i = 0; i < qMax(3, repeat / 4); ++i) {
            moveTo(&editor, QTextCursor::NoMove, blocks / 3 + i * 100);
            QTextCursor selection = editor.textCursor();
            selection.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 50);
            editor.setTextCursor(selection);
            QCoreApplication::processEvents();
            // Both changes apply to the current selection and are timed together, so the row is
            // their combined cost.
            formatting << timed([&] {
                editor.setFontWeight(QFont::Bold);
                editor.setTextColor(Qt::darkRed);
            });
        }
        add(QStringLiteral("bold+colour, 50 lines"), formatting);

        QList<double> pages;
        // Paging starts from the top, so the samples cover the first pages in order.
        moveTo(&editor, QTextCursor::Start);
        for (int i = 0; i < repeat; ++i)
            pages << timed([&] { pageDown(&editor); });
        add(QStringLiteral("page down"), pages);

        QList<double> resizes;
        moveTo(&editor, QTextCursor::End);
        for (int i = 0; i < 3; ++i)
            resizes << timed([&] {
                // The width alternates 900, 1000, 900, and since the editor starts at 1000 every
                // step changes it, forcing rewrapping around the end of the document.
                editor.resize(i % 2 ? 1000 : 900, 700);
                QCoreApplication::processEvents();
                editor.viewport()->repaint();
            });
        add(QStringLiteral("resize at end"), resizes);

        // Selecting everything and its repaint stay outside the timing, so the delete row measures
        // only the removal and its repaint.
        editor.selectAll();
        QCoreApplication::processEvents();
        add(QStringLiteral("delete all"), {timed([&] { deleteSelection(&editor); })});
        add(QStringLiteral("undo of delete all"), {timed([&] {
                // Undo brings back the whole document, and the explicit repaint includes painting
                // it again in this sample.
                editor.undo();
                QCoreApplication::processEvents();
                editor.viewport()->repaint();
            })});
        return rows;
    }

    // The rows that a huge block makes slow when lines are broken inside it.
    QList<Row> runLongLine(const QString& name, const QString& line)
    {
        rows.clear();
        prefix = name;
        Editor editor(nullptr, QFont(QStringLiteral("DejaVu Sans"), 10), 40);
        // Only "stock" replaces the layout here; any other choice runs with the editor's own
        // layout.
        if (layoutName == QLatin1String("stock")) {
            editor.document()->setDocumentLayout(nullptr);
            editor.document()->documentLayout()->setPaintDevice(editor.viewport());
        }
        editor.resize(1000, 700);
        editor.show();
        QCoreApplication::processEvents();
        // From a file, as a user opens it: the editor's own reading and building, on a thread when large.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("line.txt"));
        QFile file(path);
        // The line is pure ASCII, so Latin-1 gives one byte per character and a full write returns
        // line.size(); anything else stops the program.
        if (!file.open(QIODevice::WriteOnly) || file.write(line.toLatin1()) != line.size())
            qFatal("cannot write %s", qPrintable(path));
        file.close();
        add(QStringLiteral("load to first paint"), {timed([&] { openToFirstPaint(&editor, path); })});
        if (loadOnly)
            return rows;
        // Typing starts at the end of the line, the end the opened view lands on after End.
        keystrokes(&editor, QStringLiteral("keystroke at end"), QTextCursor::End);
        keystrokes(&editor, QStringLiteral("keystroke at start"), QTextCursor::Start);
        QList<double> pages;
        for (int i = 0; i < repeat; ++i)
            pages << timed([&] { pageDown(&editor); });
        add(QStringLiteral("page down"), pages);
        moveTo(&editor, QTextCursor::End);
        add(QStringLiteral("resize at end"), {timed([&] {
                editor.resize(900, 700);
                QCoreApplication::processEvents();
                editor.viewport()->repaint();
            })});
        return rows;
    }

private:
    // Moves once, then times repeat presses of A, each with its repaint. The letters accumulate,
    // so later samples type into a slightly longer block.
    void keystrokes(Editor* editor, const QString& name, QTextCursor::MoveOperation where, int block = -1)
    {
        moveTo(editor, where, block);
        QList<double> times;
        for (int i = 0; i < repeat; ++i)
            times << timed([&] { QTest::keyClick(editor, Qt::Key_A); });
        add(name, times);
    }

    void add(const QString& name, const QList<double>& times)
    {
        // Rows are labelled with the run's prefix, such as "prose 10 MiB: page down". The stderr
        // line appears as each row finishes, while main prints the full table to stdout at the
        // end.
        rows.append({prefix + QLatin1String(": ") + name, median(times), int(times.size())});
        std::fprintf(stderr, "%-50s %10.2f ms (n=%d)\n", qPrintable(rows.last().name), rows.last().medianMs,
                     rows.last().samples);
    }

    QString layoutName;
    int repeat;
    // When set, run and runLongLine return right after the load row.
    bool loadOnly;
    QString prefix;
    QList<Row> rows;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("layout"), QStringLiteral("editor, stock or fast"), QStringLiteral("layout"),
                      QStringLiteral("editor")});
    parser.addOption(
        {QStringLiteral("doc"), QStringLiteral("prose, html or all"), QStringLiteral("doc"), QStringLiteral("all")});
    parser.addOption(
        {QStringLiteral("repeat"), QStringLiteral("samples per median"), QStringLiteral("n"), QStringLiteral("21")});
    parser.addOption({QStringLiteral("load-only"), QStringLiteral("stop after the first paint")});
    parser.addOption({QStringLiteral("long-line"), QStringLiteral("one line of that many MB instead of the documents"),
                      QStringLiteral("MB")});
    parser.process(app);
    const QString layoutName = parser.value(QStringLiteral("layout"));
    const QString doc = parser.value(QStringLiteral("doc"));
    // A missing or non-numeric value converts to 0 and is raised to 1, so every median has at
    // least one sample.
    Bench bench(layoutName, qMax(1, parser.value(QStringLiteral("repeat")).toInt()),
                parser.isSet(QStringLiteral("load-only")));

    QList<Row> rows;
    // --long-line replaces both documents: the HTML branch below checks it again, so --doc is
    // ignored.
    if (parser.isSet(QStringLiteral("long-line"))) {
        const double megabytes = parser.value(QStringLiteral("long-line")).toDouble();
        // These are decimal megabytes: 1.5 gives a line of 1,500,000 characters. The prose below
        // uses binary units: 10 * 1024 * 1024 = 10,485,760 characters.
        const QString line = longLine(qint64(megabytes * 1000 * 1000));
        rows += bench.runLongLine(QStringLiteral("line of %1 MB").arg(megabytes), line);
    } else if (doc == QLatin1String("prose") || doc == QLatin1String("all")) {
        const QString text = prose(10 * 1024 * 1024);
        std::fprintf(stderr, "prose: %lld characters, %lld lines\n", qint64(text.size()),
                     qint64(text.count(QLatin1Char('\n'))));
        rows += bench.run(QStringLiteral("prose 10 MiB"), text, false);
    }
    if (!parser.isSet(QStringLiteral("long-line")) && (doc == QLatin1String("html") || doc == QLatin1String("all"))) {
        const QString html = richHtml(12000);
        // The label gives the HTML's UTF-8 size in decimal megabytes to one decimal place.
        const QString name = QStringLiteral("HTML %1 MB").arg(html.toUtf8().size() / 1e6, 0, 'f', 1);
        rows += bench.run(name, html, true);
    }

    // Read after all runs, so the peak covers every document measured in this process.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("layout: %s\n", qPrintable(layoutName));
    std::printf("%-50s %12s %4s\n", "operation", "median (ms)", "n");
    for (const Row& row : rows)
        std::printf("%-50s %12.2f %4d\n", qPrintable(row.name), row.medianMs, row.samples);
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives MiB.
    std::printf("peak RSS: %.1f MiB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
