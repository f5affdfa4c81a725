#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QSizeF>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace duvuved::test {

// A pinhole camera over a flat seabed, as a diver holds it: straight down, or tilted by some
// degrees about the frame's horizontal axis or about its diagonal. `view` takes a point of the
// frame's plane (centimetres, origin at the frame's top-left corner) to the photo; it is built
// from the frame's four corners as the camera sees them, with QTransform::quadToQuad.
struct TiltedCamera
{
    enum class Axis { Horizontal, Diagonal };

    QSizeF frameCm{31.62, 31.62};
    QTransform view;
    QPolygonF corners; // the frame's corners in the photo, clockwise from the top-left

    // A photo of about 1600 × 1200 pixels, the frame in its middle, seen from 100 cm with a
    // focal length of 2000 pixels: about 20 pixels a centimetre when straight down.
    static TiltedCamera tilted(double degrees, Axis axis, QSizeF frameCm = {31.62, 31.62})
    {
        const double t = degrees * std::numbers::pi / 180;
        const double c = std::cos(t);
        const double s = std::sin(t);
        // The rotation's first two columns (the plane's x and y axes in the camera's frame).
        double r11, r12, r21, r22, r31, r32;
        if (axis == Axis::Horizontal) {
            r11 = 1, r12 = 0, r21 = 0, r22 = c, r31 = 0, r32 = s;
        } else {
            const double h = (1 - c) / 2;
            const double d = s / std::numbers::sqrt2;
            r11 = c + h, r12 = h, r21 = h, r22 = c + h, r31 = -d, r32 = d;
        }
        const double focal = 2000;
        const double distance = 100;
        const QPointF centre(800, 600);
        const auto project = [&](QPointF frame) {
            const double x = frame.x() - frameCm.width() / 2;
            const double y = frame.y() - frameCm.height() / 2;
            const double depth = r31 * x + r32 * y + distance;
            return QPointF(centre.x() + focal * (r11 * x + r12 * y) / depth,
                           centre.y() + focal * (r21 * x + r22 * y) / depth);
        };
        TiltedCamera camera;
        camera.frameCm = frameCm;
        const QPolygonF frame{QPointF(0, 0), QPointF(frameCm.width(), 0),
                              QPointF(frameCm.width(), frameCm.height()),
                              QPointF(0, frameCm.height())};
        for (const QPointF &corner : frame)
            camera.corners.append(project(corner));
        QTransform::quadToQuad(frame, camera.corners, camera.view);
        return camera;
    }

    QPointF toPhoto(QPointF frame) const { return view.map(frame); }
    QPointF toFrame(QPointF photo) const { return view.inverted().map(photo); }
};

// Twice the signed area of a polygon by the shoelace sum, halved and made positive.
inline double shoelaceArea(const QPolygonF &polygon)
{
    double twice = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF &a = polygon[i];
        const QPointF &b = polygon[(i + 1) % polygon.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2;
}

} // namespace duvuved::test
