#include "editor/linesorting.h"

#include "editor/editor.h"
#include "editor/longedit.h"

#include <QEventLoop>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

// The sorted lines, made on a thread of their own while the event loop runs; empty when the
// editor went away meanwhile.
QStringList sortInBackground(Editor& editor, LongEdit& edit, const QStringList& lines, const QLocale& locale,
                             LineOrder order)
{
    QPointer<Editor> guarded(&editor);
    QStringList sorted;
    std::atomic<qsizetype> keyed{0};
    const std::unique_ptr<QThread> thread(
        QThread::create([&] { sorted = NVKGlobal::sortedLines(lines, locale, order, &keyed); }));
    QEventLoop waiting;
    QObject::connect(thread.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, &waiting, [&] {
        // Making the keys is most of the work; the text still has to go in after them.
        edit.progress(keyed.load(std::memory_order_relaxed), lines.size() * 2);
    });
    ticks.start(100);
    thread->start();
    waiting.exec();
    thread->wait();
    return guarded ? sorted : QStringList();
}

} // namespace

bool LineSorting::sortLines(Editor& editor, const QLocale& locale, LineOrder order)
{
    if (editor.isReadOnly())
        return false;
    QTextDocument* document = editor.document();
    const QTextCursor selection = editor.textCursor();
    QTextBlock first = document->firstBlock();
    QTextBlock last = document->lastBlock();
    if (selection.hasSelection()) {
        first = document->findBlock(selection.selectionStart());
        last = document->findBlock(selection.selectionEnd());
        if (last != first && selection.selectionEnd() == last.position())
            last = last.previous();
    } else if (last != first && last.length() == 1) {
        last = last.previous();
    }
    if (first == last)
        return false;

    QStringList lines;
    qsizetype length = 0;
    for (QTextBlock block = first;; block = block.next()) {
        lines.append(block.text());
        length += block.length();
        if (block == last)
            break;
    }
    const int start = first.position();
    const int end = last.position() + last.length() - 1;

    QPointer<Editor> guarded(&editor);
    QPointer<QTextDocument> sameDocument(document);
    const int revision = document->revision();
    LongEdit edit(&editor, [](int percent) { return tr("Sorting lines: %1 %").arg(QLocale().toString(percent)); });
    const bool large = lines.size() >= backgroundLines || length > sliceLength;
    // Nothing but this sort may change the text until the sorted lines are all in; a reload that
    // began meanwhile keeps the text read-only until it ends.
    const auto release = [&editor, large] {
        if (large && !editor.loading())
            editor.setReadOnly(false);
    };
    if (large)
        editor.setReadOnly(true);
    const QStringList sorted =
        large ? sortInBackground(editor, edit, lines, locale, order) : NVKGlobal::sortedLines(lines, locale, order);
    if (!guarded)
        return false;
    const bool unchanged = sameDocument == editor.document() && document->revision() == revision;
    if (!unchanged || sorted == lines) {
        release();
        return false;
    }

    const QString text = sorted.join(QLatin1Char('\n'));
    QTextCursor cursor(document);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    for (qsizetype at = 0;;) {
        // Slices end after a line break, so that the window never shows half a character.
        qsizetype next = text.size();
        if (text.size() - at > sliceLength) {
            const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), at + sliceLength);
            next = lineEnd < 0 ? text.size() : lineEnd + 1;
        }
        cursor.insertText(text.mid(at, next - at));
        at = next;
        if (at == text.size())
            break;
        cursor.endEditBlock();
        edit.progress(text.size() + at, text.size() * 2);
        QCoreApplication::processEvents();
        if (!guarded)
            return true;
        cursor.joinPreviousEditBlock();
    }
    cursor.endEditBlock();
    release();
    cursor.setPosition(start);
    if (selection.hasSelection())
        cursor.setPosition(start + int(text.size()), QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    return true;
}
