/*
 * Builds a fixed-size dialog asking for the row and column counts of a new table; the caller reads
 * rows() and columns() after it is accepted. Each count sits in a spin box limited to 1 up to the
 * NVKGlobal maximum and starts at the NVKGlobal default. The row count is selected first, so
 * typing replaces it.
 */
#include "dialogs/inserttabledialog.h"

#include "editor/tableediting.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace {

QSpinBox* countBox(const QString& name, int initial, int maximum)
{
    auto* box = new QSpinBox;
    box->setObjectName(name);
    // The range is set before the value because setValue clamps to the range in force. The minimum
    // of 1 keeps a count of zero from being entered.
    box->setRange(1, maximum);
    box->setValue(initial);
    return box;
}

} // namespace

InsertTableDialog::InsertTableDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("insertTableDialog"));
    setWindowTitle(tr("Insert a table"));
    rowsBox = countBox(QStringLiteral("rowsBox"), NVKGlobal::defaultTableRows, NVKGlobal::maxTableRows);
    columnsBox = countBox(QStringLiteral("columnsBox"), NVKGlobal::defaultTableColumns, NVKGlobal::maxTableColumns);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("buttons"));

    auto* layout = new QFormLayout(this);
    // The label states the limit the box enforces.
    layout->addRow(tr("&Rows (1 to %1):").arg(NVKGlobal::maxTableRows), rowsBox);
    layout->addRow(tr("&Columns (1 to %1):").arg(NVKGlobal::maxTableColumns), columnsBox);
    layout->addRow(buttons);
    // The dialog is sized to its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The first value selected, so that typing replaces it.
    rowsBox->selectAll();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int InsertTableDialog::rows() const
{
    return rowsBox->value();
}

int InsertTableDialog::columns() const
{
    return columnsBox->value();
}
