#include "editor/links.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <vector>

namespace {

QString linkAddress(const QTextFragment& fragment)
{
    const QTextCharFormat format = fragment.charFormat();
    return format.isAnchor() ? format.anchorHref() : QString();
}

// The whole link the character at position belongs to, found by the runs of its paragraph.
NVKGlobal::LinkSpan linkOfCharacter(const QTextDocument* document, int position)
{
    if (position < 0)
        return {};
    const QTextBlock block = document->findBlock(position);
    std::vector<QTextFragment> runs;
    int at = -1;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().contains(position))
            at = int(runs.size());
        runs.push_back(it.fragment());
    }
    if (at < 0)
        return {};
    const QString address = linkAddress(runs[at]);
    if (address.isEmpty())
        return {};
    int first = at;
    while (first > 0 && linkAddress(runs[first - 1]) == address)
        --first;
    int last = at;
    while (last + 1 < int(runs.size()) && linkAddress(runs[last + 1]) == address)
        ++last;
    return {runs[first].position(), runs[last].position() + runs[last].length(), address};
}

// The format link characters get, as Qt gives them when it reads <a href> with the editor's
// style sheet, so that a link made here and the same link read back are alike.
QTextCharFormat linkFormat(const QString& address)
{
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(address);
    format.setFontUnderline(true);
    format.setForeground(QColor(NVKGlobal::linkColor()));
    return format;
}

// A link's look goes with it; a colour the user gave the text stays.
QTextCharFormat withoutLink(QTextCharFormat format)
{
    format.setAnchor(false);
    format.clearProperty(QTextFormat::AnchorHref);
    format.clearProperty(QTextFormat::AnchorName);
    format.clearProperty(QTextFormat::TextUnderlineStyle);
    format.clearProperty(QTextFormat::FontUnderline);
    if (format.foreground().color() == QColor(NVKGlobal::linkColor()))
        format.clearForeground();
    return format;
}

QTextCharFormat formatOfCharacter(const QTextDocument* document, int position)
{
    const QTextBlock block = document->findBlock(position);
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().contains(position))
            return it.fragment().charFormat();
    return block.charFormat();
}

} // namespace

namespace NVKGlobal {

QString linkColor()
{
    return QStringLiteral("#2A78CC");
}

LinkSpan linkAt(const QTextDocument* document, int position)
{
    const LinkSpan after = linkOfCharacter(document, position);
    return after.isEmpty() ? linkOfCharacter(document, position - 1) : after;
}

LinkSpan linkUnder(const QTextCursor& cursor)
{
    if (!cursor.hasSelection())
        return linkAt(cursor.document(), cursor.position());
    const QTextDocument* document = cursor.document();
    for (QTextBlock block = document->findBlock(cursor.selectionStart());
         block.isValid() && block.position() < cursor.selectionEnd(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment run = it.fragment();
            const int start = std::max(run.position(), cursor.selectionStart());
            if (start < cursor.selectionEnd() && run.position() + run.length() > start && !linkAddress(run).isEmpty())
                return linkOfCharacter(document, start);
        }
    return {};
}

void setLink(QTextCursor cursor, const QString& text, const QString& address)
{
    if (!cursor.hasSelection()) {
        const LinkSpan span = linkUnder(cursor);
        if (!span.isEmpty()) {
            cursor.setPosition(span.start);
            cursor.setPosition(span.end, QTextCursor::KeepAnchor);
        }
    }
    // The characters keep their font and size; a link's look replaces an older one's.
    QTextCharFormat format =
        cursor.hasSelection() ? formatOfCharacter(cursor.document(), cursor.selectionStart()) : cursor.charFormat();
    format = withoutLink(format);
    format.merge(linkFormat(address));
    cursor.insertText(text, format);
}

bool removeLinks(QTextCursor cursor)
{
    QList<LinkSpan> spans;
    if (!cursor.hasSelection()) {
        spans << linkAt(cursor.document(), cursor.position());
    } else {
        // Each link found ends after the place the search started from.
        for (int from = cursor.selectionStart(); from < cursor.selectionEnd();) {
            QTextCursor rest(cursor.document());
            rest.setPosition(from);
            rest.setPosition(cursor.selectionEnd(), QTextCursor::KeepAnchor);
            const LinkSpan span = linkUnder(rest);
            if (span.isEmpty())
                break;
            spans << span;
            from = span.end;
        }
    }
    spans.removeIf([](const LinkSpan& span) { return span.isEmpty(); });
    if (spans.isEmpty())
        return false;
    // Run by run, so that each keeps its own other formats; gathered first, since a changed run
    // may merge with its neighbours.
    struct Run {
        int start;
        int end;
        QTextCharFormat format;
    };
    QList<Run> runs;
    for (const LinkSpan& span : std::as_const(spans)) {
        const QTextBlock block = cursor.document()->findBlock(span.start);
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment run = it.fragment();
            if (run.position() >= span.start && run.position() < span.end)
                runs << Run{run.position(), run.position() + run.length(), withoutLink(run.charFormat())};
        }
    }
    cursor.beginEditBlock();
    for (const Run& run : std::as_const(runs)) {
        cursor.setPosition(run.start);
        cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
    cursor.endEditBlock();
    return true;
}

bool opensOnClick(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !address.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !address.host().isEmpty();
}

} // namespace NVKGlobal
