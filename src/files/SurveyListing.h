#pragma once

#include <QList>
#include <QString>

namespace duvuved {

// One photograph of a survey: a folder of quadrat photos, each with its analysis file beside
// it.
struct SurveyPhoto
{
    QString fileName;         // as it stands in the folder
    QString analysisFileName; // the analysis file beside it, read and written by the survey

    bool operator==(const SurveyPhoto &) const = default;
};

// Whether `a` comes before `b` in natural order: runs of digits compare by their value
// ("P2" before "P10"), the rest without regard to case; names equal in that order compare
// as they are written, so the order is total.
bool naturalLess(const QString &a, const QString &b);

// The photographs of `folder` (not of its subfolders), by file name in natural order: every
// file with a photo's ending, readable or not. Only the folder is read, none of its files, so
// a folder of hundreds of photos is listed at once.
QList<SurveyPhoto> listSurveyPhotos(const QString &folder);

// The analysis file of `photoFileName` among `photoFileNames`: the name the save flow proposes,
// "<name without ending>_Output.json", or, when another photo of the folder has the same name
// with another ending (P1.jpg and P1.png), "<name>_<ending>_Output.json", so that the two
// analyses never share a file.
QString surveyAnalysisFileName(const QString &photoFileName, const QStringList &photoFileNames);

// The station proposed for a photo: its file name up to the first "_" or "-", or up to its
// ending when it has neither ("P12_quadrat.jpg" gives "P12"); never longer than a station name
// may be.
QString proposedStation(const QString &photoFileName);

} // namespace duvuved
