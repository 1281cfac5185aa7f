#pragma once

#include <QString>

class QWidget;

namespace NVKGlobal {

// The critical "Saving error" box for a file that could not be written at path (a document or a
// file list), parented to the window that tried.
void showSavingError(QWidget* parent, const QString& path);

} // namespace NVKGlobal
