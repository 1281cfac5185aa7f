#pragma once

#include <QString>

class Editor;

// Drives an Editor as a person does, one step at a time, from a short text: the steps, separated
// by spaces, are
//   type:TEXT    typed by keys ('_' types a space)
//   enter backspace delete home end left right docStart docEnd    the keys of those names
//   pos:N        the cursor to position N; select:A-B selects from A to B (both clamped)
//   undoKey redoKey        the standard Undo and Redo key sequences
//   menuUndo menuRedo      undo and redo without a key, as the text area's context menu does
//   bold italic color      formatting of the selection, or of what is typed next
//   copy cut paste         by their standard key sequences
//   save
namespace EditorSteps {

// Performs the steps in order; false with the reason in error for an unknown step or a failed save.
bool apply(Editor& editor, const QString& steps, QString* error);

} // namespace EditorSteps
