#pragma once

#include <QSet>
#include <QString>

#include <memory>

class QTextDocument;

namespace NVKGlobal {

class SpellChecker;

// Walks a document from a position to its end and then from its beginning back to that position,
// one misspelt word at a time, for the spelling dialog. The walk goes in steps of bounded time, so
// that a large document with few mistakes never holds up the window.
class MistakeSearch {
public:
    MistakeSearch(const QTextDocument* document, std::shared_ptr<SpellChecker> checker, int start);

    enum class Step {
        Found,    // a misspelt word: position() and word()
        Finished, // the whole document was walked
        Continue, // the time was up: call step() again
    };
    Step step(int milliseconds = 20);

    int position() const { return foundAt; }
    QString word() const { return foundWord; }
    // How many misspelt words were found so far.
    int found() const { return count; }

    // Words to pass over for the rest of the walk.
    void ignore(const QString& word) { ignored.insert(word); }
    // The text at position changed from oldLength to newLength characters (a replacement the
    // dialog made): the walk goes on after it, and its end moves with the text.
    void replaced(int position, int oldLength, int newLength);

private:
    const QTextDocument* document;
    std::shared_ptr<SpellChecker> checker;
    int next;     // where the walk goes on
    int end;      // where it stops once wrapped
    bool wrapped; // past the document's end, back from its beginning
    int foundAt = -1;
    QString foundWord;
    int count = 0;
    QSet<QString> ignored;
};

} // namespace NVKGlobal
