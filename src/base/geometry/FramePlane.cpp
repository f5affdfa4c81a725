/*
 * Checks that four photo points can be a quadrat frame and builds the two projective maps between
 * the frame's true rectangle in centimetres and that quadrilateral in the photo. fromCorners first
 * rejects unusable corners and sizes, then fits the frame-to-photo map and inverts it for
 * photo-to-frame; a plane is returned only when both maps exist.
 */
#include "FramePlane.h"

#include <QPolygonF>

#include <cmath>

namespace duvuved {

namespace {

double cross(QPointF a, QPointF b, QPointF c)
{
    // Sign of the turn at b going from a through b to c: for a=(0,0), b=(1,0), c=(1,1) it is 1·1 −
    // 0·0 = 1, a left turn in y-up axes.
    return (b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x());
}

} // namespace

bool isUsableFrame(const FrameCorners &corners, double leastArea)
{
    for (const QPointF &corner : corners)
        if (!std::isfinite(corner.x()) || !std::isfinite(corner.y()))
            return false;
    // A corner whose turn is zero (three points in line) counts in neither tally, so it fails the
    // test that all four share one sign.
    int positive = 0;
    int negative = 0;
    double twiceArea = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const QPointF &a = corners[i];
        const QPointF &b = corners[(i + 1) % 4];
        const QPointF &c = corners[(i + 2) % 4];
        const double turn = cross(a, b, c);
        positive += turn > 0;
        negative += turn < 0;
        // Shoelace term; the sum is twice the signed area. For the unit square
        // (0,0),(1,0),(1,1),(0,1) it is 2, area 1, which does not exceed the default leastArea of
        // 1.0.
        twiceArea += a.x() * b.y() - b.x() * a.y();
    }
    return (positive == 4 || negative == 4) && std::abs(twiceArea) / 2 > leastArea;
}

std::optional<FramePlane> FramePlane::fromCorners(const FrameCorners &corners, QSizeF sizeCm)
{
    if (!isUsableFrame(corners) || !std::isfinite(sizeCm.width()) ||
        !std::isfinite(sizeCm.height()) || sizeCm.width() <= 0 || sizeCm.height() <= 0)
        return std::nullopt;
    const QPolygonF frame{QPointF(0, 0), QPointF(sizeCm.width(), 0),
                          QPointF(sizeCm.width(), sizeCm.height()), QPointF(0, sizeCm.height())};
    const QPolygonF photo{corners[0], corners[1], corners[2], corners[3]};
    FramePlane plane;
    bool invertible = false;
    // Frame and photo corners are listed in the same order, so the frame's (0,0) maps to
    // corners[0], its top-left.
    if (!QTransform::quadToQuad(frame, photo, plane.m_toPhoto))
        return std::nullopt;
    plane.m_toFrame = plane.m_toPhoto.inverted(&invertible);
    if (!invertible)
        return std::nullopt;
    plane.m_corners = corners;
    plane.m_size = sizeCm;
    return plane;
}

} // namespace duvuved
