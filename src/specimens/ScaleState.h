#pragma once

#include "ScaleCalibration.h"

#include <QPointF>

#include <optional>

namespace duvuved {

// The image scale as the store holds it: the calibration record with its reference line, and
// whether the user is drawing that line. Every change gives a new state; comparing it with
// the one before tells the store whether flora areas must be measured again.
class ScaleState
{
public:
    const ScaleCalibration &calibration() const { return m_calibration; }
    bool isDrawing() const { return m_isDrawing; }
    // The length of the reference line: the sum of the distances between consecutive points,
    // 0 with fewer than two.
    double lineLength() const;

    // The state with this calibration record; none when it holds a length or point that is
    // not finite, since such a calibration could never measure an area.
    std::optional<ScaleState> withCalibration(const ScaleCalibration &calibration) const;
    ScaleState withDrawing(bool drawing) const;
    // The line after one more point: [point] on an empty line, otherwise [first point, point],
    // so a later segment replaces the end point and the line never holds more than two. The
    // calibration is no longer in force (its pixel length stays until it is completed again).
    // None for a point that is not finite.
    std::optional<ScaleState> withPoint(QPointF point) const;
    // An empty line, pixel length 0, the calibration out of force and drawing ended; the
    // reference length stays.
    ScaleState cleared() const;
    // The calibration in force with the line's length as its pixel length, and drawing ended;
    // none unless both that length and the reference length are finite and above 0.
    std::optional<ScaleState> completed() const;

    // True when this state's calibration is in force and measures otherwise than `before`'s:
    // it came into force, or its pixel or reference length changed. The line, the unit and
    // drawing do not count.
    bool measuresOtherwiseThan(const ScaleState &before) const;

    // Equal lengths, NaN counting as equal to NaN: lengths read from a file may be NaN, and
    // NaN must not count as a change at every turn.
    static bool sameLength(double a, double b);

    bool operator==(const ScaleState &) const = default;

private:
    ScaleCalibration m_calibration;
    bool m_isDrawing = false;
};

} // namespace duvuved
