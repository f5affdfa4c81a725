/*
 * Saves a photo's analysis into the survey folder and tests whether the folder can be written to.
 * Before writing without `replace`, the file already at `path` is read through
 * `readSurveyProgress`, so a file that is not this photo's analysis is never replaced without
 * consent. The analysis text is built before anything is written, so a failed build leaves the old
 * file as it was.
 */
#include "SurveySave.h"

#include "AnalysisFileImage.h"
#include "AnalysisFileWriter.h"
#include "SurveyProgress.h"
#include "base/io/FileAccess.h"

#include <QDir>
#include <QTemporaryFile>

namespace duvuved {

SurveySaveResult saveSurveyAnalysis(const AnalysisData &data, const AnalysisFileImage &image,
                                    const QString &path, bool replace)
{
    // A missing file or a valid analysis of this same photo is written over without asking; only
    // an unreadable file or another photo's analysis needs consent.
    if (!replace) {
        const SurveyProgress::File there = readSurveyProgress(path, image.fileName).file;
        if (there == SurveyProgress::File::Unreadable || there == SurveyProgress::File::OtherImage)
            return {SurveySaveResult::Outcome::NeedsConsent, {}};
    }
    const AnalysisWriteResult written = analysisFileText(data, image);
    if (!written.ok())
        return {SurveySaveResult::Outcome::Failed, written.error};
    QString error;
    // The writer's text is UTF-8 bytes and is turned into a QString for the text file writer; its
    // error message is passed on as the failure's.
    if (!FileAccess::writeTextFile(path, QString::fromUtf8(written.text), &error))
        return {SurveySaveResult::Outcome::Failed, error};
    return {SurveySaveResult::Outcome::Saved, {}};
}

bool isSurveyFolderWritable(const QString &folder)
{
    // The probe is a hidden file with a random suffix; opening it creates it, and QTemporaryFile
    // removes it again when the probe goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".duvuved-XXXXXX")));
    return probe.open();
}

} // namespace duvuved
