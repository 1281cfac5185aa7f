#include "editor/longedit.h"

#include "editor/editor.h"
#include "editor/undostepsizes.h"
#include "widgets/messagebar.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>

LongEdit::LongEdit(Editor* edited, std::function<QString(int percent)> describeProgress)
    : editor(edited)
    , describe(std::move(describeProgress))
{
    editor->documentModel()->editingInSteps = true;
    stepsBefore = editor->document()->availableUndoSteps();
    running.start();
}

LongEdit::~LongEdit()
{
    if (!editor)
        return;
    editor->documentModel()->editingInSteps = false;
    editor->undoStepSizes()->join(stepsBefore);
    // Only this edit's message: a notice that took the bar's place meanwhile stays.
    if (shownIn && !shownIn->isHidden() && shownIn->text() == describe(shownPercent))
        shownIn->dismiss();
}

void LongEdit::progress(qint64 done, qint64 total)
{
    if (!editor || running.elapsed() < progressDelay)
        return;
    const int percent = total > 0 ? int(done * 100 / total) : 0;
    if (percent == shownPercent && shownIn && !shownIn->isHidden())
        return;
    const QString text = describe(percent);
    if (shownIn && !shownIn->isHidden() && shownIn->text() == describe(shownPercent)) {
        shownIn->setText(text);
    } else {
        shownIn = editor->messageBar();
        shownIn->showMessage(text);
    }
    shownPercent = percent;
}

void runWithBusyCursor(Editor* editor, const QString& message, const std::function<void()>& edit)
{
    MessageBar* bar = nullptr;
    if (!message.isEmpty()) {
        bar = editor->messageBar();
        bar->showMessage(message);
        // Placed and painted now: the edit keeps the event loop from doing it until it ends.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        bar->parentWidget()->repaint();
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QGuiApplication::sync(); // the cursor reaches the window system before the wait, not after it
    edit();
    QGuiApplication::restoreOverrideCursor();
    if (bar && !bar->isHidden() && bar->text() == message)
        bar->dismiss();
}
