// Placeholder: being written.
#include "editor/editor.h"
QString Editor::defaultStyleSheet = QStringLiteral("a { color: #2A78CC; }");
QAction* Editor::saveAsRichTextByDefault = nullptr;
Editor::Editor(QWidget* parent, const QFont&, int) : QTextEdit(parent) {}
Editor::~Editor() = default;
void Editor::readFile() {}
bool Editor::showInExplorer() { return false; }
bool Editor::open(const QString&) { return false; }
bool Editor::save() { return false; }
bool Editor::saveAs() { return false; }
bool Editor::reload() { return false; }
void Editor::copyFullPath() {}
void Editor::fileChanged() {}
void Editor::undoCommandAdded() {}
void Editor::changeColor() {}
void Editor::changeBackgroundColor() {}
void Editor::upper() {}
void Editor::lower() {}
void Editor::changeAutosaveDelay(int) {}
void Editor::autosave() {}
void Editor::keyPressEvent(QKeyEvent* e) { QTextEdit::keyPressEvent(e); }
void Editor::dropEvent(QDropEvent* e) { QTextEdit::dropEvent(e); }
