#pragma once

// The zoom scale of a view, in percent, stepped as browsers and other editors step it.
namespace ZoomScale {

constexpr int normal = 100;
// percent brought into the scale's range.
int bounded(int percent);
// The step that many steps up (positive) or down from percent; between two steps, the one above
// is the first step up.
int stepped(int percent, int steps);

} // namespace ZoomScale
