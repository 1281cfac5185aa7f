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

// The keys that work on a paragraph's structure before they reach the text: Tab and Shift+Tab at
// the start of a list item change its level. True when the key was taken.
bool handleStructureKey(QTextEdit& target, const QKeyEvent& event);

} // namespace NVKGlobal
