#pragma once

#include <QTextCharFormat>

#include <optional>

class Editor;
class QString;
class QTextCursor;

namespace NVKGlobal {

// Inserts text at cursor in the editor's document as QTextCursor::insertText does (in format, or
// in the cursor's own), in one undo step. A long text goes in by steps of about 20 ms with the
// event loop running between them, so that the window answers and repaints; once it takes a
// moment, the message bar shows how far it is. Keys and clicks wait for the end: they would land
// in a text half pasted. False when the editor was destroyed meanwhile (the window closed by the
// window manager), which the caller must not touch then.
bool insertTextInSteps(Editor* editor, QTextCursor* cursor, const QString& text,
                       const std::optional<QTextCharFormat>& format = std::nullopt);

// Texts up to this many characters go in in one piece; a longer one's first step is about
// firstStepLength characters, the next ones as many as take about 20 ms.
inline qsizetype longTextLength = 1 << 20;
constexpr qsizetype firstStepLength = 256 * 1024;

} // namespace NVKGlobal
