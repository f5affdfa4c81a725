#pragma once

#include "SurveyListing.h"
#include "SurveyProgress.h"

#include <QImage>
#include <QMetaType>
#include <QSize>

namespace duvuved {

// What the survey strip shows of one photo, read from its files.
struct SurveyEntry
{
    bool readable = false; // the photo opens and its header gives a size
    QSize size;            // upright, as the photo shows
    QImage thumbnail;      // at most kThumbnailSide on its longer side; null when none
    SurveyProgress progress;

    static constexpr int kThumbnailSide = 160;
};

// Reads one photo of the survey in `folder`: its header, a thumbnail (the camera's own from the
// Exif block when it has one, else a reduced decode) and its analysis file's progress. Works
// on any one thread; slow enough (a reduced decode) to belong on a worker thread.
SurveyEntry readSurveyEntry(const QString &folder, const SurveyPhoto &photo);

} // namespace duvuved

Q_DECLARE_METATYPE(duvuved::SurveyEntry)
