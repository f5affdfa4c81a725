/*
 * Reads the scaleCalibration and specimens members, converting positions with the conversion the
 * reader chose. readSpecimens walks the list. For each entry, readSpecimen checks its texts and
 * numbers, keeps an entry of unknown type aside as JSON text, and reads its coordinates as points
 * or a flora shape. An entry with bad fields is only dropped and flagged, while unreadable
 * coordinates throw a ReadFailure that ends the read. Flora areas come from the calibration
 * already in the record, so readScaleCalibration runs first.
 */
#include "AnalysisFileSpecimens.h"

#include "AnalysisFileConversion.h"
#include "AnalysisFileJson.h"
#include "AnalysisFileLimits.h"
#include "AnalysisFileLog.h"
#include "AnalysisFileRecord.h"
#include "AnalysisFileWriter.h"
#include "base/Messages.h"
#include "specimens/geometry/ShapeArea.h"

#include <cmath>
#include <string>
#include <unordered_map>

namespace duvuved {

namespace {

using analysisjson::failure;
using analysisjson::Json;
using jsonread::member;

constexpr const char *kScaleCalibration = "scaleCalibration";
constexpr const char *kSpecimens = "specimens";

// The index is shown counted from one, so entry 0 is reported as 1.
analysisjson::ReadFailure coordinatesFailure(size_t index)
{
    return failure(DUVUVED_MESSAGE_ID("analysis.read.specimenCoordinates"),
                   {{QStringLiteral("index"), qulonglong(index + 1)}});
}

// The shape form: the reference point, the shape type and the sizes that are present and not
// zero. None when the stored form has no shape type: such a specimen is left out.
std::optional<ShapeCoordinates> readShape(const Json &stored,
                                          const AnalysisFileConversion &conversion, size_t index)
{
    // At least one point is required. Only the first is used, as the reference position.
    const Json *points = member(stored, "points");
    const auto reference = points ? conversion.points(*points, kMaxOutlineVertices) : std::nullopt;
    if (!reference || reference->isEmpty())
        throw coordinatesFailure(index);
    const Json *shapeType = member(stored, "shapeType");
    const std::optional<QString> shapeTypeText = jsonread::text(shapeType);
    // A shapeType that is not text ends the read, while an absent or empty one only drops this
    // specimen.
    if (shapeType && !shapeTypeText)
        throw coordinatesFailure(index);
    if (!shapeTypeText || shapeTypeText->isEmpty()) {
        qCWarning(lcAnalysisFile) << "Missing shapeType for flora specimen" << index + 1;
        return std::nullopt;
    }
    ShapeCoordinates shape;
    shape.shapeType = *shapeTypeText;
    shape.x = reference->front().x();
    shape.y = reference->front().y();
    if (const Json *path = member(stored, "path")) {
        const std::optional<QString> pathText = jsonread::text(path);
        if (!pathText)
            throw coordinatesFailure(index);
        // Any path that conversion.path refuses is reported as over the vertex cap.
        const std::optional<QString> converted = conversion.path(*pathText, kMaxOutlineVertices);
        if (!converted)
            throw failure(DUVUVED_MESSAGE_ID("analysis.read.pathTooLarge"),
                          {{QStringLiteral("index"), qulonglong(index + 1)},
                           {QStringLiteral("max"), qlonglong(kMaxOutlineVertices)}});
        shape.path = *converted;
    }
    // Radius and width scale along the image's width, and height along its height. A size of 0
    // counts as absent, while an unreadable size ends the read.
    const auto readSize = [&](const char *key, bool horizontal) -> std::optional<double> {
        const Json *value = member(stored, key);
        if (!value)
            return std::nullopt;
        const std::optional<double> size = conversion.size(*value, horizontal);
        if (!size)
            throw coordinatesFailure(index);
        return *size != 0 ? size : std::nullopt;
    };
    shape.radius = readSize("radius", true);
    shape.width = readSize("width", true);
    shape.height = readSize("height", false);
    return shape;
}

// The coordinates of one specimen; none when the specimen is left out.
std::optional<SpecimenCoordinates>
readCoordinates(const Json &entry, const AnalysisFileConversion &conversion, size_t index)
{
    const Json *stored = member(entry, "coordinates");
    // Coordinates must be an object of type "point" or "flora"; anything else, a missing type
    // included, ends the read.
    if (!stored || !stored->is_object())
        throw coordinatesFailure(index);
    const std::optional<QString> form = jsonread::text(member(*stored, "type"));
    if (form == u"point") {
        const Json *points = member(*stored, "points");
        const auto list = points ? conversion.points(*points, kMaxOutlineVertices) : std::nullopt;
        if (!list)
            throw coordinatesFailure(index);
        return SpecimenCoordinates(*list);
    }
    if (form == u"flora") {
        if (std::optional<ShapeCoordinates> shape = readShape(*stored, conversion, index))
            return SpecimenCoordinates(std::move(*shape));
        return std::nullopt;
    }
    throw coordinatesFailure(index);
}

// A text member of a specimen: absent reads as empty, another type spoils the entry.
bool readText(const Json &entry, const char *key, QString &out)
{
    const Json *value = member(entry, key);
    if (!value)
        return true;
    const std::optional<QString> read = jsonread::text(value);
    if (!read)
        return false;
    out = *read;
    return true;
}

// The texts that many specimens repeat (their species' and group's names, identifiers and
// colour), made once and shared by every specimen that has them: a file of many specimens of a
// few species then holds each name once, not once per specimen.
class SharedTexts
{
public:
    // As readText.
    bool read(const Json &entry, const char *key, QString &out)
    {
        const Json *value = member(entry, key);
        if (!value)
            return true;
        if (!value->is_string())
            return false;
        // Lookup is by UTF-8 bytes. A hit assigns the cached QString, whose implicitly shared
        // characters are then held once.
        const std::string &text = value->get_ref<const std::string &>();
        if (const auto found = m_texts.find(text); found != m_texts.end()) {
            out = found->second;
            return true;
        }
        out = QString::fromStdString(text);
        // After 16384 distinct texts nothing more is cached, which bounds the map; texts cached
        // earlier still match.
        if (m_texts.size() < kMostShared)
            m_texts.emplace(text, out);
        return true;
    }

private:
    // Past this many different texts, further ones are made for each specimen.
    static constexpr size_t kMostShared = 1 << 14;
    std::unordered_map<std::string, QString> m_texts;
};

// One specimen entry; none when it is left out. Sets `invalid` when the entry is unusable.
std::optional<Specimen> readSpecimen(const Json &entry, size_t index,
                                     const AnalysisFileConversion &conversion,
                                     const std::optional<ScaleCalibration> &calibration,
                                     SharedTexts &shared, bool &invalid, QList<QByteArray> &unknown)
{
    // A non-object is flagged and dropped before any field is read.
    if (!entry.is_object()) {
        invalid = true;
        return std::nullopt;
    }
    Specimen specimen;
    QString type;
    // Each read runs before the `&& usable` test, so every field is still read after one fails. An
    // empty type also spoils the entry.
    bool usable = readText(entry, "type", type) && !type.isEmpty();
    usable = readText(entry, "id", specimen.id) && usable;
    usable = shared.read(entry, "speciesName", specimen.speciesName) && usable;
    usable = shared.read(entry, "speciesId", specimen.speciesId) && usable;
    usable = shared.read(entry, "group", specimen.group) && usable;
    usable = shared.read(entry, "groupId", specimen.groupId) && usable;
    usable = shared.read(entry, "groupColor", specimen.groupColor) && usable;
    // An absent createdAt gets analysisTimestamp() instead of staying empty.
    if (member(entry, "createdAt"))
        usable = readText(entry, "createdAt", specimen.createdAt) && usable;
    else
        specimen.createdAt = analysisTimestamp();
    // Whole numbers from 0 to a billion fit in an int. A failed read stores 0, but the entry is
    // dropped anyway.
    if (const Json *roiIndex = member(entry, "roiIndex")) {
        const auto number = jsonread::wholeNumber(roiIndex, 0, kMaxSpecimenNumber);
        usable = number.has_value() && usable;
        specimen.roiIndex = int(number.value_or(0));
    }
    if (const Json *abundance = member(entry, "abundance")) {
        const auto number = jsonread::wholeNumber(abundance, 0, kMaxSpecimenNumber);
        usable = number.has_value() && usable;
        specimen.abundance = int(number.value_or(0));
    }
    if (const Json *area = member(entry, "area")) {
        specimen.area = jsonread::number(area);
        usable = specimen.area.has_value() && usable;
    }
    // Fields are checked before the type is resolved, so an unknown type with a bad field is
    // dropped, not kept aside.
    if (!usable) {
        invalid = true;
        return std::nullopt;
    }
    const std::optional<SpecimenType> specimenType = specimenTypeFromString(type);
    if (!specimenType) {
        // Kept as it came, to be written back on the next save.
        qCInfo(lcAnalysisFile) << "Specimen of unknown type kept aside:" << type;
        // The entry is kept as compact JSON text, with bytes that are not valid UTF-8 replaced,
        // and it does not set the invalid flag.
        unknown.append(QByteArray::fromStdString(
            entry.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)));
        return std::nullopt;
    }
    specimen.type = *specimenType;

