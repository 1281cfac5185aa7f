/*
 * Shows a modal critical box naming the path that could not be written, with reason as its
 * informative text.
 */
#include "widgets/savingerror.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace NVKGlobal {

// %2 is the path's first two characters, named as the device: "E:" for "E:/notes.txt".
void showSavingError(QWidget* parent, const QString& path, const QString& reason)
{
    // Translated in the editor's context, where the documents' own box always was.
    QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("Editor", "Saving error"),
                    QCoreApplication::translate("Editor", "Saving impossible at\n%1\nCheck that the device %2 has "
                                                          "not been removed and that the file is not read-only.")
                        .arg(path, path.left(2)),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("savingErrorBox"));
    box.setInformativeText(reason);
    box.exec();
}

} // namespace NVKGlobal
