#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

namespace duvuved {

struct AnalysisData;
struct RExportData;

// What the R export files of one photo are made from, taken from its analysis file: the
// station and cells as saved, the photo's file name as the quadrat's name.
RExportData surveyExportData(const AnalysisData &data, const QString &photoFileName);

// The three R files of a whole survey: each holds one header line, then the lines the photo's
// own file would hold for every photo that has data of its kind, in the survey's order.
struct SurveyExportTexts
{
    QString category;
    QString fauna;
    QString flora;
    int analysed = 0;        // photos whose analysis was read
    int withoutAnalysis = 0; // photos without an analysis file
    QStringList unreadable;  // analysis files that could not be read, skipped
    bool cancelled = false;
};

// One photo of the survey to export: its file name and the path of its analysis file.
struct SurveyExportPhoto
{
    QString photoFileName;
    QString analysisPath;
};

// Reads every photo's analysis file in turn and gathers the survey's R files. A file that
// cannot be read, or that is another photo's, is named in `unreadable` and skipped, never
// ending the rest. `progress` is told after each photo (done, total) and stops the work, with
// `cancelled` set, when it returns false.
SurveyExportTexts surveyExportTexts(const QList<SurveyExportPhoto> &photos,
                                    const QLocale &collationLocale,
                                    const std::function<bool(int, int)> &progress = {});

} // namespace duvuved
