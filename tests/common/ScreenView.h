#pragma once

#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace duvuved::test {

// How a layer rig opens its photo and shows it: the window's size when the photo is loaded
// (the drawing surface is fitted to it), the canvas widget's place in that window and the
// photo's size; then, when set, the window's size and the canvas's place once the photo is in
// (a window enlarged after opening), and the zoom. The default shows an 800 × 600 surface one to
// one in an 800 × 700 canvas.
struct ScreenView
{
    QSize window{1000, 750};
    QRect canvas{100, 20, 800, 700};
    QSize photo{800, 600};
    QSize windowAfter;
    QRect canvasAfter;
    double zoom = 1.0;
};

// Views in which whatever is drawn over the photo must read the same size in widget pixels as
// in the default one: a 2000 × 1500 photo opened with the window at 800 × 600 and the side panel
// open, at 1600 × 1000, opened small and then shown large, and zoomed in and out.
inline void addScreenViewRows()
{
    QTest::addColumn<ScreenView>("view");
    const QSize photo(2000, 1500);
    const QRect small(360, 60, 440, 540);
    const QRect large(360, 60, 1240, 940);
    QTest::newRow("opened at 800 x 600") << ScreenView{{800, 600}, small, photo, {}, {}, 1.0};
    QTest::newRow("opened at 1600 x 1000") << ScreenView{{1600, 1000}, large, photo, {}, {}, 1.0};
    QTest::newRow("opened small, shown large")
        << ScreenView{{800, 600}, small, photo, {1600, 1000}, large, 1.0};
    QTest::newRow("zoom 2") << ScreenView{{1600, 1000}, large, photo, {}, {}, 2.0};
    QTest::newRow("zoom 0.5") << ScreenView{{800, 600}, small, photo, {}, {}, 0.5};
}

// Once the photo is in: the window and the canvas where `view` has them then, and its zoom.
template <typename Zoom>
void settleView(QWidget &window, QWidget &canvas, Zoom &zoom, const ScreenView &view)
{
    if (view.windowAfter.isValid())
        window.resize(view.windowAfter);
    if (view.canvasAfter.isValid())
        canvas.setGeometry(view.canvasAfter);
    zoom.setZoomLevel(view.zoom);
}

// The part of the photo in sight, in canvas units, with the pan at its origin: all of it when
// zoomed out (it then covers part of the surface), the top-left part the surface shows when
// zoomed in.
inline QSizeF photoInSight(QSize surface, double zoom)
{
    return QSizeF(surface) / std::max(zoom, 1.0);
}

using InkTest = std::function<bool(const QColor &)>;

// How many pixels in a row, through `from` and on along `step` both ways, pass `ink`; 0 when
// `from` does not.
inline int inkRun(const QImage &frame, QPoint from, QPoint step, const InkTest &ink)
{
    const auto passes = [&](QPoint at) { return frame.valid(at) && ink(frame.pixelColor(at)); };
    if (!passes(from))
        return 0;
    int run = 1;
    for (QPoint at = from + step; passes(at); at += step)
        ++run;
    for (QPoint at = from - step; passes(at); at -= step)
        ++run;
    return run;
}

// The smallest rectangle holding every pixel of `area` that passes `ink`; null when none does.
inline QRect inkBox(const QImage &frame, const QRect &area, const InkTest &ink)
{
    QRect box;
    const QRect inside = area.intersected(frame.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (ink(frame.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Two sizes in widget pixels that read the same: antialiasing and whole-pixel placement may
// part them by a pixel.
inline bool sameOnScreen(int a, int b)
{
    return qAbs(a - b) <= 1;
}

} // namespace duvuved::test

Q_DECLARE_METATYPE(duvuved::test::ScreenView)
