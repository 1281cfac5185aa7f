#pragma once

#include <QString>
#include <QStringView>

// The pieces of an HTML text as a browser's tokenizer cuts it, enough to follow its elements and
// its text without building anything: the rich-text import is checked and bounded with it.
struct HtmlToken {
    enum class Kind {
        Text,     // characters, entities not decoded
        StartTag, // <name ...> or <name .../>
        EndTag,   // </name ...>
        Skipped,  // a comment, a declaration, a processing instruction, or what a closed script,
                  // style, title or head element holds: never text
    };
    Kind kind = Kind::Text;
    qsizetype start = 0;
    qsizetype length = 0;
    QStringView name; // of a tag, as written
    bool selfClosing = false;

    bool is(QLatin1String tagName) const { return name.compare(tagName, Qt::CaseInsensitive) == 0; }
};

// Cuts html into tokens, in order. A "<" that starts no tag is text, and so is a tag, comment or
// declaration that never ends: what a browser would show, which a reader that drops it loses.
class HtmlScanner {
public:
    explicit HtmlScanner(QStringView text)
        : html(text)
    {
    }
    // The next token; false at the end.
    bool next(HtmlToken* token);

private:
    bool tagAt(qsizetype at, HtmlToken* token) const;
    // Where the element whose start tag ends at from is closed by </name>, or -1.
    qsizetype closingTag(qsizetype from, QStringView name) const;

    QStringView html;
    qsizetype position = 0;
    // For each element whose content is no text (Skipped), the end tag found last (-1: none after searchedFrom), so
    // that the text is searched once whatever the number of such elements.
    struct Search {
        qsizetype searchedFrom = -1;
        qsizetype found = -1;
    };
    mutable Search searches[4];
    // A tag that runs to the end of the text was found: what follows is text. Without it, each
    // "<" of a text without ">" would read to the end again.
    mutable bool tagsEnded = false;
    qsizetype skipUntil = -1; // the content of an element read as no text, then its end tag
};
