/*
 * Turns the text of an analysis file into an AnalysisFileRecord. readAnalysisFile parses the text
 * within the analysis file bounds. readRecordOf either maps a JSON error to a message or runs
 * readRecord, catching a ReadFailure, an allocation failure or any other exception into the error
 * result. readRecord reads the file's own texts, stops at a version this program no longer reads,
 * picks a conversion from the image metadata and reads each member with it. A member of the wrong
 * form is only noted in invalidMembers, while a ReadFailure ends the whole read.
 */
#include "AnalysisFileReader.h"

#include "AnalysisFileConversion.h"
#include "AnalysisFileFrame.h"
#include "AnalysisFileJson.h"
#include "AnalysisFileLimits.h"
#include "AnalysisFileLog.h"
#include "AnalysisFileSpecimens.h"
#include "AnalysisFileVersion.h"
#include "base/Messages.h"
#include "base/io/JsonTextReader.h"
#include "categories/CellCategories.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

namespace duvuved {

namespace {

using analysisjson::failure;
using analysisjson::Json;
using jsonread::member;

// Syntax and number errors carry the line and column where parsing stopped. Too deep carries the
// depth bound. Too large leaves the switch and carries the byte bound in megabytes, so 128 MB
// gives max 128.
AnalysisFileMessage jsonErrorMessage(const JsonReadError &error)
{
    const QVariantMap place{{QStringLiteral("line"), qulonglong(error.line)},
                            {QStringLiteral("column"), qulonglong(error.column)}};
    switch (error.kind) {
    case JsonReadError::Kind::Syntax:
        return {DUVUVED_MESSAGE_ID("analysis.read.notJson"), place};
    case JsonReadError::Kind::NumberOutOfRange:
        return {DUVUVED_MESSAGE_ID("analysis.read.numberTooLarge"), place};
    case JsonReadError::Kind::TooDeep:
        return {DUVUVED_MESSAGE_ID("analysis.read.tooDeep"),
                {{QStringLiteral("max"), kAnalysisFileMaxDepth}}};
    case JsonReadError::Kind::TooLarge:
        break;
    }
    return {DUVUVED_MESSAGE_ID("analysis.read.tooLarge"),
            {{QStringLiteral("max"), qulonglong(kAnalysisFileMaxBytes >> 20)}}};
}

void noteInvalid(AnalysisFileRecord &record, const char *key)
{
    record.invalidMembers.append(QString::fromLatin1(key));
}

// A text member: none when absent; noted as invalid when of another type.
std::optional<QString> readText(const Json &file, const char *key, AnalysisFileRecord &record)
{
    const Json *value = member(file, key);
    std::optional<QString> result = jsonread::text(value);
    if (value && !result)
        noteInvalid(record, key);
    return result;
}

// A natural side of 0 means "unknown"; any other side must be a real image's.
bool usableSide(double side)
{
    // So 0 passes as unknown, 0.5 and 2e6 fail, and 1 up to 1e6 pass. NaN fails every comparison
    // and is refused.
    return side == 0 || (side >= 1 && side <= kMaxImageSide);
}

void readImageMetadata(const Json &file, AnalysisFileRecord &record)
{
    constexpr const char *key = "imageMetadata";
    const Json *stored = member(file, key);
    if (!stored)
        return;
    const auto naturalWidth = jsonread::number(member(*stored, "naturalWidth"));
    const auto naturalHeight = jsonread::number(member(*stored, "naturalHeight"));
    const Json *displayWidth = member(*stored, "displayWidth");
    const Json *displayHeight = member(*stored, "displayHeight");
    // Both natural sides are required, while a display side may be absent and then reads as 0. Any
    // failure drops the whole member, so the file is not converted.
    if (!naturalWidth || !naturalHeight || !usableSide(*naturalWidth) ||
        !usableSide(*naturalHeight) || (displayWidth && !jsonread::number(displayWidth)) ||
        (displayHeight && !jsonread::number(displayHeight))) {
        noteInvalid(record, key);
        return;
    }
    record.imageMetadata = AnalysisFileRecord::ImageMetadata{
        *naturalWidth, *naturalHeight, jsonread::number(displayWidth).value_or(0),
        jsonread::number(displayHeight).value_or(0)};
}

void readSelection(const Json &file, const AnalysisFileConversion &conversion,
                   AnalysisFileRecord &record)
{
    constexpr const char *key = "selectionArea";
    const Json *stored = member(file, key);
    // Only a file with relative positions needs a selection area. A file taken as stored simply
    // has none.
    if (!stored) {
        if (conversion.isRelative())
            throw failure(DUVUVED_MESSAGE_ID("analysis.read.missingSelectionArea"));
        return;
    }
    // A form the conversion cannot use gives none, which is noted rather than ending the read.
    record.data.selectionArea = conversion.selectionArea(*stored);
    if (!record.data.selectionArea)
        noteInvalid(record, key);
}

// Rows and columns are held to 1..kMaxGridDimension whatever the file says, so that no file
// can ask for a grid that would freeze the program; a file that asked for more is invalid.
void readGrid(const Json &file, AnalysisFileRecord &record)
{
    const Json *stored = member(file, "gridDimensions");
    if (!stored)
        return;
    // A whole number within range is taken as is. Otherwise the grid is marked out of range: a
    // non-number gives the default, and any other number is rounded and clamped, so 2.6 gives 3
    // and -5 gives 1.
    const auto dimension = [&](const char *key, bool &inRange) {
        const Json *value = member(*stored, key);
        if (const auto exact = jsonread::wholeNumber(value, 1, kMaxGridDimension))
            return int(*exact);
        inRange = false;
        const std::optional<double> number = jsonread::number(value);
        if (!number || std::isnan(*number))
            return kDefaultGridDimension;
        return int(std::clamp(std::round(*number), 1.0, double(kMaxGridDimension)));
    };
    // A non-object starts out of range, so it is reported through gridDimensionsOutOfRange rather
    // than invalidMembers, and a grid is still set.
    bool inRange = stored->is_object();
    GridDimensions grid;
    grid.rows = dimension("rows", inRange);
    grid.cols = dimension("cols", inRange);
    record.data.gridDimensions = grid;
    record.gridDimensionsOutOfRange = !inRange;
}

void readCategories(const Json &file, AnalysisFileRecord &record)
{
    constexpr const char *key = "categories";
    const Json *stored = member(file, key);
    if (!stored)
        return;
    if (!stored->is_object()) {
        noteInvalid(record, key);
        return;
    }
    QMap<int, QString> cells;
    // One key that is not a cell, or one value that is not text, discards the whole map. Two keys
    // naming one cell leave the later category.
    for (const auto &[cellKey, id] : stored->items()) {
        const std::optional<int> cell =
            CellCategories::cellFromKeyText(QString::fromStdString(cellKey));
        const std::optional<QString> category = jsonread::text(&id);
        if (!cell || !category) {
            noteInvalid(record, key);
            return;
        }
        cells.insert(*cell, *category);
    }
    record.data.categories = std::move(cells);
}

void readCategoryDefinitions(const Json &file, AnalysisFileRecord &record)
{
    constexpr const char *key = "categoryDefinitions";
    const Json *stored =
        analysisjson::listMember(file, key, kMaxCategoryDefinitions, record.invalidMembers);
    if (!stored)
        return;
    QList<Category> categories;
    // An id is required. Name and colour may be absent, reading as empty, but must be text if
    // present. One bad entry discards the list.
    for (const Json &entry : *stored) {
        const auto id = jsonread::text(member(entry, "id"));
        const Json *name = member(entry, "name");
        const Json *color = member(entry, "color");
        const auto nameText = jsonread::text(name);
        const auto colorText = jsonread::text(color);
        if (!id || (name && !nameText) || (color && !colorText)) {
            noteInvalid(record, key);
            return;
        }
        categories.append({*id, nameText.value_or(QString()), colorText.value_or(QString())});
    }
    record.data.categoryDefinitions = std::move(categories);
}

void readRotation(const Json &file, AnalysisFileRecord &record)
{
    constexpr const char *key = "imageRotation";
    const Json *stored = member(file, key);
    if (!stored)
        return;
    const std::optional<double> degrees = jsonread::number(stored);
    // Angles are kept as stored, so 720 stays 720. A non-number, or a magnitude above a million,
    // is noted instead.
    if (!degrees || std::abs(*degrees) > kMaxImageRotation)
        noteInvalid(record, key);
    else
        record.data.imageRotation = *degrees;
}

// One entry that fromJson refuses discards the whole list and leaves `out` unset.
template <typename Record>
void readRecords(const Json &file, const char *key, std::optional<QList<Record>> &out,
                 AnalysisFileRecord &record)
{
    const Json *stored =
        analysisjson::listMember(file, key, kMaxCatalogRecords, record.invalidMembers);
    if (!stored)
        return;
    QList<Record> records;
    for (const Json &entry : *stored) {
        std::optional<Record> read = Record::fromJson(entry);
        if (!read) {
            noteInvalid(record, key);
            return;
        }
        records.append(std::move(*read));
    }
    out = std::move(records);
}

AnalysisFileRecord readRecord(Json &file, double surfaceWidth, double surfaceHeight)
{
    AnalysisFileRecord record;
    // A document that is not an object gives an empty record, not an error.
    if (!file.is_object())
        return record;
    record.fileType = jsonread::text(member(file, "fileType"));
    record.schemaVersion = readText(file, "schemaVersion", record);
    record.createdAt = readText(file, "createdAt", record);
    record.lastModifiedAt = readText(file, "lastModifiedAt", record);
    record.imageFilename = readText(file, "imageFilename", record);
    const std::optional<AnalysisFileVersion> version =
        record.schemaVersion ? std::optional(AnalysisFileVersion::parse(*record.schemaVersion))
                             : std::nullopt;
    // A format this program no longer reads is refused by validation; its content is not
    // looked at.
    if (version && version->isOlder())
        return record;

    readImageMetadata(file, record);
    // A file with no metadata, or with a natural side of 0, keeps its numbers as canvas space.
    record.converted = version && version->storesRelativePositions() && record.imageMetadata &&
                       record.imageMetadata->naturalWidth != 0 &&
                       record.imageMetadata->naturalHeight != 0;
    const AnalysisFileConversion conversion =
        record.converted ? AnalysisFileConversion::fromRelative(AnalysisFileGeometry::fitted(
                               record.imageMetadata->naturalWidth,
                               record.imageMetadata->naturalHeight, surfaceWidth, surfaceHeight))
                         : AnalysisFileConversion::asStored();

    record.data.name = readText(file, "name", record).value_or(QString());
    record.data.station = readText(file, "station", record).value_or(QString());
    readSelection(file, conversion, record);
    readGrid(file, record);
    if (const Json *metadata = member(file, "selectionMetadata"))
        record.data.selectionMetadata =
            AnalysisData::SelectionMetadata{jsonread::boolean(member(*metadata, "wasUserDefined"))};
    readQuadratFrame(file, conversion, record);
    readCategories(file, record);
    readCategoryDefinitions(file, record);
    readRotation(file, record);
    readScaleCalibration(file, conversion, record);
    // This runs after both the frame and the scale calibration, since it needs both. It runs
    // before readSpecimens, which computes flora areas from record.data.scaleCalibration.
    attachFrameCalibration(record.data);
    readSpecimens(file, conversion, record);
    readRecords(file, "customSpeciesGroups", record.data.customSpeciesGroups, record);
    readRecords(file, "customSpecies", record.data.customSpecies, record);
    readRecords(file, "deletedSpeciesEntries", record.data.deletedSpeciesEntries, record);
    return record;
}

// The record of a document read (emptied as it is read), or why there is none.
AnalysisReadResult readRecordOf(JsonReadResult &json, double surfaceWidth, double surfaceHeight)
{
    AnalysisReadResult result;
    if (!json.ok()) {
        result.error = jsonErrorMessage(*json.error);
        result.diagnostic = QString::fromStdString(json.error->detail);
        return result;
    }
    try {
        // readSpecimens nulls the document's entries as it reads them, so the document shrinks
        // while the record grows.
        result.record = readRecord(json.value, surfaceWidth, surfaceHeight);
    } catch (const analysisjson::ReadFailure &failure) {
        result.error = failure.message;
        result.diagnostic = QStringLiteral("cannot convert: ") + failure.message.id;
    } catch (const std::bad_alloc &) {
        // Running out of memory is shown as the too-large message, with no place.
        result.error = jsonErrorMessage({JsonReadError::Kind::TooLarge, 0, 0, {}});
        result.diagnostic = QStringLiteral("out of memory");
    } catch (const std::exception &exception) {
        // Every member's type is checked before it is used, so this is a fault of the reader.
        result.error = {DUVUVED_MESSAGE_ID("analysis.read.unreadable"), {}};
        result.diagnostic = QStringLiteral("unexpected: ") + QString::fromUtf8(exception.what());
        qCCritical(lcAnalysisFile) << "Analysis file reader fault:" << exception.what();
    }
    return result;
}

} // namespace

AnalysisReadResult readAnalysisFile(QByteArrayView text, double surfaceWidth, double surfaceHeight)
{
    JsonReadResult json =
        readJsonText(std::string_view(text.data(), size_t(text.size())), analysisFileJsonLimits());
    return readRecordOf(json, surfaceWidth, surfaceHeight);
}

AnalysisReadResult readAnalysisFile(QByteArray text, double surfaceWidth, double surfaceHeight)
{
    JsonReadResult json = readJsonText(std::string_view(text.constData(), size_t(text.size())),
                                       analysisFileJsonLimits());
    // The document no longer needs the text, so letting go of it here lowers peak memory while the
    // record is built.
    text = QByteArray(); // the document holds it all now
    return readRecordOf(json, surfaceWidth, surfaceHeight);
}

} // namespace duvuved
