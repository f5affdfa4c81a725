#pragma once

#include <nlohmann/json.hpp>

namespace duvuved {

class AnalysisFileConversion;
class AnalysisFileGeometry;
struct AnalysisData;
struct AnalysisFileRecord;
struct QuadratFrame;

// The optional `quadratFrame` member of an analysis file: the frame's four corners relative to
// the image as every position is, its size in centimetres, and which calibration measures the
// areas ("frame" or "scaleLine"):
//   {"corners": [{"x": …, "y": …} × 4], "size": {"width": 31.62, "height": 31.62},
//    "calibration": "frame"}
// A reader that knows nothing of it passes it by, as every reader of these files passes by
// members it does not know.
nlohmann::ordered_json quadratFrameJson(const QuadratFrame &frame,
                                        const AnalysisFileGeometry &geometry);

// Reads `quadratFrame` into `record.data.quadratFrame`. A frame this program cannot use (not
// four finite corners, a shape no frame shows as, a size that is not positive, a calibration
// it does not know) is left out and noted in `record.quadratFrameUnusable`: the quadrat's
// rectangle is loaded without it.
void readQuadratFrame(const nlohmann::ordered_json &file, const AnalysisFileConversion &conversion,
                      AnalysisFileRecord &record);

// A frame that measures the areas makes the calibration one through the frame's plane (its
// reference length kept, or the default), so the outlines read after it are measured there.
// The file keeps that calibration as one in force without a line: a reader that knows
// nothing of the frame keeps the areas stored with the outlines.
void attachFrameCalibration(AnalysisData &data);

} // namespace duvuved
