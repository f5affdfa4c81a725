/*
 * Value-style scale state. Each operation returns a changed copy, and an invalid input gives no
 * value, so the caller's state stays as it was.
 */
#include "ScaleState.h"

#include <algorithm>
#include <cmath>

namespace duvuved {

namespace {

bool isFinite(QPointF point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

bool isUsableLength(double length)
{
    return length > 0 && std::isfinite(length);
}

} // namespace

double ScaleState::lineLength() const
{
    const QList<QPointF> &points = m_calibration.scaleLinePoints;
    double length = 0;
    for (qsizetype i = 1; i < points.size(); ++i)
        length += std::hypot(points[i].x() - points[i - 1].x(), points[i].y() - points[i - 1].y());
    return length;
}

std::optional<ScaleState> ScaleState::withCalibration(const ScaleCalibration &calibration) const
{
    // The lengths, line points and frame corners must all be finite.
    const bool finite =
        std::isfinite(calibration.referenceLength) && std::isfinite(calibration.pixelLength) &&
        std::all_of(calibration.scaleLinePoints.cbegin(), calibration.scaleLinePoints.cend(),
                    isFinite) &&
        (!calibration.frameCorners || std::all_of(calibration.frameCorners->cbegin(),
                                                  calibration.frameCorners->cend(), isFinite));
    if (!finite)
        return std::nullopt;
    ScaleState next = *this;
    next.m_calibration = calibration;
    return next;
}

ScaleState ScaleState::withDrawing(bool drawing) const
{
    ScaleState next = *this;
    next.m_isDrawing = drawing;
    return next;
}

std::optional<ScaleState> ScaleState::withPoint(QPointF point) const
{
    if (!isFinite(point))
        return std::nullopt;
    ScaleState next = *this;
    QList<QPointF> &points = next.m_calibration.scaleLinePoints;
    points = points.isEmpty() ? QList<QPointF>{point} : QList<QPointF>{points.first(), point};
    // The pixel length is left as it was; it only comes back into force through completed.
    next.m_calibration.isCalibrated = false;
    return next;
}

ScaleState ScaleState::cleared() const
{
    ScaleState next = *this;
    next.m_calibration.scaleLinePoints.clear();
    next.m_calibration.frameCorners.reset();
    next.m_calibration.pixelLength = 0;
    next.m_calibration.isCalibrated = false;
    next.m_isDrawing = false;
    return next;
}

std::optional<ScaleState> ScaleState::completed() const
{
    // Example: a line from (0,0) to (300,400) gives 500, and with a reference of 31.62 the pixel
    // length becomes 500.
    const double length = lineLength();
    if (!isUsableLength(length) || !isUsableLength(m_calibration.referenceLength))
        return std::nullopt;
    ScaleState next = *this;
    next.m_calibration.pixelLength = length;
    next.m_calibration.isCalibrated = true;
    // A line completed measures along the line, not through the frame.
    next.m_calibration.frameCorners.reset();
    next.m_isDrawing = false;
    return next;
}

bool ScaleState::measuresOtherwiseThan(const ScaleState &before) const
{
    const ScaleCalibration &now = m_calibration;
    const ScaleCalibration &then = before.m_calibration;
    // The frame corners and the frame size count too, since areas can be measured through them.
    const bool scaleChanged =
        now.isCalibrated != then.isCalibrated || !sameLength(now.pixelLength, then.pixelLength) ||
        !sameLength(now.referenceLength, then.referenceLength) ||
        now.frameCorners != then.frameCorners || now.frameSizeCm != then.frameSizeCm;
    // Going out of force gives false, since there is then nothing to measure again.
    return scaleChanged && now.isCalibrated;
}

bool ScaleState::sameLength(double a, double b)
{
    // NaN compares unequal to itself, so it is matched on its own.
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace duvuved
