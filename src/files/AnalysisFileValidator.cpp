/*
 * Turns a read analysis file record into a verdict with error and warning messages, each a message
 * id with optional values for its text. The checks run in a fixed order: file type and format
 * version first, then the parts of the analysis that must be present, then the flags and member
 * lists that reading recorded, then the text bounds from membersWithOverlongTexts. An older format
 * returns at once with only what was found so far. Where reading already noted a member as
 * unusable, the separate "missing" message for it is skipped, so that member is reported once.
 */
#include "AnalysisFileValidator.h"

#include "AnalysisFileTextBounds.h"
#include "AnalysisFileVersion.h"
#include "AnalysisFileWriter.h"
#include "base/Messages.h"
#include "categories/GridDimensions.h"

#include <algorithm>

namespace duvuved {

namespace {

AnalysisFileMessage message(const QString &id, QVariantMap values = {})
{
    return {id, std::move(values)};
}

bool lacks(const QString &field)
{
    return field.isEmpty();
}

// Each specimen needs an id, a group id, a species name and a group, and an empty text counts as
// missing.
bool hasInvalidStructure(const Specimen &specimen)
{
    // The type is always known once read: entries without one are noted while reading.
    return lacks(specimen.id) || lacks(specimen.groupId) || lacks(specimen.speciesName) ||
           lacks(specimen.group);
}

} // namespace

AnalysisValidation validateAnalysisData(const AnalysisFileRecord &record)
{
    AnalysisValidation result;
    const AnalysisData &data = record.data;
    QList<AnalysisFileMessage> &errors = result.errors;
    QList<AnalysisFileMessage> &warnings = result.warnings;

    // A wrong file type is an error, but the checks go on, so every other problem is reported
    // along with it.
    if (record.fileType != QLatin1String(kAnalysisFileType))
        errors.append(message(DUVUVED_MESSAGE_ID("analysis.validation.invalidFileType")));
    // An absent version that reading noted as unusable gives no warning here; the invalid-member
    // loop below reports it.
    if (!record.schemaVersion && !record.invalidMembers.contains(u"schemaVersion")) {
        warnings.append(message(DUVUVED_MESSAGE_ID("analysis.validation.missingVersion")));
    } else if (record.schemaVersion) {
        // For example "3.1.0" reads as major 3 and minor 1 and is newer, while "2.9" is older. A
        // piece that is not a number makes neither hold.
        const AnalysisFileVersion version = AnalysisFileVersion::parse(*record.schemaVersion);
        if (version.isNewer())
            warnings.append(message(DUVUVED_MESSAGE_ID("analysis.validation.newerVersion")));
        // Returns with only the messages gathered so far, including a wrong-type error if there
        // was one; none of the later checks run.
        if (version.isOlder()) {
            errors.append(message(DUVUVED_MESSAGE_ID("analysis.validation.unsupportedVersion")));
            result.isValid = false;
            return result;
        }
    }
    if (!data.selectionArea && !record.invalidMembers.contains(u"selectionArea"))
        errors.append(message(DUVUVED_MESSAGE_ID("analysis.validation.missingSelectionArea")));
    if (!data.gridDimensions)
        errors.append(message(DUVUVED_MESSAGE_ID("analysis.validation.missingGridDimensions")));
    // Selection metadata whose wasUserDefined is unset is only a warning, not an error.
    if (data.selectionMetadata && !data.selectionMetadata->wasUserDefined)
        warnings.append(
            message(DUVUVED_MESSAGE_ID("analysis.validation.corruptedSelectionMetadata")));

    // An absent list and an empty one are treated alike.
    const bool hasCategories = data.categories && !data.categories->isEmpty();
    const bool hasSpecimens = data.specimens && !data.specimens->isEmpty();
    if (!hasCategories && !hasSpecimens)
        warnings.append(message(DUVUVED_MESSAGE_ID("analysis.validation.noData")));
    // Categories need their definitions, unless reading already marked that member as unusable.
    if (hasCategories && !data.categoryDefinitions &&
        !record.invalidMembers.contains(u"categoryDefinitions"))
        errors.append(
            message(DUVUVED_MESSAGE_ID("analysis.validation.missingCategoryDefinitions")));
    // Specimens without a calibration in force are only a warning.
    if (hasSpecimens && (!data.scaleCalibration || !data.scaleCalibration->isCalibrated))
        warnings.append(message(DUVUVED_MESSAGE_ID("analysis.validation.missingCalibration")));
    // Either reading found a specimen entry it could not use, or a read specimen lacks a required
    // text. Both cases give the same single message.
    if (record.specimenStructureInvalid ||
        (hasSpecimens &&
         std::any_of(data.specimens->cbegin(), data.specimens->cend(), hasInvalidStructure)))
        errors.append(message(DUVUVED_MESSAGE_ID("analysis.validation.invalidSpecimens")));

    if (record.quadratFrameUnusable)
        warnings.append(message(DUVUVED_MESSAGE_ID("analysis.validation.frameUnusable")));
    if (record.gridDimensionsOutOfRange)
        errors.append(message(DUVUVED_MESSAGE_ID("analysis.validation.gridOutOfRange"),
                              {{QStringLiteral("max"), kMaxGridDimension}}));
    // One error per member that reading noted as unusable, with its file key passed in the message
    // values.
    for (const QString &member : record.invalidMembers)
        errors.append(message(DUVUVED_MESSAGE_ID("analysis.validation.invalidMember"),
                              {{QStringLiteral("member"), member}}));
    // A name of millions of characters would freeze every view that shows it.
    for (const QString &member : membersWithOverlongTexts(record))
        errors.append(message(DUVUVED_MESSAGE_ID("analysis.validation.textTooLong"),
                              {{QStringLiteral("member"), member}}));
    // Warnings never affect validity.
    result.isValid = errors.isEmpty();
    return result;
}

bool sameImageName(const std::optional<QString> &nameInFile, const QString &loadedImageName)
{
    return nameInFile && !nameInFile->isEmpty() && !loadedImageName.isEmpty() &&
           *nameInFile == loadedImageName;
}

} // namespace duvuved
