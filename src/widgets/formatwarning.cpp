/*
 * Asks in a warning box before a document is written as plain text; Cancel is the default, so only
 * an explicit Yes returns true.
 */
#include "widgets/formatwarning.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace NVKGlobal {

bool confirmFormatLoss(QWidget* parent)
{
    const auto answer = QMessageBox::warning(
        parent, QCoreApplication::translate("Editor", "Format warning"),
        QCoreApplication::translate("Editor",
                                    "If you switch to *.txt format, you will lose all text formatting. Confirm?"),
        QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
    return answer == QMessageBox::Yes;
}

} // namespace NVKGlobal
