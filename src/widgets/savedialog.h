#pragma once

#include <QString>

class QWidget;

namespace NVKGlobal {

// The document save dialog, titled "Save a file": returns the chosen path, or an empty string when
// cancelled. A name typed without an extension gets the one of the selected filter, so choosing
// "NVK rich text" and typing "notes" saves notes.nvk, and the name alone still decides the format.
// richFirst puts the rich-text filter first (and selected).
QString askSaveFileName(QWidget* parent, bool richFirst);

// The extension that a filter such as "HTML rich text (*.htm *.html)" gives a bare name: the one
// of its first pattern, or none for a pattern that takes any name ("*", "*.*").
QString defaultSuffixOf(const QString& filter);

} // namespace NVKGlobal
