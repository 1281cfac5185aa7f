// What checking spelling as you type costs the window: the GUI thread's own CPU time for a
// keystroke, a page down and an opening, with checking off and on, on large prose holding some
// misspelt words (one word in forty). The checks themselves run on the spelling thread; what is timed here is what the
// window spends (drawing the marks, finding them per paragraph, taking the answers), waiting a
// little after each action so that the answers and the repaint they cause are counted.
#include "benchtext.h"
#include "editor/editor.h"
#include "editor/spellingunderlines.h"
#include "spelling/spellingservice.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <cstdio>
#include <ctime>

namespace {

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Lets the events of the next milliseconds run: the spelling thread's answers and their repaint.
void settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, milliseconds);
}

double guiCpu(const std::function<void()>& action, int settleMs)
{
    const double before = threadCpuMs();
    action();
    QCoreApplication::processEvents();
    settle(settleMs);
    return threadCpuMs() - before;
}

// Prose with one word in about forty misspelt, so that every screen holds marks.
QString proseWithMistakes(qint64 bytes)
{
    QString text = prose(bytes);
    int count = 0;
    for (qsizetype at = text.indexOf(QLatin1Char(' ')); at >= 0 && at + 3 < text.size();
         at = text.indexOf(QLatin1Char(' '), at + 1)) {
        if (++count % 40 == 0 && text.at(at + 1).isLetter() && text.at(at + 2).isLetter())
            std::swap(text[at + 1], text[at + 2]);
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("megabytes"), QStringLiteral("sizes, comma-separated"), QStringLiteral("list"),
                      QStringLiteral("10,50")});
    parser.addOption(
        {QStringLiteral("repeat"), QStringLiteral("samples per row"), QStringLiteral("n"), QStringLiteral("15")});
    parser.addOption(
        {QStringLiteral("language"), QStringLiteral("dictionary"), QStringLiteral("code"), QStringLiteral("en_US")});
    parser.process(app);
    const int repeat = qMax(1, parser.value(QStringLiteral("repeat")).toInt());
    const QString language = parser.value(QStringLiteral("language"));

    NVKGlobal::SpellingService* service = NVKGlobal::SpellingService::instance();
    QSignalSpy ready(service, &NVKGlobal::SpellingService::dictionaryReady);
    if (!service->checker(language) && !ready.wait(20000))
        qFatal("no dictionary %s", qPrintable(language));

    QTemporaryDir folder;
    std::printf("| document | action | checking off: GUI CPU ms | checking on: GUI CPU ms | added |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const QString& size : parser.value(QStringLiteral("megabytes")).split(QLatin1Char(','))) {
        const qint64 bytes = size.toLongLong() << 20;
        const QString path = folder.path() + QStringLiteral("/prose.txt");
        {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(proseWithMistakes(bytes).toUtf8()) < 0)
                qFatal("cannot write %s", qPrintable(path));
        }
        // Two editors of the same file, checking off and on, timed in turn: whatever else the
        // machine does falls on both alike.
        Editor off(nullptr, QFont(QStringLiteral("DejaVu Sans"), 10), 80);
        Editor on(nullptr, QFont(QStringLiteral("DejaVu Sans"), 10), 80);
        on.spelling()->setLanguage(language);
        QMap<QString, QList<double>> samples[2];
        Editor* const editors[2] = {&off, &on};
        for (int which = 0; which < 2; ++which) {
            Editor& editor = *editors[which];
            editor.resize(900, 700);
            editor.show();
            samples[which][QStringLiteral("open")] << guiCpu(
                [&] {
                    if (!editor.open(path))
                        qFatal("cannot open %s", qPrintable(path));
                    while (editor.loading())
                        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                    QCoreApplication::processEvents();
                    editor.viewport()->repaint();
                },
                200);
        }
        const auto place = [&](Editor& editor, QTextCursor::MoveOperation where, int block) {
            QTextCursor cursor = editor.textCursor();
            if (block >= 0)
                cursor.setPosition(editor.document()->findBlockByNumber(block).position());
            else
                cursor.movePosition(where);
            editor.setTextCursor(cursor);
            editor.ensureCursorVisible();
            settle(100);
        };
        const auto inTurn = [&](const QString& row, const std::function<void(Editor&)>& action) {
            for (int i = 0; i < repeat; ++i) {
                for (int which = 0; which < 2; ++which)
                    samples[which][row] << guiCpu([&] { action(*editors[which]); }, 20);
            }
        };
        for (Editor* editor : editors)
            place(*editor, QTextCursor::End, -1);
        inTurn(QStringLiteral("keystroke at end"), [](Editor& editor) { QTest::keyClick(&editor, Qt::Key_A); });
        for (Editor* editor : editors)
            place(*editor, QTextCursor::NoMove, editor->document()->blockCount() / 2);
        inTurn(QStringLiteral("keystroke in the middle"), [](Editor& editor) { QTest::keyClick(&editor, Qt::Key_A); });
        inTurn(QStringLiteral("page down"), [](Editor& editor) { QTest::keyClick(&editor, Qt::Key_PageDown); });
        for (auto row = samples[0].cbegin(); row != samples[0].cend(); ++row) {
            const double without = median(row.value());
            const double with = median(samples[1].value(row.key()));
            std::printf("| %s MiB | %s | %.2f | %.2f | %+.2f |\n", qPrintable(size), qPrintable(row.key()), without,
                        with, with - without);
            std::fflush(stdout);
        }
    }
    return 0;
}
