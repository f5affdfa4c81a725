#pragma once

#include <nlohmann/json.hpp>

namespace duvuved {

class AnalysisFileConversion;
struct AnalysisFileRecord;

// Reading the measured part of an analysis file into `record.data`. A member of an unusable
// form is noted in `record.invalidMembers`, an unusable specimen entry in
// `record.specimenStructureInvalid`; what the conversion to canvas space cannot do without
// (a specimen's coordinates, the calibration line of a converted file) raises
// analysisjson::ReadFailure.

// `scaleCalibration`: `isCalibrated` and `referenceLength` as stored, the line converted,
// `pixelLength` the length of its first segment (0 with fewer than two points), `unit` "cm".
void readScaleCalibration(const nlohmann::ordered_json &file,
                          const AnalysisFileConversion &conversion, AnalysisFileRecord &record);

// `specimens`, after the calibration: the areas of flora shapes are measured again under a
// calibration in force. Each entry of `file` is emptied once read, so the document and the
// specimens made from it are never held whole at once.
void readSpecimens(nlohmann::ordered_json &file, const AnalysisFileConversion &conversion,
                   AnalysisFileRecord &record);

} // namespace duvuved
