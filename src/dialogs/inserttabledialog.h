#pragma once

#include <QDialog>

class QDialogButtonBox;
class QSpinBox;

// "Insert a table": the number of rows and columns, each within the limits the editor keeps
// tables to, starting from a small table.
class InsertTableDialog : public QDialog {
    Q_OBJECT

public:
    explicit InsertTableDialog(QWidget* parent = nullptr);

    int rows() const;
    int columns() const;

    QSpinBox* rowsBox = nullptr;
    QSpinBox* columnsBox = nullptr;
    QDialogButtonBox* buttons = nullptr;
};
