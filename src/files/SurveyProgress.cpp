/*
 * Reads how far the analysis of one survey photo has come. `readSurveyProgress` reads and checks
 * the file beside the photo and hands valid data to `surveyProgressOf`, which counts categorised
 * cells and specimens; `state` then judges those counts for one analysis mode. Only a file read as
 * valid can show any progress.
 */
#include "SurveyProgress.h"

#include "AnalysisData.h"
#include "AnalysisFileReader.h"
#include "AnalysisFileValidator.h"
#include "base/io/FileAccess.h"

#include <QFileInfo>

namespace duvuved {

SurveyProgress::State SurveyProgress::state(AnalysisMode mode) const
{
    // None, Unreadable and OtherImage all count as not started, whatever the counts hold.
    if (file != File::Read)
        return State::NotStarted;
    switch (mode) {
    case AnalysisMode::Categories:
        // A photo without a grid, or with no categorised cell, is not started; with a 4 by 5 grid,
        // 20 categorised cells are done and 7 are in progress.
        if (cellsCategorised == 0)
            return State::NotStarted;
        return cellsCategorised == cells ? State::Done : State::InProgress;
    case AnalysisMode::Fauna:
        // Fauna and flora have no in-between: one specimen of the kind is enough to be done.
        return fauna > 0 ? State::Done : State::NotStarted;
    case AnalysisMode::Flora:
        return flora > 0 ? State::Done : State::NotStarted;
    }
    return State::NotStarted;
}

SurveyProgress surveyProgressOf(const AnalysisData &data)
{
    SurveyProgress progress;
    progress.file = SurveyProgress::File::Read;
    progress.station = data.station;
    if (data.gridDimensions)
        progress.cells = data.gridDimensions->rows * data.gridDimensions->cols;
    if (data.categories) {
        // A cell beyond the grid is no cell of it.
        for (auto cell = data.categories->keyBegin(); cell != data.categories->keyEnd(); ++cell)
            if (*cell >= 1 && *cell <= progress.cells)
                ++progress.cellsCategorised;
    }
    for (const Specimen &specimen : data.specimens.value_or(QList<Specimen>())) {
        // Any specimen that is not fauna is counted as flora.
        if (specimen.type == SpecimenType::Fauna)
            ++progress.fauna;
        else
            ++progress.flora;
    }
    return progress;
}

SurveyProgress readSurveyProgress(const QString &analysisPath, const QString &photoFileName)
{
    SurveyProgress progress;
    // A missing file leaves the default progress, with `file` None.
    if (!QFileInfo::exists(analysisPath))
        return progress;
    // Set before reading, so every failure below returns Unreadable with no counts.
    progress.file = SurveyProgress::File::Unreadable;
    std::optional<QByteArray> text =
        FileAccess::readFileBytes(analysisPath, FileAccess::kMaxReadBytes, nullptr);
    if (!text)
        return progress;
    // Positions do not matter here: any surface size reads the counts.
    const AnalysisReadResult read = readAnalysisFile(std::move(*text), 1000, 1000);
    if (!read.ok() || !validateAnalysisData(*read.record).isValid)
        return progress;
    // An analysis with no image name, or an empty one, is taken as this photo's; only a different
    // name makes it OtherImage.
    if (read.record->imageFilename && !read.record->imageFilename->isEmpty() &&
        !sameImageName(read.record->imageFilename, photoFileName)) {
        progress.file = SurveyProgress::File::OtherImage;
        return progress;
    }
    return surveyProgressOf(read.record->data);
}

} // namespace duvuved
