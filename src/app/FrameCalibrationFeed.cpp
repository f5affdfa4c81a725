/*
 * Keeps a frame-based scale calibration in step with the quadrat frame. Each frame change either
 * leaves the calibration alone, rebuilds it from the new corners and size, or clears the scale
 * line.
 */
#include "FrameCalibrationFeed.h"

#include "categories/SelectionProvider.h"
#include "specimens/SpecimenProvider.h"
#include "specimens/geometry/FrameArea.h"

namespace duvuved {

FrameCalibrationFeed::FrameCalibrationFeed(const SelectionProvider &selection,
                                           SpecimenProvider &specimens, QObject *parent)
    : QObject(parent), m_selection(selection), m_specimens(specimens)
{
    connect(&selection, &SelectionProvider::frameChanged, this,
            &FrameCalibrationFeed::frameChanged);
}

void FrameCalibrationFeed::frameChanged()
{
    const ScaleCalibration &calibration = m_specimens.scaleCalibration();
    // A calibration with no frame corners does not depend on the frame, so frame changes leave it
    // alone.
    if (!calibration.frameCorners)
        return;
    const std::optional<QuadratFrame> &frame = m_selection.frame();
    // Without a frame, the calibration taken from it no longer applies, so the scale line is
    // cleared.
    if (!frame) {
        m_specimens.clearScaleLine();
        return;
    }
    // Nothing is recomputed when both the corners and the size match the stored ones.
    if (*calibration.frameCorners == frame->corners && calibration.frameSizeCm == frame->sizeCm)
        return;
    // When frameCalibration gives no result, the scale line is cleared rather than kept for the
    // old frame.
    if (const std::optional<ScaleCalibration> next =
            frameCalibration(calibration, frame->corners, frame->sizeCm))
        m_specimens.setScaleCalibration(*next);
    else
        m_specimens.clearScaleLine();
}

} // namespace duvuved
