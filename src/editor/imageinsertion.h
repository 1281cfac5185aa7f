#pragma once

#include <QStringList>

class Editor;
class QMimeData;
class QTextCursor;

// Pictures put into a rich document by the user: from a file, pasted or dropped. A picture that
// cannot be taken is reported in the document's message bar; nothing is inserted then.
namespace NVKGlobal {

// Whether source holds a picture that a paste into a rich document takes as one: picture data
// without text (text with a picture is a selection of another program, pasted as text).
bool offersPastedImage(const QMimeData& source);
// Pastes the picture of source at the editor's cursor; false when it holds none to take.
bool pasteImage(Editor& editor, const QMimeData& source);
// Inserts the pictures among paths at cursor, one undo step for all; returns the other paths.
QStringList dropImages(Editor& editor, const QStringList& paths, const QTextCursor& cursor);

} // namespace NVKGlobal
