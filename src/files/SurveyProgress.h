#pragma once

#include "base/WorkflowTypes.h"

#include <QString>

namespace duvuved {

struct AnalysisData;

// How far the analysis of one survey photo has come, as its analysis file tells it.
struct SurveyProgress
{
    enum class File {
        None,       // no analysis file beside the photo
        Read,       // read and valid
        Unreadable, // there, but not an analysis this program can read
        OtherImage, // an analysis of another photo
    };
    enum class State { NotStarted, InProgress, Done };

    File file = File::None;
    QString station;
    int cellsCategorised = 0; // cells of the grid with a category
    int cells = 0;            // cells of the grid; 0 without a grid
    int fauna = 0;            // fauna specimens
    int flora = 0;            // flora specimens

    // Not started without a readable analysis or with nothing done in `mode`; done when every
    // cell of the grid has a category (categories) or there is a specimen (fauna, flora); in
    // progress in between.
    State state(AnalysisMode mode) const;

    bool operator==(const SurveyProgress &) const = default;
};

// The progress an analysis read from a file shows.
SurveyProgress surveyProgressOf(const AnalysisData &data);

// Reads the analysis file at `analysisPath` of the photo named `photoFileName`, within the
// bounds every analysis file is read in. Never throws; any fault of the file is its `file`.
SurveyProgress readSurveyProgress(const QString &analysisPath, const QString &photoFileName);

} // namespace duvuved
