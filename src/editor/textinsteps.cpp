#include "editor/textinsteps.h"

#include "editor/editor.h"
#include "editor/longedit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QPointer>
#include <QScopeGuard>
#include <QTextCursor>

#include <algorithm>

namespace {

constexpr qint64 stepDuration = 20;   // milliseconds
constexpr qint64 paintInterval = 250; // milliseconds

// Where a step of about length characters from from ends: after a line end when there is one in
// its second half, otherwise at length, but never between "\r" and "\n" (which Qt reads as one
// line end) nor inside a surrogate pair (whose half would show as a mark until the next step).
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

bool insertTextInSteps(Editor* editor, QTextCursor* cursor, const QString& text,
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
        return true;
    }
    const QPointer<Editor> alive(editor);
    LongEdit edit(editor, [](int percent) {
        return QCoreApplication::translate("Editor", "Pasting: %1 %").arg(QLocale().toString(percent));
    });
    // The text is painted a few times a second, not after every step: each paint of the view
    // costs about as much as a step (the frame and the tabs under it are painted too), which
    // doubled the time of a paste.
    QWidget* view = editor->viewport();
    view->setUpdatesEnabled(false);
    QElapsedTimer sincePaint;
    sincePaint.start();
    const auto paintAgain = qScopeGuard([alive, view] {
        if (alive)
            view->setUpdatesEnabled(true);
    });
    qsizetype done = 0;
    qsizetype stepLength = firstStepLength;
    for (;;) {
        QElapsedTimer step;
        step.start();
        const qsizetype end = stepEnd(text, done, stepLength);
        insert(text.mid(done, end - done));
        done = end;
        cursor->endEditBlock();
        if (done == text.size())
            return true;
        const qint64 took = step.elapsed();
        if (took < stepDuration / 2)
            stepLength *= 2;
        else if (took > stepDuration)
            stepLength = std::max<qsizetype>(16 * 1024, stepLength / 2);
        edit.progress(done, text.size());
        const bool paintNow = sincePaint.elapsed() >= paintInterval;
        if (paintNow)
            view->setUpdatesEnabled(true);
        // Ticks, repaints and the window manager's pings, not the user's keys and clicks, which
        // are kept for after the paste.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!alive)
            return false;
        if (paintNow) {
            view->setUpdatesEnabled(false);
            sincePaint.restart();
        }
        cursor->joinPreviousEditBlock();
    }
}

} // namespace NVKGlobal
