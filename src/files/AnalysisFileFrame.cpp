/*
 * Reads and writes the quadratFrame member of an analysis file and derives a scale from it.
 * Writing stores the corners relative to the image, along with the size and a calibration tag.
 * Reading takes the corners through the conversion and rejects the whole frame on any bad member;
 * the record then flags a present but unusable frame. attachFrameCalibration replaces the record's
 * scale calibration with one from the frame when the frame measures areas.
 */
#include "AnalysisFileFrame.h"

#include "AnalysisData.h"
#include "AnalysisFileConversion.h"
#include "AnalysisFileGeometry.h"
#include "AnalysisFileRecord.h"
#include "base/io/JsonRead.h"
#include "categories/QuadratFrame.h"
#include "specimens/geometry/FrameArea.h"

#include <cmath>

namespace duvuved {

namespace {

using Json = nlohmann::ordered_json;
using jsonread::member;

constexpr const char *kFrameCalibration = "frame";
constexpr const char *kScaleLineCalibration = "scaleLine";

bool positive(const std::optional<double> &side)
{
    // Rejects a missing side, NaN, infinity, zero and negatives.
    return side && std::isfinite(*side) && *side > 0;
}

std::optional<QuadratFrame> readFrame(const Json &stored, const AnalysisFileConversion &conversion)
{
    if (!stored.is_object())
        return std::nullopt;
    const Json *corners = member(stored, "corners");
    // points() caps the list at four, and the size check below rejects fewer.
    const auto points = corners ? conversion.points(*corners, 4) : std::nullopt;
    if (!points || points->size() != 4)
        return std::nullopt;
    QuadratFrame frame;
    frame.corners = {points->at(0), points->at(1), points->at(2), points->at(3)};
    // Four convertible corners can still fail isUsableFrame, which rejects the whole frame.
    if (!isUsableFrame(frame.corners))
        return std::nullopt;
    // A missing size member leaves sizeCm as default-constructed; a present one needs both sides
    // positive.
    if (const Json *size = member(stored, "size")) {
        const auto width = jsonread::number(member(*size, "width"));
        const auto height = jsonread::number(member(*size, "height"));
        if (!positive(width) || !positive(height))
            return std::nullopt;
        frame.sizeCm = QSizeF(*width, *height);
    }
    // A missing calibration reads as a scale-line frame; any other text, or a non-text value
    // (none), rejects the frame.
    if (const Json *calibration = member(stored, "calibration")) {
        const std::optional<QString> text = jsonread::text(calibration);
        if (text == QLatin1String(kFrameCalibration))
            frame.measuresAreas = true;
        else if (text != QLatin1String(kScaleLineCalibration))
            return std::nullopt;
    }
    return frame;
}

} // namespace

Json quadratFrameJson(const QuadratFrame &frame, const AnalysisFileGeometry &geometry)
{
    Json corners = Json::array();
    for (const QPointF &corner : frame.corners) {
        // Corners are written relative to the image through the geometry, whatever space they are
        // held in.
        const QPointF relative = geometry.relativePoint(corner);
        corners.push_back(Json{{"x", relative.x()}, {"y", relative.y()}});
    }
    Json object = Json::object();
    object["corners"] = std::move(corners);
    object["size"] = Json{{"width", frame.sizeCm.width()}, {"height", frame.sizeCm.height()}};
    object["calibration"] = frame.measuresAreas ? kFrameCalibration : kScaleLineCalibration;
    return object;
}

void attachFrameCalibration(AnalysisData &data)
{
    if (!data.quadratFrame || !data.quadratFrame->measuresAreas)
        return;
    // The file's calibration, or a default one when absent, is the base; a frame that yields none
    // leaves the calibration as it was.
    if (const std::optional<ScaleCalibration> calibration =
            frameCalibration(data.scaleCalibration.value_or(ScaleCalibration{}),
                             data.quadratFrame->corners, data.quadratFrame->sizeCm))
        data.scaleCalibration = calibration;
}

void readQuadratFrame(const Json &file, const AnalysisFileConversion &conversion,
                      AnalysisFileRecord &record)
{
    const Json *stored = member(file, "quadratFrame");
    if (!stored)
        return;
    // A present member that fails to read leaves the frame none and sets quadratFrameUnusable; an
    // absent member changes neither.
    record.data.quadratFrame = readFrame(*stored, conversion);
    record.quadratFrameUnusable = !record.data.quadratFrame;
}

} // namespace duvuved
