/*
 * Answers a layout's metric queries for the zoomed view: the viewport's resolutions multiplied by
 * the zoom factor, and its sizes, depth and pixel ratios passed through unchanged. The viewport is
 * held through a QPointer, so queries made after the widget is destroyed get a default 96 dpi,
 * scaled, and 0 for sizes.
 */
#include "layout/zoomdevice.h"

#include <QtMath>

namespace {
constexpr int defaultDpi = 96;
}

ZoomDevice::ZoomDevice(QWidget* measured)
    : viewport(measured)
{
}

int ZoomDevice::metric(PaintDeviceMetric metric) const
{
    // Rounded and never below 1: at zoom 0.3, 96 dpi gives 28.8, rounded to 29, and a tiny zoom
    // still gives 1 rather than 0.
    auto scaled = [this](int dpi) { return qMax(1, qRound(dpi * zoom)); };
    if (!viewport) // measured after its editor's viewport went: a screen's answers
        return metric == PdmDevicePixelRatioScaled      ? int(devicePixelRatioFScale())
               : metric == PdmDpiX || metric == PdmDpiY ? scaled(defaultDpi)
                                                        : 0;
    switch (metric) {
    case PdmDpiX:
        return scaled(viewport->logicalDpiX());
    case PdmDpiY:
        return scaled(viewport->logicalDpiY());
    case PdmPhysicalDpiX:
        return scaled(viewport->physicalDpiX());
    case PdmPhysicalDpiY:
        return scaled(viewport->physicalDpiY());
    case PdmWidth:
        return viewport->width();
    case PdmHeight:
        return viewport->height();
    case PdmWidthMM:
        return viewport->widthMM();
    case PdmHeightMM:
        return viewport->heightMM();
    case PdmNumColors:
        return viewport->colorCount();
    case PdmDepth:
        return viewport->depth();
    case PdmDevicePixelRatio:
        return int(viewport->devicePixelRatio());
    case PdmDevicePixelRatioScaled:
        return int(viewport->devicePixelRatio() * devicePixelRatioFScale());
    }
    return 0;
}
