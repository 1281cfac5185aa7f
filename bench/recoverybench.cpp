// Measures what keeping unsaved work for crash recovery costs a person typing in a large document:
// the copy made on the GUI thread when a document is kept, a keystroke while the worker writes it,
// the worker's write itself, and restoring the document at start.
// Usage: nvk_recovery_bench [--repeat N] [--megabytes M]. Run with QT_QPA_PLATFORM=offscreen.

#include "editor/editor.h"
#include "recovery/recoverycontroller.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// ~M MiB of lines of about 65 characters, the same on every run.
QString prose(qint64 bytes)
{
    const QStringList words =
        QStringLiteral("the of and a to in is you that it he was for on are as with his they at be "
                       "this have from or one had by word but not what all were we when your")
            .split(QLatin1Char(' '));
    QRandomGenerator random(42);
    QString text;
    text.reserve(bytes + 100);
    while (text.size() < bytes) {
        QString line;
        while (line.size() < 60)
            line += words.at(random.bounded(words.size())) + QLatin1Char(' ');
        line.chop(1);
        text += line + QLatin1String(".\n");
    }
    return text;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype mid = values.size() / 2;
    return values.size() % 2 ? values.at(mid) : (values.at(mid - 1) + values.at(mid)) / 2;
}

double maximum(const QList<double>& values)
{
    return values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
}

double milliseconds(const std::function<void()>& action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    return timer.nsecsElapsed() / 1e6;
}

// A keystroke with the events it causes (the repaint included).
Q_NEVER_INLINE double keystroke(Editor* editor)
{
    return milliseconds([&] {
        QTest::keyClick(editor, Qt::Key_A);
        QCoreApplication::processEvents();
    });
}

void print(const char* name, const QList<double>& times)
{
    std::printf("%-52s %10.2f %10.2f %4d\n", name, median(times), maximum(times), int(times.size()));
}

// Keeps the document now and waits for the worker: returns the GUI thread's part and the whole.
void keepOnce(RecoveryController& controller, QList<double>* gui, QList<double>* whole)
{
    // The controller spaces a document's copies twenty times their cost apart: wait for that first.
    QTest::qWait(gui->isEmpty() ? 0 : int(20 * gui->last()) + 10);
    QSignalSpy written(&controller, &RecoveryController::entryWritten);
    QElapsedTimer timer;
    timer.start();
    gui->append(milliseconds([&] { controller.writePending(); }));
    written.wait(60000);
    whole->append(timer.nsecsElapsed() / 1e6);
}

