#pragma once

#include "document/sortedlines.h"

#include <QCoreApplication>

class Editor;

// "Sort lines" on an editor's plain text.
class LineSorting {
    Q_DECLARE_TR_FUNCTIONS(LineSorting)

public:
    // Sorts the lines the selection touches (a selection that ends at the start of a line leaves
    // that line out), or every line without a selection, as one undo step; a final empty line, the
    // text's last line break, stays last. A long sort runs on a thread of its own while the window
    // keeps answering, the text read-only meanwhile and its progress in the editor's bar. False
    // when nothing changed: a single line, lines already in order, a read-only text, or a text
    // changed by something else while it was sorted.
    static bool sortLines(Editor& editor, const QLocale& locale, LineOrder order);

    // From this many lines, the sort runs on a thread of its own.
    static inline qsizetype backgroundLines = 20000;
    // The sorted text goes in by slices of about this many characters, the window answering between them.
    static inline qsizetype sliceLength = qsizetype(1) << 20;
};
