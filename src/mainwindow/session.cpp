#include "mainwindow/mainwindow.h"

#include "editor/editor.h"
#include "io/paths.h"
#include "widgets/messagebar.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Off at first: a start without files opens one new document, as it always did.
const QString reopenSessionKey = QStringLiteral("reopenLastSession");

// Puts the cursor and the scroll bars where they stood, as far as the text of now allows.
void placeView(Editor* editor, const SessionDocument& kept)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(qBound(0, kept.cursor, editor->document()->characterCount() - 1));
    editor->setTextCursor(cursor);
    // Once the text is laid out, which is when the scroll bars get their range.
    QMetaObject::invokeMethod(
        editor,
        [editor, kept] {
            editor->horizontalScrollBar()->setValue(kept.horizontal);
            editor->verticalScrollBar()->setValue(kept.vertical);
            editor->ensureCursorVisible();
        },
        Qt::QueuedConnection);
}

} // namespace

void NVKMainWin::addSessionOption(QMenu* optionsMenu)
{
    actions.optReopenLastSession = optionsMenu->addAction(tr("Reopen the documents of the last session at start"));
    actions.optReopenLastSession->setCheckable(true);
    actions.optReopenLastSession->setChecked(extra.flag(reopenSessionKey, false));
    QObject::connect(actions.optReopenLastSession, &QAction::toggled, this, [this](bool reopen) {
        extra.setFlag(reopenSessionKey, reopen);
        extra.save();
        // The list of one's files is not kept for nothing.
        if (!reopen)
            lastSession.remove();
    });
}

bool NVKMainWin::sessionToReopen(bool filesGiven)
{
    if (filesGiven || !actions.optReopenLastSession->isChecked())
        return false;
    lastSession.load();
    return !lastSession.documents.isEmpty();
}

// Each window writes its documents as it quits: of several programs running at once, the last
// one to quit leaves its session for the next start.
void NVKMainWin::keepSession()
{
    if (!actions.optReopenLastSession->isChecked())
        return;
    LastSession session;
    const Editor* current = currentTabEditor();
    for (Editor* editor : documents.editors()) {
        // A document never saved has no file to reopen, and its text is never kept here.
        if (!editor->file)
            continue;
        if (editor == current)
            session.current = int(session.documents.size());
        session.documents.append({editor->documentModel()->path(), editor->textCursor().position(),
                                  editor->horizontalScrollBar()->value(), editor->verticalScrollBar()->value()});
    }
    session.save();
}

void NVKMainWin::reopenLastSession()
{
    QStringList notReopened;
    Editor* current = nullptr;
    for (qsizetype i = 0; i < lastSession.documents.size(); ++i) {
        const SessionDocument& kept = lastSession.documents.at(i);
        // A document the crash recovery brought back, or opened by then, stays as it is.
        Editor* editor = nullptr;
        for (Editor* open : documents.editors())
            if (open->file && open->documentModel()->path() == kept.path)
                editor = open;
        if (!editor) {
            // Only regular files the user may read: anything else would only bring a box each.
            const QFileInfo info(kept.path);
            if (!info.isFile() || !info.isReadable()) {
                notReopened << NVKGlobal::visiblePath(kept.path);
                continue;
            }
            const int before = tabs.count();
            newTab(kept.path);
            if (tabs.count() == before)
                continue; // refused, and said so
            editor = editorAt(tabs.count() - 1);
            if (editor->loading())
                QObject::connect(
                    editor, &Editor::loadEnded, this,
                    [editor, kept](Editor::LoadEnd end) {
                        if (end == Editor::LoadEnd::Loaded)
                            placeView(editor, kept);
                    },
                    Qt::SingleShotConnection);
            else
                placeView(editor, kept);
        }
        if (i == lastSession.current)
            current = editor;
    }
    lastSession.documents.clear();
    if (tabs.count() == 0)
        newTab();
    if (current)
        tabs.setCurrentIndex(tabs.indexOf(current->parentWidget()));
    tabChanged();
    Editor* shown = currentTabEditor();
    if (!shown)
        return;
    // As after a start with files: the keys go to the text.
    shown->setFocus(Qt::OtherFocusReason);
    if (!notReopened.isEmpty())
        shown->messageBar()->showMessage(
            tr("These files of the last session could not be reopened: %1").arg(notReopened.join(QStringLiteral(", "))),
            MessageBar::Kind::Warning);
}
