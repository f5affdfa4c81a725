#pragma once

#include <QString>

namespace duvuved {

struct AnalysisData;
struct AnalysisFileImage;

struct SurveySaveResult
{
    enum class Outcome {
        Saved,
        // A file is there that is not this photo's analysis, or cannot be read: it is the
        // user's to replace, not the survey's.
        NeedsConsent,
        Failed,
    };
    Outcome outcome = Outcome::Failed;
    QString error; // why it failed, for the notice and the diagnostic log
};

// Saves `data` as the analysis file at `path` of the photo `image` names, atomically (a cut
// write leaves the file as it was), without asking. A file at `path` that is another photo's
// analysis or cannot be read is replaced only when `replace` says the user agreed.
SurveySaveResult saveSurveyAnalysis(const AnalysisData &data, const AnalysisFileImage &image,
                                    const QString &path, bool replace);

// Whether a file can be made in `folder`, tried rather than guessed from its permissions.
bool isSurveyFolderWritable(const QString &folder);

} // namespace duvuved