    // This throws on unreadable coordinates and gives none only for a flora entry with no shape
    // type.
    std::optional<SpecimenCoordinates> coordinates = readCoordinates(entry, conversion, index);
    if (!coordinates)
        return std::nullopt;
    specimen.coordinates = std::move(*coordinates);

    // This needs a set calibration with a line of positive length. On an error the stored area
    // stays and a warning is logged.
    if (specimen.type == SpecimenType::Flora && calibration && calibration->isCalibrated &&
        calibration->pixelLength > 0) {
        if (const ShapeCoordinates *shape = specimen.shape()) {
            const AreaResult area = calculateShapeArea(*shape, *calibration);
            if (area.error)
                qCWarning(lcAnalysisFile)
                    << "Error calculating area for loaded specimen:" << specimen.id
                    << area.error->messageId;
            else
                specimen.area = area.area;
        }
    }
    return specimen;
}

} // namespace

void readScaleCalibration(const Json &file, const AnalysisFileConversion &conversion,
                          AnalysisFileRecord &record)
{
    const Json *stored = member(file, kScaleCalibration);
    if (!stored)
        return;
    ScaleCalibration calibration;
    const Json *isCalibrated = member(*stored, "isCalibrated");
    const Json *referenceLength = member(*stored, "referenceLength");
    // A non-object, a non-boolean flag or a non-number length leaves the calibration unset and
    // noted; none of these throws.
    if (!stored->is_object() || (isCalibrated && !jsonread::boolean(isCalibrated)) ||
        (referenceLength && !jsonread::number(referenceLength))) {
        record.invalidMembers.append(QString::fromLatin1(kScaleCalibration));
        return;
    }
    calibration.isCalibrated = jsonread::boolean(isCalibrated).value_or(false);
    // An absent reference length keeps ScaleCalibration's default.
    calibration.referenceLength =
        jsonread::number(referenceLength).value_or(calibration.referenceLength);
    const Json *line = member(*stored, "scaleLinePoints");
    // A relative file must have a line even when uncalibrated, or the read fails. A stored-space
    // file may omit it, which gives a pixel length of 0.
    if (line || conversion.isRelative()) {
        // The line is its first two points; a longer list is read for those two.
        std::optional<QList<QPointF>> points;
        // The first two points are taken before conversion, so the cap of 2 applies to them alone.
        if (line && line->is_array() && line->size() > 2)
            points = conversion.points(Json::array({(*line)[0], (*line)[1]}), 2);
        else if (line)
            points = conversion.points(*line, 2);
        if (!points)
            throw failure(DUVUVED_MESSAGE_ID("analysis.read.scaleLine"));
        calibration.scaleLinePoints = *points;
    }
    const QList<QPointF> &points = calibration.scaleLinePoints;
    // Measured in canvas space after conversion: (10, 10) and (40, 50) give 50.
    calibration.pixelLength = points.size() >= 2 ? std::hypot(points[1].x() - points[0].x(),
                                                              points[1].y() - points[0].y())
                                                 : 0.0;
    record.data.scaleCalibration = calibration;
}

void readSpecimens(Json &file, const AnalysisFileConversion &conversion, AnalysisFileRecord &record)
{
    if (!analysisjson::listMember(file, kSpecimens, kMaxSpecimens, record.invalidMembers))
        return;
    // listMember returns a const pointer, so the member is found again in order to write to it.
    Json &stored = *file.find(kSpecimens);
    QList<Specimen> specimens;
    specimens.reserve(qsizetype(stored.size()));
    SharedTexts shared;
    for (size_t i = 0; i < stored.size(); ++i) {
        // The flag is only ever set, never cleared, so one bad entry flags the file. Unknown types
        // collect in list order.
        if (std::optional<Specimen> specimen =
                readSpecimen(stored[i], i, conversion, record.data.scaleCalibration, shared,
                             record.specimenStructureInvalid, record.data.unknownSpecimens))
            specimens.append(std::move(*specimen));
        // Nulling frees the entry's memory but keeps the list's length, so later indices stay
        // right.
        stored[i] = nullptr;
    }
    record.data.specimens = std::move(specimens);
}

} // namespace duvuved
