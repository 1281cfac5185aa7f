#pragma once

#include <QtGlobal>

class QTextDocument;

// Characters a document holds that Qt draws as a replacement mark (U+FFFD) although they are kept
// and saved as they are: surrogates without their pair (which stand for U+2029, U+FDD0 and U+FDD1
// of a plain-text file and for bytes that are not UTF-8, or came so from a UTF-16 file) and
// noncharacters (U+FDD0 to U+FDEF, and the last two of every plane).
struct UnshownCharacters {
    qsizetype count = 0;
    int firstLine = 0; // the line (block) of the first one, from 1; 0 when there is none

    // Looks through the text of every block of document; runs on any thread.
    static UnshownCharacters in(const QTextDocument& document);
};
