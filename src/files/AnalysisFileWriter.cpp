/*
 * Builds the text of an analysis file from an analysis in canvas space and the image's sizes, and
 * hands it to a save callback. analysisFileText first checks its preconditions. It then converts
 * each position, outline and size into image-relative values through one AnalysisFileGeometry and
 * assembles an ordered JSON document member by member in the file's key order. It serialises the
 * document into a buffer reserved from an estimate, then refuses the text if the reader's limits
 * would reject it. Specimens kept from reading as raw text are parsed again and appended after the
 * known ones. writeAnalysisFile calls save only when the text was produced.
 */
#include "AnalysisFileWriter.h"

#include "AnalysisFileFrame.h"
#include "AnalysisFileGeometry.h"
#include "AnalysisFileLimits.h"
#include "base/io/JsonText.h"
#include "categories/CellCategories.h"

#include <QDateTime>

#include <cmath>
#include <string>
#include <utility>

namespace duvuved {

namespace {

using Json = nlohmann::ordered_json;
using Members = Json::object_t::Container;

// Appends a member without looking for an earlier one of the same key: every object here is
// built with distinct keys, and the categories object can hold tens of thousands of them.
void add(Json &object, const char *key, Json value)
{
    // The cast reaches the ordered map's underlying vector of key/value pairs, so emplace_back
    // skips the duplicate-key search that normal insertion does. A key added twice here would
    // appear twice in the output.
    static_cast<Members &>(object.get_ref<Json::object_t &>()).emplace_back(key, std::move(value));
}

Json text(const QString &value)
{
    // Texts go into the document as UTF-8, by way of toStdString.
    return value.toStdString();
}

// Takes a point that is already relative; callers convert it from canvas space first.
Json point(const QPointF &relative)
{
    Json object = Json::object();
    add(object, "x", relative.x());
    add(object, "y", relative.y());
    return object;
}

// Each canvas point is converted by the geometry and stored as an {x, y} object, in the list's
// order. The array is reserved up front because point lists can be long.
Json points(const QList<QPointF> &canvasPoints, const AnalysisFileGeometry &geometry)
{
    Json list = Json::array();
    auto &elements = list.get_ref<Json::array_t &>();
    elements.reserve(size_t(canvasPoints.size()));
    for (const QPointF &p : canvasPoints)
        elements.push_back(point(geometry.relativePoint(p)));
    return list;
}

// A size counts when it is present and not zero; it is divided without being held to 0..1,
// since a shape may reach past the image.
void addSize(Json &object, const char *key, const std::optional<double> &size, double divisor)
{
    // For example, a radius of 50 on a geometry width of 200 is stored as 0.25. A radius of 0, or
    // none at all, is left out of the object.
    if (size && *size != 0)
        add(object, key, *size / divisor);
}

Json coordinates(const SpecimenCoordinates &value, const AnalysisFileGeometry &geometry)
{
    Json object = Json::object();
    // A point list becomes type "point" with every point kept. Any other value is taken to be a
    // flora shape.
    if (const auto *pointList = std::get_if<QList<QPointF>>(&value)) {
        add(object, "type", "point");
        add(object, "points", points(*pointList, geometry));
        return object;
    }
    // A flora shape stores its reference point as a one-element points list, then its shape type,
    // its path when it has one, and only the sizes that are set.
    const ShapeCoordinates &shape = std::get<ShapeCoordinates>(value);
    add(object, "type", "flora");
    Json reference = Json::array();
    reference.push_back(point(geometry.relativePoint({shape.x, shape.y})));
    add(object, "points", std::move(reference));
    add(object, "shapeType", text(shape.shapeType));
    if (shape.hasPath())
        add(object, "path", geometry.relativePath(shape.path));
    // Radius and width are both divided by the width; height is divided by the height.
    addSize(object, "radius", shape.radius, geometry.width());
    addSize(object, "width", shape.width, geometry.width());
    addSize(object, "height", shape.height, geometry.height());
    return object;
}

// Members are written in a fixed order; abundance and area are written only when set.
Json specimen(const Specimen &value, const AnalysisFileGeometry &geometry)
{
    Json object = Json::object();
    add(object, "id", text(value.id));
    add(object, "type", text(toString(value.type)));
    add(object, "coordinates", coordinates(value.coordinates, geometry));
    add(object, "speciesName", text(value.speciesName));
    add(object, "speciesId", text(value.speciesId));
    add(object, "group", text(value.group));
    add(object, "groupId", text(value.groupId));
    add(object, "groupColor", text(value.groupColor));
    add(object, "roiIndex", value.roiIndex);
    add(object, "createdAt", text(value.createdAt));
    if (value.abundance)
        add(object, "abundance", *value.abundance);
    if (value.area)
        add(object, "area", *value.area);
    return object;
}

Json selectionArea(const SelectionArea &area, const AnalysisFileGeometry &geometry)
{
    // Widths are held to 0..1 like positions: the rectangle never reaches past the image.
    const auto unit = [](double value) { return value > 0 ? (value < 1 ? value : 1.0) : 0.0; };
    Json object = Json::object();
    add(object, "x", geometry.relativeX(area.x));
    add(object, "y", geometry.relativeY(area.y));
    add(object, "width", unit(area.width / geometry.width()));
    add(object, "height", unit(area.height / geometry.height()));
    return object;
}

// An absent map gives an empty object rather than no member, so "categories" is always written.
Json categories(const std::optional<QMap<int, QString>> &cells)
{
    Json object = Json::object();
    if (!cells)
        return object;
    // The pair vector is reserved once, so it does not regrow for maps with many cells. Keys come
    // from CellCategories::keyText in the map's ascending key order.
    static_cast<Members &>(object.get_ref<Json::object_t &>()).reserve(size_t(cells->size()));
    for (auto it = cells->constBegin(); it != cells->constEnd(); ++it)
        add(object, CellCategories::keyText(it.key()).toLatin1().constData(), text(it.value()));
    return object;
}

// An absent list is written as an empty array.
Json categoryDefinitions(const std::optional<QList<Category>> &list)
{
    Json array = Json::array();
    if (!list)
        return array;
    for (const Category &category : *list) {
        Json object = Json::object();
        add(object, "id", text(category.id));
        add(object, "name", text(category.name));
        add(object, "color", text(category.color));
        array.push_back(std::move(object));
    }
    return array;
}

Json scaleCalibration(const ScaleCalibration &calibration, const AnalysisFileGeometry &geometry)
{
    Json object = Json::object();
    add(object, "isCalibrated", calibration.isCalibrated);
    add(object, "referenceLength", calibration.referenceLength);
    add(object, "scaleLinePoints", points(calibration.scaleLinePoints, geometry));
    return object;
}

// Unlike categories and their definitions, an absent or empty list leaves the member out entirely.
// Each record serialises itself through its own toJson.
template <typename Record>
void addRecords(Json &object, const char *key, const std::optional<QList<Record>> &records)
{
    if (!records || records->isEmpty())
        return;
    Json array = Json::array();
    for (const Record &record : *records)
        array.push_back(record.toJson());
    add(object, key, std::move(array));
}

// Room for the text, so that a large file is not copied again and again as it grows: outlines
// take about as many characters as in memory, everything else a few hundred per record.
qsizetype estimatedSize(const AnalysisData &data)
{
    // A fixed base covers the top-level members. For example, 1000 categories and 10 point
    // specimens of 5 points each give 4096 + 64000 + 10 × (640 + 400) = 78496 characters.
    qsizetype size = 4096;
    if (data.categories)
        size += data.categories->size() * 64;
    if (data.specimens) {
        for (const Specimen &specimen : *data.specimens) {
            size += 640;
            // For example, a path of 4000 characters adds 4000 + 1000 = 5000.
            if (const ShapeCoordinates *shape = specimen.shape())
                size += shape->path.size() + shape->path.size() / 4;
            else
                size += std::get<QList<QPointF>>(specimen.coordinates).size() * 80;
        }
    }
    return size;
}

bool positive(double value)
{
    // NaN, infinities, zero and negatives all fail.
    return std::isfinite(value) && value > 0;
}

// Sets tooLarge together with the error text, so a caller can tell this failure apart from missing
// input.
AnalysisWriteResult tooLarge(const QString &why)
{
    AnalysisWriteResult result;
    result.error = QStringLiteral("too large to be read back: ") + why;
    result.tooLarge = true;
    return result;
}

// The list that holds more entries than the reader takes, or empty.
QString listPastItsBound(const AnalysisData &data)
{
    // Only the first list over its bound is named, checked in the order below. Specimens and
    // categories are not counted here.
    const auto past = [](const auto &list, qsizetype bound) {
        return list && list->size() > bound;
    };
    if (past(data.categoryDefinitions, kMaxCategoryDefinitions))
        return QStringLiteral("categoryDefinitions");
    if (past(data.customSpeciesGroups, kMaxCatalogRecords))
        return QStringLiteral("customSpeciesGroups");
    if (past(data.customSpecies, kMaxCatalogRecords))
        return QStringLiteral("customSpecies");
    if (past(data.deletedSpeciesEntries, kMaxCatalogRecords))
        return QStringLiteral("deletedSpeciesEntries");
    return {};
}

} // namespace

QString analysisTimestamp()
{
    // Current UTC time as ISO 8601 text with milliseconds.
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

AnalysisWriteResult analysisFileText(const AnalysisData &data, const AnalysisFileImage &image,
                                     const std::function<QString()> &now)
{
    AnalysisWriteResult result;
    // A missing selection area, or a size that is not a positive finite number, returns only an
    // error, without the tooLarge flag.
    if (!data.selectionArea) {
        result.error = QStringLiteral("no selection area to save");
        return result;
    }
    if (!positive(image.naturalWidth) || !positive(image.naturalHeight) ||
        !positive(image.displayWidth) || !positive(image.displayHeight)) {
        result.error = QStringLiteral("the image size or the display size is unknown");
        return result;
    }
    // Lists that are too long are refused before the document is built, so no work goes into text
    // that would be thrown away.
    const QString overList = listPastItsBound(data);
    if (!overList.isEmpty())
        return tooLarge(QStringLiteral("more entries in %1 than a file may hold").arg(overList));
    // One geometry, fitted from the natural and display sizes, converts every position in the
    // file, so all parts share the same scale.
    const AnalysisFileGeometry geometry = AnalysisFileGeometry::fitted(
        image.naturalWidth, image.naturalHeight, image.displayWidth, image.displayHeight);

    Json file = Json::object();
    add(file, "fileType", kAnalysisFileType);
    add(file, "schemaVersion", kAnalysisSchemaVersion);
    // now is called once for each timestamp, so a clock that advances between the two calls gives
    // two different times.
    add(file, "createdAt", text(now()));
    add(file, "lastModifiedAt", text(now()));
    add(file, "imageFilename", text(image.fileName));
    add(file, "name", text(data.name));
    add(file, "station", text(data.station));
    add(file, "selectionArea", selectionArea(*data.selectionArea, geometry));
    // A missing grid is written from a default-constructed GridDimensions instead of being left
    // out.
    const GridDimensions grid = data.gridDimensions.value_or(GridDimensions{});
    Json gridObject = Json::object();
    add(gridObject, "rows", grid.rows);
    add(gridObject, "cols", grid.cols);
    add(file, "gridDimensions", std::move(gridObject));
    if (data.selectionMetadata) {
        Json metadata = Json::object();
        // The metadata object is written even when wasUserDefined is unset; in that case it is an
        // empty object.
        if (data.selectionMetadata->wasUserDefined)
            add(metadata, "wasUserDefined", *data.selectionMetadata->wasUserDefined);
        add(file, "selectionMetadata", std::move(metadata));
    }
    if (data.quadratFrame)
        add(file, "quadratFrame", quadratFrameJson(*data.quadratFrame, geometry));
    add(file, "categories", categories(data.categories));
    add(file, "categoryDefinitions", categoryDefinitions(data.categoryDefinitions));
    // A missing rotation is written as 0.
    add(file, "imageRotation", data.imageRotation.value_or(0.0));
    Json specimens = Json::array();
    if (data.specimens) {
        specimens.get_ref<Json::array_t &>().reserve(size_t(data.specimens->size()));
        for (const Specimen &value : *data.specimens)
            specimens.push_back(specimen(value, geometry));
    }
    // Raw entries kept from reading are parsed again with exceptions turned off and appended after
    // the known specimens. An entry that no longer parses is dropped without any message.
    for (const QByteArray &kept : data.unknownSpecimens) {
        Json entry = Json::parse(kept.constData(), kept.constData() + kept.size(), nullptr, false);
        if (!entry.is_discarded())
            specimens.push_back(std::move(entry));
    }
    add(file, "specimens", std::move(specimens));
    if (data.scaleCalibration)
        add(file, "scaleCalibration", scaleCalibration(*data.scaleCalibration, geometry));
    // Each of these catalog lists is written only when present and not empty.
    addRecords(file, "customSpeciesGroups", data.customSpeciesGroups);
    addRecords(file, "customSpecies", data.customSpecies);
    addRecords(file, "deletedSpeciesEntries", data.deletedSpeciesEntries);
    Json metadata = Json::object();
    // The image's sizes are written last, after all the relative values.
    add(metadata, "naturalWidth", image.naturalWidth);
    add(metadata, "naturalHeight", image.naturalHeight);
    add(metadata, "displayWidth", image.displayWidth);
    add(metadata, "displayHeight", image.displayHeight);
    add(file, "imageMetadata", std::move(metadata));

    // The reserve only saves reallocations; the text may still grow past it.
    result.text.reserve(estimatedSize(data));
    appendJsonText(result.text, file);
    // What the reader would refuse is not written: a file is only saved if it loads again.
    const JsonReadLimits limits = analysisFileJsonLimits();
    const size_t size = size_t(result.text.size());
    // Two limits apply: the byte size of the text, and the memory the parsed document would take,
    // checked against a budget computed from that size.
    if (size > limits.maxBytes)
        return tooLarge(QStringLiteral("the text would take %1 bytes").arg(size));
    if (jsonDocumentMemory(file) > limits.memoryBudget(size))
        return tooLarge(QStringLiteral("more values than %1 bytes of text may hold").arg(size));
    return result;
}

QString writeAnalysisFile(const AnalysisData &data, const QString &fileName,
                          const AnalysisFileImage &image,
                          const std::function<void(const QByteArray &, const QString &)> &save)
{
    // The timestamps come from the default value of now.
    const AnalysisWriteResult result = analysisFileText(data, image);
    if (!result.ok())
        return result.error;
    // save is called only when the text was built, and the empty return means it was handed over.
    // Whether save itself succeeded is not seen here.
    save(result.text, fileName);
    return {};
}

} // namespace duvuved
