#pragma once

#include <QString>

class QTextCursor;
class QTextDocument;
class QUrl;

// Links of a rich document: the anchor at a place, making and removing one. Each change is one
// undo step.
namespace NVKGlobal {

// The characters of one link and its address; empty (start == end) where there is none.
struct LinkSpan {
    int start = 0;
    int end = 0;
    QString address;
    bool isEmpty() const { return start == end; }
};

// The whole link the character after position belongs to, else the one before it.
LinkSpan linkAt(const QTextDocument* document, int position);
// The link a command acts on: the first one the selection touches, or the one at the cursor.
LinkSpan linkUnder(const QTextCursor& cursor);

// Makes text a link to address in place of the selection, or of the link under the cursor when
// nothing is selected (its address is then changed); at the cursor otherwise. The characters keep
// their other formats.
void setLink(QTextCursor cursor, const QString& text, const QString& address);
// Turns every link the selection touches, or the one at the cursor, back into plain text. False
// when there is none.
bool removeLinks(QTextCursor cursor);

// Ctrl+click opens only web and mail addresses; a local file, a script or a relative name could
// run or show something the reader never meant to.
bool opensOnClick(const QUrl& address);

// The colour links are drawn in, readable on a light page and on the dark theme's.
QString linkColor();

} // namespace NVKGlobal
