/*
 * Builds a fixed-size dialog that edits a link's shown text and its address. Both fields rerun
 * validate on every change, and validate enables OK only while the text is not empty and the
 * trimmed address is not empty. address() trims the address; text() returns the text as typed.
 */
#include "dialogs/linkdialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

LinkDialog::LinkDialog(const QString& text, const QString& address, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("linkDialog"));
    setWindowTitle(tr("Link"));
    textEdit = new QLineEdit(text);
    textEdit->setObjectName(QStringLiteral("linkText"));
    addressEdit = new QLineEdit(address);
    addressEdit->setObjectName(QStringLiteral("linkAddress"));
    // The placeholder shows only while the field is empty; it never becomes part of address().
    addressEdit->setPlaceholderText(QStringLiteral("https://"));
    // Room for about fifty average characters.
    addressEdit->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("buttons"));

    auto* fields = new QFormLayout;
    fields->addRow(tr("&Text:"), textEdit);
    fields->addRow(tr("&Address:"), addressEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(textEdit, &QLineEdit::textChanged, this, &LinkDialog::validate);
    connect(addressEdit, &QLineEdit::textChanged, this, &LinkDialog::validate);
    connect(buttons, &QDialogButtonBox::accepted, this, &LinkDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &LinkDialog::reject);
    // The address is what is usually missing; with the text missing too, the text comes first.
    (text.isEmpty() ? textEdit : addressEdit)->setFocus(Qt::OtherFocusReason);
    // The fields got their text before the signals were connected, so the first state of OK has to
    // be worked out here.
    validate();
}

QString LinkDialog::text() const
{
    return textEdit->text();
}

QString LinkDialog::address() const
{
    return addressEdit->text().trimmed();
}

void LinkDialog::validate()
{
    // An address of "   " trims to empty and keeps OK disabled. A text of " " is not empty, so it
    // counts as given.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!text().isEmpty() && !address().isEmpty());
}
