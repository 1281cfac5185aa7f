#include "editor/textinsteps.h"

#include "editor/editor.h"
#include "editor/longedit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QPointer>
#include <QTextCursor>

#include <algorithm>

namespace {

constexpr qint64 stepDuration = 20; // milliseconds

// Where a step of about length characters from from ends: after a line end when there is one in
// its second half, otherwise at length, but never between "\r" and "\n" (which Qt reads as one
// line end) nor inside a surrogate pair.
qsizetype stepEnd(const QString& text, qsizetype from, qsizetype length)
{
    qsizetype end = std::min(text.size(), from + length);
    if (end == text.size())
        return end;
    for (qsizetype i = end; i > from + length / 2; --i) {
        const QChar last = text.at(i - 1);
        if (last == QLatin1Char('\n') || last == QChar::ParagraphSeparator)
            return i;
    }
    const QChar last = text.at(end - 1);
    if (last == QLatin1Char('\r') || last.isHighSurrogate())
        ++end;
    return end;
}

} // namespace

namespace NVKGlobal {

void insertTextInSteps(Editor* editor, QTextCursor* cursor, const QString& text,
                       const std::optional<QTextCharFormat>& format)
{
    const auto insert = [cursor, &format](const QString& piece) {
        if (format)
            cursor->insertText(piece, *format);
        else
            cursor->insertText(piece);
    };
    // One undo step also where the selection it replaces ends in another format.
    cursor->beginEditBlock();
    if (text.size() <= longTextLength) {
        insert(text);
        cursor->endEditBlock();
        return;
    }
    const QPointer<Editor> alive(editor);
    LongEdit edit(editor, [](int percent) {
        return QCoreApplication::translate("Editor", "Pasting: %1 %").arg(QLocale().toString(percent));
    });
    qsizetype done = 0;
    qsizetype stepLength = 64 * 1024; // characters, adjusted to the time a step takes
    for (;;) {
        QElapsedTimer step;
        step.start();
        const qsizetype end = stepEnd(text, done, stepLength);
        insert(text.mid(done, end - done));
        done = end;
        cursor->endEditBlock();
        if (done == text.size())
            return;
        const qint64 took = step.elapsed();
        if (took < stepDuration / 2)
            stepLength *= 2;
        else if (took > stepDuration)
            stepLength = std::max<qsizetype>(4096, stepLength / 2);
        edit.progress(done, text.size());
        // Ticks, repaints and the window manager's pings, not the user's keys and clicks, which
        // are kept for after the paste.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!alive)
            return;
        cursor->joinPreviousEditBlock();
    }
}

} // namespace NVKGlobal
