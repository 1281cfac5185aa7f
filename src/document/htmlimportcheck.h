#pragma once

#include <QString>

class QTextDocument;

// Qt's HTML import silently drops text it does not understand: everything after an unclosed
// <link>, <title> or <script>, after a "<" that starts no tag, and more. Saving such a document
// would write less than its file held, so the import is checked against the HTML it was given.
struct DroppedText {
    qsizetype offset = -1; // in the HTML, of the first letter or digit missing; -1: nothing missing
    int line = 0;          // its line, from 1
    QString text;          // the text there, shortened, for telling the user what
    bool found() const { return offset >= 0; }
};

// Compares the letters and digits of document, made by the import of html, with those a browser
// would show of html (entities decoded, comments, scripts, style sheets and titles left out).
// Spaces, line ends, punctuation and symbols are not compared: the import may change them.
DroppedText findDroppedText(const QString& html, const QTextDocument& document);
