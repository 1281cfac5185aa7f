#pragma once

#include <Qt>

class QKeyEvent;
class QTextEdit;

// The commands that act on whole paragraphs of a rich document: list levels, alignment and
// paragraph styles. Each is one undo step.
namespace NVKGlobal {

// Moves the list item at the cursor one level deeper (step 1) or back up (step -1), when the cursor
// stands at the item's start without a selection; an item at the top level leaves its list. An
// item joins the nearest list of its new level just above it, so that a level's numbering goes on.
// False, changing nothing, elsewhere.
bool changeListLevel(QTextEdit& target, int step);

// Aligns every paragraph the selection touches (or the cursor's paragraph).
void alignParagraphs(QTextEdit& target, Qt::Alignment alignment);

// Paragraph styles: 0 is Normal, 1 to 3 the headings saved as <h1> to <h3>.
constexpr int deepestHeading = 3;
// Gives every paragraph the selection touches that style: a heading's characters are bold and
// larger by steps relative to the document's font (so they follow the default font); back to
// Normal they lose that size and weight.
void setParagraphStyle(QTextEdit& target, int headingLevel);
// The style of the paragraph at the cursor.
int paragraphStyle(const QTextEdit& target);

// The keys that work on a paragraph's structure before they reach the text: Tab and Shift+Tab at
// the start of a list item change its level, elsewhere in a table they move between its cells;
// Return at the end of a heading goes on with a Normal paragraph, inside one it splits it into two
// headings. True when the key was taken.
bool handleStructureKey(QTextEdit& target, const QKeyEvent& event);

} // namespace NVKGlobal
