/*
 * Turns a Document's signals into messages on a MessageBar that is created on first use and placed
 * above the view. Ordinary notices and load progress share this one bar. showingProgress records
 * which of the two it holds: a progress update then only rewrites the text of a progress message
 * already shown, and the end of a load dismisses the bar only while it still shows progress.
 */
#include "editor/documentnotices.h"

#include "document/document.h"
#include "widgets/messagebar.h"

#include <QCoreApplication>
#include <QLocale>

// Parented to the view, so Qt deletes it together with the view.
DocumentNotices::DocumentNotices(Document* shown, QWidget* shownIn)
    : QObject(shownIn)
    , document(shown)
    , view(shownIn)
{
    connect(document, &Document::notice, this, &DocumentNotices::show);
    connect(document, &Document::noticeWithdrawn, this, &DocumentNotices::withdraw);
    connect(document, &Document::loadingProgress, this, &DocumentNotices::showLoadingProgress);
    connect(document, &Document::loadEnded, this, &DocumentNotices::dismissLoadingProgress);
    // Notices were about the text that was there before.
    connect(document, &Document::textDocumentReplaced, this, [this] {
        showingProgress = false;
        if (messageBar)
            messageBar->dismiss();
    });
}

MessageBar* DocumentNotices::bar()
{
    if (!messageBar) {
        messageBar = new MessageBar(view->parentWidget() ? view->parentWidget() : view);
        messageBar->attachAbove(view);
    }
    return messageBar;
}

void DocumentNotices::show(const Notice& notice)
{
    showingProgress = false;
    // The kind is cast through int, so Notice's kinds must keep the same order and values as
    // MessageBar::Kind.
    bar()->showMessage(notice.text, MessageBar::Kind(int(notice.kind)));
    for (const Notice::Action& action : notice.actions)
        messageBar->addAction(action.text, action.objectName, action.run);
}

void DocumentNotices::withdraw(const QString& text)
{
    // The text is the match key: a notice is withdrawn only while the bar still shows exactly that
    // text, so a newer message stays.
    if (messageBar && !messageBar->isHidden() && messageBar->text() == text)
        messageBar->dismiss();
}

void DocumentNotices::showLoadingProgress(int permille)
{
    // Translated where the editor always had these texts.
    const QString text =
        permille < 0
            ? QCoreApplication::translate("Editor", "Loading the file…")
            : QCoreApplication::translate("Editor", "Loading the file: %1 %").arg(QLocale().toString(permille / 10));
    // While a progress message is up only its text changes, so the Cancel action is added once per
    // message, not at each update.
    if (showingProgress && messageBar && messageBar->isVisible()) {
        messageBar->setText(text);
        return;
    }
    bar()->showMessage(text);
    messageBar->addAction(QCoreApplication::translate("Editor", "Cancel"), QStringLiteral("cancelLoadingButton"),
                          [this] { document->cancelLoading(); });
    showingProgress = true;
}

void DocumentNotices::dismissLoadingProgress()
{
    // A notice shown during the load clears showingProgress, so that notice stays up.
    if (showingProgress && messageBar)
        messageBar->dismiss();
    showingProgress = false;
}
