#pragma once

#include <QTextListFormat>

class Editor;
class QTextEdit;

// The formatting commands, acting on the text of one editing widget; the main window's toolbar and
// menus look up the current document and call these.
namespace NVKGlobal {

// Character formatting at the cursor (the selection, or what is typed next): the whole font is set
// again with one property changed.
void setBold(QTextEdit& target, bool bold);
void setItalic(QTextEdit& target, bool italic);
void setUnderline(QTextEdit& target, bool underline);
void setStrikeOut(QTextEdit& target, bool strikeOut);

// Upper or lower case for the selected characters only: formats, markup and link targets stay.
void changeSelectionCase(QTextEdit& target, bool toUpper);

// Starts a list of this style in a new paragraph at the cursor; a selection's paragraphs become the
// list instead, in one undo step.
void insertList(QTextEdit& target, QTextListFormat::Style style);

// Inserts the clipboard's text without its formatting, going through buffer, a scratch editor.
// A long text goes in by steps (see insertTextInSteps).
void pastePlainText(Editor& target, QTextEdit& buffer);

} // namespace NVKGlobal
