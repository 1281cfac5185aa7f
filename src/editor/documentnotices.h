#pragma once

#include "document/notice.h"

#include <QObject>
#include <QPointer>

class Document;
class MessageBar;
class QWidget;

// Shows what a document tells its user (its notices, and how far a background load is, with a
// button to cancel it) in the message bar above the document's view.
class DocumentNotices : public QObject {
    Q_OBJECT

public:
    DocumentNotices(Document* document, QWidget* view);

    // The bar, created on first use.
    MessageBar* bar();

private:
    void show(const Notice& notice);
    void withdraw(const QString& text);
    void showLoadingProgress(int permille);
    void dismissLoadingProgress();

    Document* document;
    QWidget* view;
    QPointer<MessageBar> messageBar;
    bool showingProgress = false; // the bar shows how far a load is, with its Cancel button
};
