#pragma once

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

// The "Rename file" dialog: the file name without its extension in a line edit, and the
// extension chosen from the supported ones (the file's own extension first).
class RenameWindow : public QDialog {
    Q_OBJECT

public:
    // name: the current file name, without directories.
    RenameWindow(QWidget* parent, const QString& name);

    // The chosen file name: the edited base followed by the chosen extension, without directories.
    QString getName();

    QGridLayout layout;
    QLineEdit nameEdit;
    QComboBox extensionBox;
    QPushButton renameButton;
    QPushButton cancelButton;

private:
    void fillExtensions(const QString& extension);
};
