#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;

// "Link": the text a link shows and the address it leads to, both given before OK is allowed.
class LinkDialog : public QDialog {
    Q_OBJECT

public:
    LinkDialog(const QString& text, const QString& address, QWidget* parent = nullptr);

    QString text() const;
    // The address as typed, without the white space around it.
    QString address() const;

    QLineEdit* textEdit = nullptr;
    QLineEdit* addressEdit = nullptr;
    QDialogButtonBox* buttons = nullptr;

private:
    void validate();
};
