#pragma once

#include <QString>

class QWidget;

namespace NVKGlobal {

// The critical "Saving error" box for a file that could not be written at path (a document or a
// file list), parented to the window that tried. reason, when given, is shown below the message
// (the writer's explanation: "This is a device, not a file…").
void showSavingError(QWidget* parent, const QString& path, const QString& reason = QString());

} // namespace NVKGlobal
