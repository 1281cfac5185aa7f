/*
 * Builds the rename dialog. It splits the current name at its last dot into an editable base and
 * an extension, and lists that extension first among the supported ones. Accepting at once gives
 * back the same base with the extension in lower case.
 */
#include "editor/renamewindow.h"

#include "base/constants.h"

RenameWindow::RenameWindow(QWidget* parent, const QString& name)
    : QDialog(parent)
    , layout(this)
{
    setWindowTitle(tr("Rename file"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    nameEdit.setObjectName(QStringLiteral("nameEdit"));
    extensionBox.setObjectName(QStringLiteral("extensionBox"));
    renameButton.setObjectName(QStringLiteral("renameButton"));
    cancelButton.setObjectName(QStringLiteral("cancelButton"));

    // A name without a dot stays whole as the base and gets an empty first extension entry;
    // "a.tar.gz" splits into "a.tar" and ".gz".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    nameEdit.setText(dot < 0 ? name : name.left(dot));
    nameEdit.setMinimumWidth(300);
    fillExtensions(dot < 0 ? QString() : name.mid(dot));

    renameButton.setText(tr("Rename"));
    renameButton.setDefault(true);
    cancelButton.setText(tr("Cancel"));
    connect(&renameButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(&cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    layout.addWidget(&nameEdit, 0, 0, 1, 5);
    layout.addWidget(&extensionBox, 0, 5);
    layout.addWidget(&renameButton, 1, 4);
    layout.addWidget(&cancelButton, 1, 5);
}

void RenameWindow::fillExtensions(const QString& extension)
{
    // Case is not kept: "Notes.TXT" comes back as "Notes.txt", and the lowered extension is what
    // keeps it from being listed twice beside a matching supported entry.
    const QString lower = extension.toLower();
    QStringList entries{lower};
    for (const QString& supported : SUPPORTED_EXTENSIONS)
        if (supported != lower)
            entries << supported;
    extensionBox.addItems(entries);
    extensionBox.setCurrentIndex(0);
}

QString RenameWindow::getName()
{
    return nameEdit.text() + extensionBox.currentText();
}
