#include "editor/undostepsizes.h"

#include <QTextDocument>

UndoStepSizes::UndoStepSizes(QObject* parent)
    : QObject(parent)
{
}

void UndoStepSizes::follow(QTextDocument* document)
{
    if (followed)
        disconnect(followed, nullptr, this, nullptr);
    followed = document;
    sizes.clear();
    stepsAtLastStep = -1;
    connect(document, &QTextDocument::contentsChange, this,
            [this](int, int removed, int added) { changed(removed, added); });
    connect(document, &QTextDocument::undoCommandAdded, this, &UndoStepSizes::stepAdded);
}

void UndoStepSizes::changed(int removed, int added)
{
    // Qt tells of a new step before the change it makes, and adds typing to the step before.
    // An undo or a redo changes the text with another number of steps available: it is no step's
    // size, and the next step comes after it.
    const int steps = followed->availableUndoSteps();
    if (steps == stepsAtLastStep)
        sizes[steps] += qint64(removed) + added;
    else
        stepsAtLastStep = -1;
}

void UndoStepSizes::stepAdded()
{
    const int steps = followed->availableUndoSteps();
    // The steps that could have been redone are gone, and the one in this place.
    if (steps != stepsAtLastStep)
        sizes.erase(sizes.lower_bound(steps), sizes.end());
    stepsAtLastStep = steps;
}

qint64 UndoStepSizes::nextUndo() const
{
    const auto step = followed ? sizes.find(followed->availableUndoSteps()) : sizes.end();
    return step == sizes.end() ? 0 : step->second;
}

qint64 UndoStepSizes::nextRedo() const
{
    const auto step = followed ? sizes.upper_bound(followed->availableUndoSteps()) : sizes.end();
    return step == sizes.end() ? 0 : step->second;
}

void UndoStepSizes::join(int since)
{
    const int steps = followed ? followed->availableUndoSteps() : 0;
    if (steps <= since)
        return;
    qint64 total = 0;
    const auto first = sizes.upper_bound(since);
    const auto end = sizes.upper_bound(steps);
    for (auto step = first; step != end; ++step)
        total += step->second;
    sizes.erase(first, end);
    sizes[steps] = total;
}
