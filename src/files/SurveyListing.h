#pragma once

#include <QList>
#include <QSize>
#include <QString>

namespace duvuved {

// One photograph of a survey: a folder of quadrat photos, each with its analysis file beside
// it.
struct SurveyPhoto
{
    QString fileName;         // as it stands in the folder
    QString analysisFileName; // the analysis file beside it, read and written by the survey
    bool readable = false;    // its header reads as an image of a size
    QSize size;               // the size its header gives, before any Exif turn

    bool operator==(const SurveyPhoto &) const = default;
};

// Whether `a` comes before `b` in natural order: runs of digits compare by their value
// ("P2" before "P10"), the rest without regard to case; names equal in that order compare
// as they are written, so the order is total.
bool naturalLess(const QString &a, const QString &b);

// The photographs of `folder` (not of its subfolders), by file name in natural order: every
// file with a photo's ending, its header alone read to tell whether it is readable. A photo
// whose header cannot be read is listed, marked unreadable. Nothing is decoded.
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
