/*
 * Reads what the survey strip needs of one photo: its analysis progress, its upright size and a
 * thumbnail no larger than kThumbnailSide on its longer side. The progress is read first and is
 * kept even when the photo itself cannot be opened.
 */
#include "SurveyEntry.h"

#include "canvas/ImageProvider.h"
#include "canvas/PhotoDecoder.h"

#include <QDir>

#include <algorithm>

namespace duvuved {

namespace {

QImage fitted(QImage image)
{
    const int side = SurveyEntry::kThumbnailSide;
    // Photos already within the side are never enlarged; larger ones are scaled down with their
    // proportions kept.
    if (image.isNull() || (image.width() <= side && image.height() <= side))
        return image;
    return image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

SurveyEntry readSurveyEntry(const QString &folder, const SurveyPhoto &photo)
{
    const QDir dir(folder);
    SurveyEntry entry;
    entry.progress = readSurveyProgress(dir.filePath(photo.analysisFileName), photo.fileName);
    PhotoDecoder decoder(dir.filePath(photo.fileName), ImageProvider::kAllocationLimitMb);
    entry.size = decoder.naturalSize();
    // A header without a size makes the photo unreadable, so no decode is tried.
    entry.readable = decoder.isReadable() && !entry.size.isEmpty();
    if (!entry.readable)
        return entry;
    QImage thumbnail = decoder.decodeThumbnail();
    if (thumbnail.isNull()) {
        // A JPEG decodes reduced by up to 8 for little more than reading it.
        const int longer = std::max(entry.size.width(), entry.size.height());
        // The factor aims at about the thumbnail side but stays between 2 and 8: a 4000 px photo
        // gives 25, clamped to 8; a 640 px photo gives 4; a 200 px photo gives 1, raised to 2. Any
        // leftover size is scaled down by `fitted`.
        thumbnail = decoder.decodeReduced(std::clamp(longer / SurveyEntry::kThumbnailSide, 2, 8));
    }
    entry.thumbnail = fitted(std::move(thumbnail));
    return entry;
}

} // namespace duvuved
