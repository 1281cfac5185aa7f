/*
 * Declares EditorDialogs, the DocumentQuestions whose answers come from modal boxes parented to
 * one Editor. The view owns it through a unique_ptr and is kept here as a plain pointer.
 */
#pragma once

#include "document/documentquestions.h"

class Editor;

// A document's questions answered by its user, in modal boxes and dialogs parented to its view.
class EditorDialogs : public DocumentQuestions {
public:
    explicit EditorDialogs(Editor* view);

    bool readLargeFile(const QString& path, qint64 size) override;
    QString saveFileName() override;
    bool confirmFormatLoss() override;
    bool reloadDroppingChanges(const QString& name) override;
    bool reopenDroppingChanges(const QString& name, const QString& encoding) override;
    void tellUnencodable(const QString& path, const QString& message) override;
    ChangedFile overwriteChangedFile(const QString& path) override;
    QString newFileName(const QString& currentName) override;
    void tellSavingError(const QString& path, const QString& reason) override;
    void tell(Failure failure, const QString& detail) override;

private:
    Editor* view;
};
