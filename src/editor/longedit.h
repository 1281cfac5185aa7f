#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <functional>

class Editor;
class MessageBar;

// A long edit of an editor's document made in steps, with the event loop running between them:
// autosave waits for its end (it would write the text half edited), and once it has taken a
// moment the editor's message bar says how far it is. The bar is taken back at the end, and the
// edit's blocks count as one undo step of their size.
class LongEdit {
public:
    // describe makes the bar's text from the part done, in percent.
    LongEdit(Editor* editor, std::function<QString(int percent)> describe);
    ~LongEdit();
    LongEdit(const LongEdit&) = delete;
    LongEdit& operator=(const LongEdit&) = delete;

    // done of total: shown once the edit has run for progressDelay.
    void progress(qint64 done, qint64 total);

    // How long an edit runs before its progress shows, in milliseconds.
    static inline int progressDelay = 300;

private:
    QPointer<Editor> editor;
    std::function<QString(int)> describe;
    QElapsedTimer running;
    QPointer<MessageBar> shownIn; // the bar, once it shows this edit's progress
    int shownPercent = -1;
    int stepsBefore; // undo steps available when the edit began
};

// Runs edit, one piece of Qt's that cannot be made in steps (the undo or redo of a large edit),
// with a busy cursor and, for a large document, message in the editor's bar shown before it starts.
void runWithBusyCursor(Editor* editor, const QString& message, const std::function<void()>& edit);
