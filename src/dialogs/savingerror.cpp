#include "dialogs/savingerror.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace NVKGlobal {

void showSavingError(QWidget* parent, const QString& path)
{
    // Translated in the editor's context, where the documents' own box always was.
    QMessageBox::critical(parent, QCoreApplication::translate("Editor", "Saving error"),
                          QCoreApplication::translate("Editor",
                                                      "Saving impossible at\n%1\nCheck that the device %2 has "
                                                      "not been removed and that the file is not read-only.")
                              .arg(path, path.left(2)));
}

} // namespace NVKGlobal
