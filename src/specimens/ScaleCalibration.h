#pragma once

#include <QList>
#include <QPointF>
#include <QString>

namespace duvuved {

// The image scale: a reference line of known real length drawn on the photograph.
struct ScaleCalibration
{
    double referenceLength = 31.62; // cm, the side of a standard quadrat
    double pixelLength = 0;         // canvas units, fixed when the calibration is completed
    QString unit = QStringLiteral("cm");
    bool isCalibrated = false;
    QList<QPointF> scaleLinePoints; // empty, [start] or [start, end]

    bool operator==(const ScaleCalibration &) const = default;
};

} // namespace duvuved
