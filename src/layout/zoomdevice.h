#pragma once

#include <QPaintDevice>
#include <QPointer>
#include <QWidget>

// What a document layout measures with while its editor is zoomed: the viewport's metrics, with a
// logical resolution multiplied by the zoom factor. Qt's layout and ours turn points into pixels,
// and scale margins, indents, rules, tab stops and images, by that resolution, as they do for a
// printer; so everything the document shows grows, explicit point sizes included, in positions
// that hit testing, the cursor and the scroll bars share, while the document itself is untouched.
// Painting still goes to the viewport.
class ZoomDevice : public QPaintDevice {
public:
    explicit ZoomDevice(QWidget* viewport);

    qreal factor() const { return zoom; }
    void setFactor(qreal factor) { zoom = factor; }

    // Measured only: nothing paints on it.
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QPointer<QWidget> viewport;
    qreal zoom = 1.0;
};
