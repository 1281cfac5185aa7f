#include "editor/usedformats.h"

#include <QDeadlineTimer>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

// More formats than this in one list: a rich text, which the lists would not help with.
constexpr std::size_t mostFormats = 16;
// More ranges than this are merged into one.
constexpr std::size_t mostRanges = 64;

// False when the list grew too long.
bool note(std::vector<int>* list, int index)
{
    if (std::find(list->cbegin(), list->cend(), index) != list->cend())
        return true;
    list->push_back(index);
    return list->size() <= mostFormats;
}

} // namespace

UsedFormats::UsedFormats(QObject* parent)
    : QObject(parent)
{
    pause.setSingleShot(true);
    connect(&pause, &QTimer::timeout, this, [this] { step.start(0); });
    connect(&step, &QTimer::timeout, this, &UsedFormats::walkSome);
}

void UsedFormats::follow(QTextDocument* document)
{
    if (followed)
        disconnect(followed, nullptr, this, nullptr);
    followed = document;
    used = Census();
    tooMany = false;
    wanted = false;
    unwalked.clear();
    step.stop();
    pause.stop();
    if (!document)
        return;
    connect(document, &QTextDocument::contentsChange, this, &UsedFormats::changed);
    unwalked.emplace_back(0, document->characterCount());
}

void UsedFormats::want()
{
    if (wanted)
        return;
    wanted = true;
    if (!unwalked.empty() && !tooMany)
        step.start(0);
}

const UsedFormats::Census* UsedFormats::census() const
{
    return followed && unwalked.empty() && !tooMany ? &used : nullptr;
}

void UsedFormats::changed(int from, int removed, int added)
{
    if (tooMany)
        return;
    // Ranges after the change move with the text; those it touches are merged into it.
    const int delta = added - removed;
    std::pair<int, int> merged(from, from + added);
    std::vector<std::pair<int, int>> ranges;
    ranges.reserve(unwalked.size() + 1);
    for (const auto& [first, last] : unwalked) {
        if (last < from) {
            ranges.emplace_back(first, last);
        } else if (first > from + removed) {
            ranges.emplace_back(first + delta, last + delta);
        } else {
            merged.first = std::min(merged.first, first);
            merged.second = std::max(merged.second, last > from + removed ? last + delta : from + added);
        }
    }
    ranges.insert(std::find_if(ranges.begin(), ranges.end(),
                               [&merged](const std::pair<int, int>& range) { return range.first > merged.first; }),
                  merged);
    if (ranges.size() > mostRanges)
        ranges = {{ranges.front().first, ranges.back().second}};
    unwalked = std::move(ranges);
    // Edits come in bursts (typing, a paste in steps): the walk waits for a pause.
    step.stop();
    if (wanted)
        pause.start(pauseDelay);
}

qint64 UsedFormats::unwalkedLength() const
{
    qint64 length = 0;
    for (const auto& [first, last] : unwalked)
        length += last - first;
    return length;
}

void UsedFormats::walkAll()
{
    pause.stop();
    step.stop();
    while (!walkStep(-1)) {
    }
}

void UsedFormats::walkSome()
{
    if (walkStep(stepDuration))
        step.stop();
}

bool UsedFormats::walkStep(int duration)
{
    const QDeadlineTimer deadline = duration < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(duration);
    while (followed && !tooMany && !unwalked.empty()) {
        auto& [first, last] = unwalked.front();
        QTextBlock block = followed->findBlock(first);
        int position = block.position();
        bool fits = true;
        // A paragraph's end format is that of the paragraph end before it (the one at a range's
        // end comes with the paragraph after it); the first paragraph has none in the text.
        for (; block.isValid() && fits; block = block.next()) {
            if (position > last) {
                fits = note(&used.paragraphEndFormats, block.charFormatIndex());
                block = QTextBlock();
                break;
            }
            fits = note(&used.paragraphFormats, block.blockFormatIndex()) &&
                   (position == 0 || note(&used.paragraphEndFormats, block.charFormatIndex()));
            for (QTextBlock::iterator it = block.begin(); fits && !it.atEnd(); ++it)
                fits = note(&used.characterFormats, it.fragment().charFormatIndex());
            position += block.length();
            first = position;
            if (deadline.hasExpired())
                return false;
        }
        tooMany = !fits;
        if (!block.isValid())
            unwalked.erase(unwalked.begin());
    }
    return true;
}
