#pragma once

#include <QPointF>
#include <QSizeF>
#include <QTransform>

#include <array>
#include <optional>

namespace duvuved {

// The four corners of the quadrat frame as they show in a photo: top-left, top-right,
// bottom-right, bottom-left as the frame lies on the seabed.
using FrameCorners = std::array<QPointF, 4>;

// Whether `corners` make a quadrilateral a frame can show as: strictly convex, its sides
// turning one way, every point finite, and not flat (its area more than `leastArea`).
bool isUsableFrame(const FrameCorners &corners, double leastArea = 1.0);

// The plane of the seabed as the frame fixes it. A square frame of known size seen from a
// tilted camera shows as a quadrilateral; the projective map between the frame's true
// rectangle (in centimetres, origin at its top-left corner) and that quadrilateral takes every
// point of the photo to where it lies on the frame's plane, and back. Areas and grid cells
// measured through it are true on the seabed, however the camera was held.
class FramePlane
{
public:
    // None when the corners are not a usable frame or the size is not positive and finite.
    static std::optional<FramePlane> fromCorners(const FrameCorners &corners, QSizeF sizeCm);

    // From the photo to the frame's plane, in centimetres.
    QPointF toFrame(QPointF photo) const { return m_toFrame.map(photo); }
    // From the frame's plane, in centimetres, to the photo.
    QPointF toPhoto(QPointF frame) const { return m_toPhoto.map(frame); }

    const FrameCorners &corners() const { return m_corners; }
    QSizeF sizeCm() const { return m_size; }

private:
    FramePlane() = default;

    FrameCorners m_corners;
    QSizeF m_size;
    QTransform m_toPhoto;
    QTransform m_toFrame;
};

} // namespace duvuved
