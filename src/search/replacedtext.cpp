#include "search/replacedtext.h"

#include "document/documentformat.h"

ReplacedText replacedText(const QString& text, const std::vector<SearchPattern::Edit>& edits,
                          const SearchPattern& pattern, const std::vector<Occurrence>& before)
{
    std::vector<SearchPattern::Change> changes;
    changes.reserve(edits.size());
    ReplacedText result;
    result.text.reserve(text.size());
    qsizetype copied = 0; // text up to here is in the result
    QString replacement;  // the last edit's text, and what the document made of it
    QString inserted;
    for (const SearchPattern::Edit& edit : edits) {
        // What the document makes of inserted text, read back as plain text: every kind of line
        // end is one line end. Worked out again only when the text changes (a plain term's
        // replacement never does).
        if (edit.text != replacement) {
            replacement = edit.text;
            inserted = edit.text;
            inserted.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            inserted.replace(u'\r', u'\n');
            inserted = plainTextOfSelection(inserted);
        }
        result.text += QStringView(text).mid(copied, edit.occurrence.start - copied);
        result.text += inserted;
        copied = qsizetype(edit.occurrence.start) + edit.occurrence.length;
        changes.push_back({edit.occurrence.start, edit.occurrence.length, std::uint32_t(inserted.size())});
    }
    result.text += QStringView(text).mid(copied);
    // The replacements say where the text changed: the term is looked for again only around them.
    result.found = pattern.findAllAfter(result.text, before, changes, &result.gaveUpAtLine);
    return result;
}
