/*
 * Gathers the R export texts of a whole survey by reading each photo's analysis file in turn. Each
 * usable file is turned into RExportData by `surveyExportData`, made into the per-photo category,
 * fauna and flora texts, and joined into the survey's texts by `appendFile`, which keeps only the
 * first photo's header line. Counts of analysed photos, photos without a file and the names of
 * unusable files are kept alongside the texts.
 */
#include "SurveyExport.h"

#include "AnalysisData.h"
#include "AnalysisFileReader.h"
#include "AnalysisFileValidator.h"
#include "RExportData.h"
#include "RExportText.h"
#include "base/io/FileAccess.h"
#include "categories/CategorySets.h"

#include <QFileInfo>

namespace duvuved {

namespace {

// Appends the lines of one photo's file, after its header; the first photo's header starts the
// survey's file.
void appendFile(QString &survey, const QString &photoFile)
{
    // The header is everything before the first line feed.
    const qsizetype headerEnd = photoFile.indexOf(QLatin1Char('\n'));
    // The first photo written to a text keeps its header; if that photo's text is itself empty,
    // the next photo's header starts the file instead.
    if (survey.isEmpty()) {
        survey = photoFile;
        return;
    }
    if (headerEnd < 0)
        return; // a header alone: no lines
    survey += QLatin1Char('\n');
    survey += QStringView(photoFile).mid(headerEnd + 1);
}

} // namespace

// The station and cells are copied as saved; the photo's own file name is taken as the image name,
// whatever name the analysis file holds.
RExportData surveyExportData(const AnalysisData &data, const QString &photoFileName)
{
    RExportData out;
    out.station = data.station;
    out.imageFilename = photoFileName;
    // A file without its category list names the cells by the built-in categories' ids.
    const QList<Category> categories =
        data.categoryDefinitions && !data.categoryDefinitions->isEmpty()
            ? *data.categoryDefinitions
            : detailedCategorySet() + simpleCategorySet();
    // Cells with no category map to nothing, and a file without grid dimensions gets the default
    // ones.
    out.cellCategories =
        cellCategoriesFromIds(data.categories.value_or(QMap<int, QString>()), categories);
    out.specimens = data.specimens.value_or(QList<Specimen>());
    out.gridDimensions = data.gridDimensions.value_or(GridDimensions());
    return out;
}

SurveyExportTexts surveyExportTexts(const QList<SurveyExportPhoto> &photos,
                                    const QLocale &collationLocale,
                                    const std::function<bool(int, int)> &progress)
{
    SurveyExportTexts texts;
    for (qsizetype i = 0; i < photos.size(); ++i) {
        const SurveyExportPhoto &photo = photos[i];
        if (!QFileInfo::exists(photo.analysisPath)) {
            ++texts.withoutAnalysis;
        } else {
            std::optional<QByteArray> text =
                FileAccess::readFileBytes(photo.analysisPath, FileAccess::kMaxReadBytes, nullptr);
            const AnalysisReadResult read =
                text ? readAnalysisFile(std::move(*text), 1000, 1000) : AnalysisReadResult{};
            const bool usable =
                read.ok() && validateAnalysisData(*read.record).isValid &&
                (!read.record->imageFilename || read.record->imageFilename->isEmpty() ||
                 sameImageName(read.record->imageFilename, photo.photoFileName));
            if (!usable) {
                texts.unreadable.append(QFileInfo(photo.analysisPath).fileName());
            } else {
                ++texts.analysed;
                const RExportData data = surveyExportData(read.record->data, photo.photoFileName);
                // A photo is written to a text only when it has data of that kind, so a photo with
                // cells but no specimens adds nothing to the fauna and flora texts.
                if (data.hasCategoryData())
                    appendFile(texts.category, categoryFileText(data));
                if (data.hasFaunaData())
                    appendFile(texts.fauna,
                               speciesFileText(data, SpecimenType::Fauna, collationLocale));
                if (data.hasFloraData())
                    appendFile(texts.flora,
                               speciesFileText(data, SpecimenType::Flora, collationLocale));
            }
        }
        // Called after every photo, with or without an analysis, so `done` counts from 1 to the
        // total; on cancel the photo just handled is already counted and in the texts.
        if (progress && !progress(int(i + 1), int(photos.size()))) {
            texts.cancelled = true;
            break;
        }
    }
    return texts;
}

} // namespace duvuved