// Keystrokes typed while the worker writes a kept document, against the same keystrokes without.
void keystrokesDuringWrites(Editor* editor, RecoveryController& controller, int repeat, QList<double>* quiet,
                            QList<double>* writing)
{
    for (int i = 0; i < repeat; ++i)
        quiet->append(keystroke(editor));
    for (int i = 0; i < repeat; ++i) {
        QSignalSpy written(&controller, &RecoveryController::entryWritten);
        controller.writePending();
        while (written.isEmpty()) {
            writing->append(keystroke(editor));
            controller.writePending(); // a change during a write waits for its end: no pile-up
        }
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption(
        {QStringLiteral("repeat"), QStringLiteral("samples per median"), QStringLiteral("n"), QStringLiteral("9")});
    parser.addOption({QStringLiteral("megabytes"), QStringLiteral("document size in MiB"), QStringLiteral("m"),
                      QStringLiteral("10")});
    parser.process(app);
    const int repeat = qMax(1, parser.value(QStringLiteral("repeat")).toInt());
    const qint64 size = qMax(1, parser.value(QStringLiteral("megabytes")).toInt()) * 1024 * 1024;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.txt"));
    const QString text = prose(size);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) != text.toUtf8().size())
            return 1;
    }
    std::printf("document: %lld characters, %lld lines; recovery folder %s\n", qint64(text.size()),
                qint64(text.count(QLatin1Char('\n'))), qPrintable(dir.path()));
    std::printf("%-52s %10s %10s %4s\n", "operation", "median ms", "max ms", "n");

    RecoveryController controller(dir.filePath(QStringLiteral("recovery")));
    controller.idleDelay = 1000000; // only writePending keeps a document here
    controller.longestDelay = 1000000;

    Editor fileEditor(nullptr, QFont(QStringLiteral("DejaVu Sans"), 10), 40);
    fileEditor.resize(1000, 700);
    fileEditor.show();
    fileEditor.open(path);
    QCoreApplication::processEvents();
    controller.watch(&fileEditor);
    QTest::keyClick(&fileEditor, Qt::Key_A);

    QList<double> gui, whole;
    for (int i = 0; i < repeat; ++i) {
        QTest::keyClick(&fileEditor, Qt::Key_A);
        keepOnce(controller, &gui, &whole);
    }
    print("plain file: copy on the GUI thread", gui);
    print("plain file: copy, encode and write (whole)", whole);

    QList<double> rawText;
    for (int i = 0; i < repeat; ++i)
        rawText.append(milliseconds([&] { fileEditor.document()->toRawText(); }));
    print("plain file: QTextDocument::toRawText alone", rawText);

    QList<double> quiet, writing;
    keystrokesDuringWrites(&fileEditor, controller, repeat, &quiet, &writing);
    print("plain file: keystroke, nothing written", quiet);
    print("plain file: keystroke while the worker writes", writing);

    // A new document is kept as HTML, with its formatting.
    Editor newEditor(nullptr, QFont(QStringLiteral("DejaVu Sans"), 10), 40);
    newEditor.resize(1000, 700);
    newEditor.show();
    newEditor.setPlainText(text);
    QCoreApplication::processEvents();
    controller.watch(&newEditor);
    QList<double> newGui, newWhole;
    for (int i = 0; i < qMax(1, repeat / 3); ++i) {
        QTest::keyClick(&newEditor, Qt::Key_A);
        keepOnce(controller, &newGui, &newWhole);
    }
    print("new document: check for formatting and copy", newGui);
    print("new document: copy, encode and write (whole)", newWhole);

    // One bold word makes the whole document HTML.
    QTextCursor word(newEditor.document());
    word.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    word.mergeCharFormat(bold);
    QList<double> htmlGui, htmlWhole;
    QTest::keyClick(&newEditor, Qt::Key_A);
    QTest::qWait(int(20 * newGui.last()) + 10); // the spacing after the last plain copy
    keepOnce(controller, &htmlGui, &htmlWhole); // once: the controller waits 20 times as long before the next
    print("formatted new document: copy as HTML", htmlGui);
    print("formatted new document: copy, encode and write (whole)", htmlWhole);
    controller.waitForWorker();

    // Restoring at start: reading and checking the entry, then showing it.
    {
        RecoveryStore crashed(dir.filePath(QStringLiteral("restore")));
        RecoveryEntry entry;
        entry.path = path;
        entry.content = text;
        crashed.writeEntry(1, entry);
    }
    QList<double> reading, showing;
    for (int i = 0; i < qMax(1, repeat / 3); ++i) {
        RecoveryStore next(dir.filePath(QStringLiteral("restore")));
        QList<RecoveryStore::AbandonedSession> sessions;
        reading.append(milliseconds([&] { sessions = next.takeAbandoned(nullptr); }));
        if (sessions.isEmpty() || sessions[0].entries.isEmpty())
            return 1;
        const RecoveryEntry& entry = sessions[0].entries[0];
        Editor restored(nullptr, QFont(QStringLiteral("DejaVu Sans"), 10), 40);
        restored.resize(1000, 700);
        restored.show();
        showing.append(milliseconds([&] {
            restored.restoreUnsaved(entry.path, entry.content, entry.rich, entry.format);
            QCoreApplication::processEvents();
        }));
    } // the session is let go, kept for the next sample
    print("start: read and check the kept entry", reading);
    print("start: show it in an editor", showing);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak RSS: %.1f MiB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
