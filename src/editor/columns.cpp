#include "editor/columns.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Below U+0300 (where combining marks begin) every UTF-16 unit is a character of its own, so
// the usual text needs no grapheme search, which costs far more per character.
bool simpleUpTo(const QString& line, int end)
{
    const QChar* data = line.constData();
    return std::all_of(data, data + end, [](QChar c) { return c.unicode() < 0x300; });
}

} // namespace

namespace NVKGlobal {

int visibleColumn(const QString& line, int offset)
{
    offset = std::clamp(offset, 0, int(line.size()));
    // The unit at the offset counts too: a combining mark there would join the character before.
    if (simpleUpTo(line, std::min(int(line.size()), offset + 1)))
        return offset + 1;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
    int column = 1;
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at <= offset; at = finder.toNextBoundary())
        ++column;
    return column;
}

int offsetOfColumn(const QString& line, int column)
{
    if (column <= 1)
        return 0;
    if (simpleUpTo(line, std::min(int(line.size()), column)))
        return std::min(int(line.size()), column - 1);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
    qsizetype at = 0;
    for (int i = 1; i < column && at >= 0 && at < line.size(); ++i)
        at = finder.toNextBoundary();
    return at < 0 ? int(line.size()) : int(at);
}

int visibleLength(const QString& line)
{
    return visibleColumn(line, int(line.size())) - 1;
}

} // namespace NVKGlobal
