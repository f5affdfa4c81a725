/*
 * Builds the shared inputs of the analysis file tests. smallAnalysis and smallImage are an
 * in-memory analysis and its photo. Together with fixedClock, which makes written times
 * repeatable, they feed writeText, which returns the text that analysisFileText writes. The
 * remaining helpers turn text back into JSON, write and read files, and provide baseFile with
 * valid fauna and flora specimens for tests to change one member at a time.
 */
#pragma once

// Shared data of the analysis file tests: a small analysis and a minimal file to vary.

#include "base/io/JsonTextReader.h"
#include "files/AnalysisData.h"
#include "files/AnalysisFileImage.h"
#include "files/AnalysisFileReader.h"
#include "files/AnalysisFileWriter.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <memory>

namespace duvuved {

// A small analysis on an 800 × 600 surface showing a 4000 × 3000 photo (fitted without
// offsets): categorised cells, a fauna mark, a circle, a rectangle and a freehand outline,
// a calibration along a 300-pixel line, and one record of each catalog list, the group with
// its members in an order of its own and a member this program does not know.
inline AnalysisData smallAnalysis()
{
    AnalysisData data;
    data.name = QStringLiteral("quadrat_07_Output");
    data.station = QStringLiteral("Glénan-07");
    // In surface pixels; baseFile's relative selection gives the same rectangle on 800 × 600.
    data.selectionArea = SelectionArea{100, 50, 200, 150};
    // Twelve cells, so the category keys 10, 1 and 2 all lie in range.
    data.gridDimensions = GridDimensions{3, 4};
    data.selectionMetadata = AnalysisData::SelectionMetadata{true};
    // QMap orders its keys, so the out-of-order listing here does not change iteration order.
    data.categories =
        QMap<int, QString>{{10, QStringLiteral("affb99d9-656d-4095-8292-e499c3e5303d")},
                           {1, QStringLiteral("110b59d0-3d2f-4b18-b0af-31c67785627f")},
                           {2, QStringLiteral("affb99d9-656d-4095-8292-e499c3e5303d")}};
    data.categoryDefinitions =
        QList<Category>{{QStringLiteral("110b59d0-3d2f-4b18-b0af-31c67785627f"),
                         QStringLiteral("Alive Maërl"), QStringLiteral("rgba(139, 0, 21, 0.4)")},
                        {QStringLiteral("affb99d9-656d-4095-8292-e499c3e5303d"),
                         QStringLiteral("Sediment"), QStringLiteral("rgba(93, 56, 0, 0.5)")}};
    data.imageRotation = -12.5;

    Specimen fauna;
    fauna.id = QStringLiteral("5f0c6a57-3f1e-4c3a-9d59-0d1e2f3a4b5c");
    fauna.type = SpecimenType::Fauna;
    fauna.speciesName = QStringLiteral("Asterias rubens");
    fauna.speciesId = QStringLiteral("sp-asterias");
    fauna.group = QStringLiteral("Echinoderms");
    fauna.groupId = QStringLiteral("grp-echino");
    fauna.groupColor = QStringLiteral("#ff5722");
    fauna.coordinates = QList<QPointF>{{400, 300}};
    fauna.roiIndex = 1;
    fauna.createdAt = QStringLiteral("2025-06-28T09:10:00.000Z");
    fauna.abundance = 1;

    Specimen circle;
    circle.id = QStringLiteral("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    circle.type = SpecimenType::Flora;
    circle.speciesName = QStringLiteral("Ulva lactuca");
    circle.speciesId = QStringLiteral("sp-ulva");
    circle.group = QStringLiteral("Green algae");
    circle.groupId = QStringLiteral("grp-green");
    circle.groupColor = QStringLiteral("#4caf50");
    ShapeCoordinates circleShape;
    circleShape.shapeType = QStringLiteral("circle");
    circleShape.x = 200;
    circleShape.y = 150;
    circleShape.radius = 40;
    circle.coordinates = circleShape;
    circle.roiIndex = 1;
    circle.createdAt = QStringLiteral("2025-06-28T09:11:00.000Z");
    circle.area = 55.8;

    // The rectangle copies the circle, so it keeps its species, group and createdAt and only
    // replaces id, shape, roiIndex and area.
    Specimen rectangle = circle;
    rectangle.id = QStringLiteral("1b2c3d4e-5f6a-4b7c-9d8e-0f1a2b3c4d5e");
    ShapeCoordinates rectangleShape;
    rectangleShape.shapeType = QStringLiteral("rectangle");
    rectangleShape.x = 600;
    rectangleShape.y = 450;
    rectangleShape.width = 100;
    rectangleShape.height = 50;
    rectangle.coordinates = rectangleShape;
    rectangle.roiIndex = 2;
    rectangle.area = 55.5;

    Specimen freehand = circle;
    freehand.id = QStringLiteral("2c3d4e5f-6a7b-4c8d-8e9f-1a2b3c4d5e6f");
    ShapeCoordinates freehandShape;
    freehandShape.shapeType = QStringLiteral("freehand");
    freehandShape.x = 30;
    // The reference point is the mean of the path's vertices: (10+30+50)/3 = 30 and (20+40+10)/3 =
    // 70/3.
    freehandShape.y = 70.0 / 3;
    freehandShape.path = QStringLiteral("M 10 20 L 30 40 L 50 10 Z");
    freehand.coordinates = freehandShape;
    freehand.roiIndex = 3;
    freehand.area = 0.5;
    data.specimens = QList<Specimen>{fauna, circle, rectangle, freehand};

    ScaleCalibration calibration;
    calibration.isCalibrated = true;
    calibration.referenceLength = 31.62;
    // Equals the distance between the two scale points below: 400 − 100 = 300 on the same y.
    calibration.pixelLength = 300;
    calibration.scaleLinePoints = {{100, 500}, {400, 500}};
    data.scaleCalibration = calibration;

    data.customSpeciesGroups =
        QList<SpeciesGroup>{*SpeciesGroup::fromJson(nlohmann::ordered_json::parse(
            // No raw string here: the meta-object compiler misreads "#" inside one.
            "{\"name\": \"Sponges\", \"id\": \"grp-sponges\", \"type\": \"fauna\", "
            "\"color\": \"#795548\", \"note\": \"kept as it came\", \"sortOrder\": 999, "
            "\"description\": \"\"}"))};
    data.customSpecies = QList<Species>{*Species::fromJson(nlohmann::ordered_json::parse(
        R"({"name": "Cliona celata", "groupId": "grp-sponges", "id": "sp-cliona"})"))};
    data.deletedSpeciesEntries = QList<DeletedEntry>{
        DeletedEntry::make(QStringLiteral("sp-old"), QStringLiteral("species"),
                           QStringLiteral("Old name"), QStringLiteral("2025-06-28T09:15:00.000Z"))};
    return data;
}

inline AnalysisFileImage smallImage()
{
    return {QStringLiteral("quadrat_07.jpg"), 4000, 3000, 800, 600};
}

// Two distinct times, as a file written at a fixed moment holds them.
inline std::function<QString()> fixedClock()
{
    // The counter lives on the heap and is shared by copies of the lambda, so copies of the
    // function share one sequence. The first call returns the earlier time and every later call
    // the later one.
    auto calls = std::make_shared<int>(0);
    return [calls] {
        return (*calls)++ == 0 ? QStringLiteral("2025-06-28T09:20:00.000Z")
                               : QStringLiteral("2025-06-28T09:20:00.001Z");
    };
}

inline QByteArray writeText(const AnalysisData &data, const AnalysisFileImage &image)
{
    // Only the text is kept; anything else the write result carries is discarded.
    const AnalysisWriteResult result = analysisFileText(data, image, fixedClock());
    return result.text;
}

inline nlohmann::ordered_json parsed(const QByteArray &text)
{
    // The parsed value is returned without looking at any read error, so callers should pass text
    // known to be valid.
    return readJsonText(std::string_view(text.constData(), size_t(text.size()))).value;
}

// Writes `bytes` as the whole of the file at `path`.
inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only if the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray dataFile(const QString &name)
{
    // DUVUVED_TEST_DATA must expand to a string literal for this concatenation to compile. A
    // missing file yields an empty array rather than an error.
    QFile file(QStringLiteral(DUVUVED_TEST_DATA "/analysis/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A minimal version-3 file of a 4000 × 3000 photo, to be changed member by member.
inline nlohmann::ordered_json baseFile()
{
    // 0.125 × 800 = 100, 0.0833… × 600 = 50, 0.25 × 800 = 200 and 0.25 × 600 = 150, which is
    // smallAnalysis's selection in relative form.
    return nlohmann::ordered_json::parse(R"({
        "fileType": "vodeza-deridezi-data",
        "schemaVersion": "3.0.0",
        "imageFilename": "photo.jpg",
        "name": "photo_Output",
        "station": "S1",
        "selectionArea": {"x": 0.125, "y": 0.08333333333333333, "width": 0.25, "height": 0.25},
        "gridDimensions": {"rows": 15, "cols": 15},
        "categories": {},
        "categoryDefinitions": [],
        "imageRotation": 0,
        "specimens": [],
        "imageMetadata": {"naturalWidth": 4000, "naturalHeight": 3000,
                          "displayWidth": 800, "displayHeight": 600}
    })");
}

inline nlohmann::ordered_json faunaSpecimen(double x, double y)
{
    nlohmann::ordered_json specimen =
        nlohmann::ordered_json::parse(R"({"id": "f1", "type": "fauna", "speciesName": "Asterias",
        "speciesId": "sp1", "group": "Echinoderms", "groupId": "g1", "groupColor": "",
        "roiIndex": 4, "createdAt": "2025-01-01T00:00:00.000Z", "abundance": 1})");
    specimen["groupColor"] = "#ff0000"; // kept out of the raw string, which moc misreads
    // A single point at (x, y), in whatever space the surrounding file uses.
    specimen["coordinates"] = {{"type", "point"},
                               {"points", nlohmann::ordered_json::array({{{"x", x}, {"y", y}}})}};
    return specimen;
}

inline nlohmann::ordered_json floraSpecimen(const nlohmann::ordered_json &coordinates)
{
    // Derived from the fauna entry: the type and id change, abundance gives way to area, and the
    // given coordinates replace the point.
    nlohmann::ordered_json specimen = faunaSpecimen(0, 0);
    specimen["type"] = "flora";
    specimen["id"] = "p1";
    specimen.erase("abundance");
    specimen["area"] = 7.5;
    specimen["coordinates"] = coordinates;
    return specimen;
}

} // namespace duvuved
