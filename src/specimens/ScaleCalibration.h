#pragma once

#include "base/geometry/FramePlane.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace duvuved {

// The image scale: a reference line of known real length drawn on the photograph, or the
// quadrat frame itself. Calibrated by the frame, areas are measured on the frame's plane: every
// point goes through the projective map the frame's corners and size fix, so a tilted camera
// measures true; the line is not used then, and `pixelLength` only tells the mean scale.
struct ScaleCalibration
{
    double referenceLength = 31.62; // cm, the side of a standard quadrat
    double pixelLength = 0;         // canvas units, fixed when the calibration is completed
    QString unit = QStringLiteral("cm");
    bool isCalibrated = false;
    QList<QPointF> scaleLinePoints; // empty, [start] or [start, end]
    // The frame's corners in the photo (canvas space) when areas are measured through it.
    std::optional<FrameCorners> frameCorners;
    QSizeF frameSizeCm{31.62, 31.62};

    bool operator==(const ScaleCalibration &) const = default;
};

} // namespace duvuved
