/*
 * Clamps zoom percentages to a fixed ascending table of steps, from 30 to 400, and moves along it.
 */
#include "layout/zoomscale.h"

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

constexpr int steps[] = {30, 50, 67, 80, 90, 100, 110, 120, 133, 150, 170, 200, 240, 300, 400};

} // namespace

namespace ZoomScale {

int bounded(int percent)
{
    return qBound(steps[0], percent, steps[std::size(steps) - 1]);
}

int stepped(int percent, int count)
{
    const int* const begin = std::begin(steps);
    const int* const end = std::end(steps);
    const int* const above = std::lower_bound(begin, end, percent);
    std::ptrdiff_t target = (above - begin) + count;
    // Between steps, lower_bound lands on the step above, which already counts as the first step
    // up: from 105, one up gives 110 and one down gives 100.
    if ((above == end || *above != percent) && count > 0)
        --target;
    target = qBound<std::ptrdiff_t>(0, target, std::ptrdiff_t(std::size(steps)) - 1);
    return steps[target];
}

} // namespace ZoomScale
