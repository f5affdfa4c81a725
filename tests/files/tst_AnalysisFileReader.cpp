/*
 * Checks how readAnalysisFile turns stored analysis text into an AnalysisFileRecord for a given
 * drawing surface. When a file has a numeric schema version and the image's natural size, its
 * positions are fractions of the image, and the reader multiplies them by the surface width and
 * height. Files without image metadata are taken as canvas space and left as stored. Most cases
 * start from the baseFile fixture, change one JSON member, read it through the local read helper,
 * and inspect the record, its converted flag or its error id.
 */
#include "TestRegistry.h"
#include "tst_AnalysisFileFixtures.h"

#include "base/io/JsonText.h"
#include "files/AnalysisFileValidator.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace duvuved;
using Json = nlohmann::ordered_json;

namespace {

// Serialises the JSON with jsonText and reads it on the given surface. With the default 800 × 600
// surface, a stored relative x of 0.125 comes back as 100.
AnalysisReadResult read(const Json &file, double width = 800, double height = 600)
{
    // The text is kept in a named local so the QByteArrayView points at storage that lives for the
    // whole read.
    const std::string text = jsonText(file);
    return readAnalysisFile(QByteArrayView(text.data(), qsizetype(text.size())), width, height);
}

} // namespace

// Each slot builds or loads one file and asserts on what readAnalysisFile returns. The data-driven
// slots take their rows from the matching _data slot of the same name.
class AnalysisFileReaderTest : public QObject
{
    Q_OBJECT
private slots:
    // Written on an 800 × 600 surface, read back on 1000 × 750: the positions are scaled
    // exactly, not rounded to whole units.
    void selectionComesBackOnAnotherSurface()
    {
        AnalysisData data;
        data.selectionArea = SelectionArea{100, 50, 200, 150};
        // writeText is given the image name, its natural size of 4000 × 3000, and the 800 × 600
        // surface the positions belong to.
        const QByteArray text = writeText(data, {QStringLiteral("a.jpg"), 4000, 3000, 800, 600});
        const AnalysisReadResult result = readAnalysisFile(text, 1000, 750);
        QVERIFY(result.ok());
        // converted is expected to be set only when stored positions were scaled to the surface.
        QVERIFY(result.record->converted);
        // Relative values are 100/800 = 0.125, 50/600, 200/800 and 150/600. On 1000 × 750 they
        // become 125, 62.5, 250 and 187.5, and the half units show that nothing was rounded.
        QCOMPARE(*result.record->data.selectionArea, (SelectionArea{125, 62.5, 250, 187.5}));
    }

    // The small analysis read back on the surface it was written on: every position where it
    // was, outlines in whole pixels, the calibration's pixel length and the areas measured
    // again, catalog records as they came.
    void smallAnalysisReadsBack()
    {
        // Read on 800 × 600, the surface the fixture belongs to, so positions compare equal to
        // smallAnalysis() with no tolerance.
        const AnalysisReadResult result =
            readAnalysisFile(dataFile(QStringLiteral("small-analysis.json")), 800, 600);
        QVERIFY(result.ok());
        const AnalysisFileRecord &record = *result.record;
        const AnalysisData expected = smallAnalysis();
        const AnalysisData &data = record.data;
        // Header members come back exactly as stored in the file.
        QCOMPARE(record.fileType, QStringLiteral("vodeza-deridezi-data"));
        QCOMPARE(record.schemaVersion, QStringLiteral("3.0.0"));
        QCOMPARE(record.imageFilename, QStringLiteral("quadrat_07.jpg"));
        QCOMPARE(record.createdAt, QStringLiteral("2025-06-28T09:20:00.000Z"));
        QCOMPARE(data.name, expected.name);
        QCOMPARE(data.station, expected.station);
        QCOMPARE(data.selectionArea, expected.selectionArea);
        QCOMPARE(data.gridDimensions, expected.gridDimensions);
        QCOMPARE(data.selectionMetadata, expected.selectionMetadata);
        QCOMPARE(data.categories, expected.categories);
        QCOMPARE(data.categoryDefinitions, expected.categoryDefinitions);
        QCOMPARE(data.imageRotation, expected.imageRotation);
        QCOMPARE(data.customSpeciesGroups, expected.customSpeciesGroups);
        QCOMPARE(data.customSpecies, expected.customSpecies);
        QCOMPARE(data.deletedSpeciesEntries, expected.deletedSpeciesEntries);

        const ScaleCalibration &calibration = *data.scaleCalibration;
        QCOMPARE(calibration.scaleLinePoints, expected.scaleCalibration->scaleLinePoints);
        // 300 px is the length of the fixture's scale line on this surface. The areas below are
        // derived from it.
        QCOMPARE(calibration.pixelLength, 300.0);
        QCOMPARE(calibration.unit, QStringLiteral("cm"));
        QVERIFY(calibration.isCalibrated);
        QCOMPARE(calibration.referenceLength, 31.62);

        QCOMPARE(data.specimens->size(), 4);
        const Specimen &fauna = data.specimens->at(0);
        QCOMPARE(fauna.coordinates, expected.specimens->at(0).coordinates);
        // A fauna mark carries an abundance and no area.
        QCOMPARE(fauna.abundance, std::optional<int>(1));
        QCOMPARE(fauna.area, std::optional<double>());
        QCOMPARE(fauna.createdAt, expected.specimens->at(0).createdAt);

        // Square centimetres per square pixel: 31.62 cm over 300 px, squared, about 0.0111. Each
        // expected area is a pixel area times this factor.
        const double cm2PerPixel = std::pow(31.62 / 300, 2);
        const Specimen &circle = data.specimens->at(1);
        QCOMPARE(*circle.shape(), *expected.specimens->at(1).shape());
        // A circle of radius 40 px covers π·1600 ≈ 5026.5 px², which is about 55.8 cm².
        QVERIFY(qAbs(*circle.area - M_PI * 40 * 40 * cm2PerPixel) < 1e-9);
        const Specimen &rectangle = data.specimens->at(2);
        QCOMPARE(*rectangle.shape(), *expected.specimens->at(2).shape());
        // The rectangle is 100 × 50 px, so 5000 px² before the factor.
        QVERIFY(qAbs(*rectangle.area - 100 * 50 * cm2PerPixel) < 1e-9);
        const ShapeCoordinates &outline = *data.specimens->at(3).shape();
        // The path is written without a space before each L, so comparing the text pins down that
        // exact form.
        QCOMPARE(outline.path, QStringLiteral("M 10 20L 30 40L 50 10 Z"));
        QCOMPARE(outline.x, 30.0);
        // 30 and 70/3 are the means of the vertex x values (10, 30, 50) and y values (20, 40, 10).
        // y is compared fuzzily because 70/3 has no exact double.
        QVERIFY(qFuzzyCompare(outline.y, 70.0 / 3));
        // The shoelace sum over (10,20), (30,40), (50,10) is −1000, so the triangle covers 500
        // px².
        QVERIFY(qAbs(*data.specimens->at(3).area - 500 * cm2PerPixel) < 1e-9);
        QCOMPARE(data.specimens->at(3).roiIndex, 3);
    }

    // Records of the catalog keep their members, known or not, in the order they came, through
    // reading and writing again.
    void catalogRecordsKeepTheirMemberOrder()
    {
        const AnalysisReadResult result =
            readAnalysisFile(dataFile(QStringLiteral("small-analysis.json")), 800, 600);
        QVERIFY(result.ok());
        AnalysisData data = result.record->data;
        // The read data is written again for the fixture image, and the three catalog members are
        // compared as serialised text. Any change of member order or number form fails the
        // comparison.
        const Json again = parsed(writeText(data, smallImage()));
        const Json original = parsed(dataFile(QStringLiteral("small-analysis.json")));
        for (const char *key : {"customSpeciesGroups", "customSpecies", "deletedSpeciesEntries"})
            QCOMPARE(QString::fromStdString(jsonText(again[key])),
                     QString::fromStdString(jsonText(original[key])));
    }

    // Outline vertices are converted exactly, not rounded to whole units.
    void outlinesAreConvertedExactly()
    {
        Json file = baseFile();
        // The path holds relative vertices. The last one, (2, −1), lies outside the image.
        file["specimens"] = Json::array({floraSpecimen(Json::parse(
            R"({"type": "flora", "points": [{"x": 0.5, "y": 0.5}], "shapeType": "polygon",
                "path": "M 0.0625 0.5 L 0.0003 0.25 L 2 -1 Z"})"))});
        // On 1000 × 750 the vertices become (62.5, 375) and (0.3, 187.5). The last is held to the
        // border at 1 and 0, giving (1000, 0).
        const AnalysisReadResult result = read(file, 1000, 750);
        QVERIFY(result.ok());
        // Off-image vertices come back on the border.
        QCOMPARE(result.record->data.specimens->at(0).shape()->path,
                 QStringLiteral("M 62.5 375L 0.3 187.5L 1000 0 Z"));
        // x follows the stored point, 0.5 × 1000. The vertices' mean x would be about 354.
        QCOMPARE(result.record->data.specimens->at(0).shape()->x, 500.0);
    }

    // A scale line of more than two points is its first two; the rest of the file reads as usual.
    void longerScaleLineIsItsFirstTwoPoints()
    {
        Json file = baseFile();
        file["scaleCalibration"] = Json::parse(R"({"isCalibrated": true, "referenceLength": 20,
            "scaleLinePoints": [{"x": 0.1, "y": 0.5}, {"x": 0.6, "y": 0.5}, {"x": 0.9, "y": 0.9}]})");
        const AnalysisReadResult result = read(file, 1000, 750);
        QVERIFY2(result.ok(), qPrintable(result.diagnostic));
        const ScaleCalibration &calibration = *result.record->data.scaleCalibration;
        // 0.1 and 0.6 of 1000 give x = 100 and x = 600, and 0.5 of 750 gives y = 375. The third
        // point is not used, and the length is 600 − 100 = 500.
        QCOMPARE(calibration.scaleLinePoints, (QList<QPointF>{{100, 375}, {600, 375}}));
        QCOMPARE(calibration.pixelLength, 500.0);
    }

    // Without the image's size the positions stand as they were stored, as canvas space.
    void fileWithoutImageMetadataIsTakenAsCanvasSpace()
    {
        Json file = baseFile();
        file.erase("imageMetadata");
        // Fractional canvas values, so any scaling or rounding would show in the comparisons
        // below.
        file["selectionArea"] = {{"x", 100.5}, {"y", 50}, {"width", 200.25}, {"height", 150}};
        file["specimens"] = Json::array(
            {faunaSpecimen(400.25, 10),
             floraSpecimen(Json::parse(R"({"type": "flora", "points": [{"x": 20, "y": 30}],
                 "shapeType": "freehand", "path": "M 10.5 20 L 30 40 Z"})"))});
        const AnalysisReadResult result = read(file);
        QVERIFY(result.ok());
        const AnalysisData &data = result.record->data;
        QVERIFY(!result.record->converted);
        QCOMPARE(*data.selectionArea, (SelectionArea{100.5, 50, 200.25, 150}));
        QCOMPARE(data.specimens->at(0).coordinates,
                 SpecimenCoordinates(QList<QPointF>{{400.25, 10}}));
        QCOMPARE(data.specimens->at(1).shape()->path, QStringLiteral("M 10.5 20 L 30 40 Z"));
        // The unconverted record also passes validation, so a canvas-space file is usable as it
        // stands.
        QVERIFY(validateAnalysisData(*result.record).isValid);
    }

    // Rows pair a schema version with the image's natural width and whether conversion is
    // expected. "4.1" shows a newer version still converts. A missing or non-numeric version, or a
    // zero width, leaves positions as stored.
    void conversionNeedsVersionAndImageSize_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<double>("naturalWidth");
        QTest::addColumn<bool>("converted");
        QTest::newRow("current") << "3.0.0" << 4000.0 << true;
        QTest::newRow("newer") << "4.1" << 4000.0 << true;
        QTest::newRow("natural width 0") << "3.0.0" << 0.0 << false;
        QTest::newRow("no version") << "" << 4000.0 << false;
        QTest::newRow("version not a number") << "three" << 4000.0 << false;
    }
    void conversionNeedsVersionAndImageSize()
    {
        QFETCH(QString, version);
        QFETCH(double, naturalWidth);
        QFETCH(bool, converted);
        Json file = baseFile();
        // An empty row value means the schemaVersion member is removed entirely.
        if (version.isEmpty())
            file.erase("schemaVersion");
        else
            file["schemaVersion"] = version.toStdString();
        file["imageMetadata"]["naturalWidth"] = naturalWidth;
        const AnalysisReadResult result = read(file);
        QVERIFY(result.ok());
        QCOMPARE(result.record->converted, converted);
        // baseFile stores the selection at x = 0.125. Converted on the 800-wide default surface it
        // reads 100; otherwise it stays 0.125.
        QCOMPARE(result.record->data.selectionArea->x, converted ? 100.0 : 0.125);
    }

    // A flora shape stored without its type is left out; the rest of the file loads.
    void shapeWithoutTypeIsDropped()
    {
        Json file = baseFile();
        // Three specimens: a fauna mark, a flora entry with no shapeType, and a circle at relative
        // (0.25, 0.5) with radius 0.1.
        file["specimens"] = Json::array(
            {faunaSpecimen(0.5, 0.5),
             floraSpecimen(Json::parse(
                 R"({"type": "flora", "points": [{"x": 0.5, "y": 0.5}], "radius": 0.1})")),
             floraSpecimen(Json::parse(R"({"type": "flora", "points": [{"x": 0.25, "y": 0.5}],
                 "shapeType": "circle", "radius": 0.1})"))});
        const AnalysisReadResult result = read(file);
        QVERIFY(result.ok());
        const QList<Specimen> &specimens = *result.record->data.specimens;
        QCOMPARE(specimens.size(), 2);
        QVERIFY(specimens[0].type == SpecimenType::Fauna);
        // 0.25 × 800 = 200, and the radius 0.1 × 800 = 80, so the radius is scaled by the surface
        // width.
        QCOMPARE(specimens[1].shape()->x, 200.0);
        QCOMPARE(specimens[1].shape()->radius, std::optional<double>(80));
        // Dropping the untyped shape does not flag the specimen list as malformed, so validation
        // will not report it.
        QVERIFY(!result.record->specimenStructureInvalid);
    }

    // Missing identifiers of the catalog read as empty, the number as 0, the time as now.
    void specimenMembersHaveDefaults()
    {
        Json specimen = faunaSpecimen(0.5, 0.5);
        // Each of these members is removed to show the reader supplies a value instead of refusing
        // the file.
        for (const char *key : {"speciesId", "groupId", "groupColor", "roiIndex", "createdAt"})
            specimen.erase(key);
        Json file = baseFile();
        file["specimens"] = Json::array({specimen});
        const AnalysisReadResult result = read(file);
        QVERIFY(result.ok());
        const Specimen &read = result.record->data.specimens->at(0);
        QCOMPARE(read.speciesId, QString());
        QCOMPARE(read.groupId, QString());
        QCOMPARE(read.groupColor, QString());
        QCOMPARE(read.roiIndex, 0);
        // createdAt must be an ISO 8601 UTC time with exactly three millisecond digits.
        QVERIFY(QRegularExpression(
                    QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"))
                    .match(read.createdAt)
                    .hasMatch());
    }

    // Areas are measured again only under a calibration in force; a shape that cannot be
    // measured keeps its stored area.
    void storedAreaStaysWhenItCannotBeMeasured_data()
    {
        QTest::addColumn<bool>("calibrated");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<double>("area");
        // The scale line below runs from relative (0,0) to (0.5,0), which is 400 px on 800 × 600.
        // Each square pixel is therefore (31.62/400)² cm².
        const double cm2PerPixel = std::pow(31.62 / 400, 2);
        // A radius of 0.125 is 100 px, so the expected area is π·10 000 px² in square centimetres.
        // The other rows expect the stored 7.5 to remain.
        QTest::newRow("calibrated circle") << true << R"("shapeType": "circle", "radius": 0.125)"
                                           << M_PI * 100 * 100 * cm2PerPixel;
        QTest::newRow("not calibrated")
            << false << R"("shapeType": "circle", "radius": 0.125)" << 7.5;
        QTest::newRow("circle without radius") << true << R"("shapeType": "circle")" << 7.5;
        QTest::newRow("unknown shape type") << true << R"("shapeType": "star")" << 7.5;
    }
    void storedAreaStaysWhenItCannotBeMeasured()
    {
        QFETCH(bool, calibrated);
        QFETCH(QString, shape);
        QFETCH(double, area);
        Json file = baseFile();
        file["scaleCalibration"] = {{"isCalibrated", calibrated},
                                    {"referenceLength", 31.62},
                                    {"scaleLinePoints", Json::parse(R"([{"x": 0, "y": 0},
                                        {"x": 0.5, "y": 0}])")}};
        // The row's shape text is spliced into the JSON object text before parsing.
        file["specimens"] = Json::array({floraSpecimen(Json::parse(
            (QStringLiteral("{\"type\": \"flora\", \"points\": [{\"x\": 0.5, \"y\": 0.5}], ") +
             shape + u'}')
                .toStdString()))});
        const AnalysisReadResult result = read(file);
        QVERIFY(result.ok());
        // The pixel length is derived from the line even when isCalibrated is false.
        QCOMPARE(result.record->data.scaleCalibration->pixelLength, 400.0);
        QVERIFY(qAbs(*result.record->data.specimens->at(0).area - area) < 1e-9);
    }

    void readingFailsWithoutWhatConversionNeeds_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("error");
        // Each row removes one thing conversion needs: the selection area, one specimen's
        // coordinates, or the scale line of a calibration in force.
        QTest::newRow("no selection area") << "selection"
                                           << "analysis.read.missingSelectionArea";
        QTest::newRow("specimen without coordinates") << "coordinates"
                                                      << "analysis.read.specimenCoordinates";
        QTest::newRow("calibration without its line") << "line"
                                                      << "analysis.read.scaleLine";
    }
    void readingFailsWithoutWhatConversionNeeds()
    {
        QFETCH(QString, change);
        QFETCH(QString, error);
        Json file = baseFile();
        if (change == u"selection")
            file.erase("selectionArea");
        if (change == u"coordinates") {
            Json specimen = faunaSpecimen(0.5, 0.5);
            specimen.erase("coordinates");
            file["specimens"] = Json::array({faunaSpecimen(0.5, 0.5), specimen});
        }
        if (change == u"line")
            file["scaleCalibration"] = {{"isCalibrated", true}, {"referenceLength", 10}};
        const AnalysisReadResult result = read(file);
        QVERIFY(!result.ok());
        QCOMPARE(result.error->id, error);
        // The second specimen lacks coordinates, and the error reports index 2, so the index
        // counts from one.
        if (change == u"coordinates")
            QCOMPARE(result.error->values.value(QStringLiteral("index")).toInt(), 2);

        // The same gaps in a file taken as canvas space are left to validation.
        file.erase("imageMetadata");
        // Only the selection and scale-line gaps are read again in canvas space. The coordinates
        // row is not retried.
        if (change != u"coordinates")
            QVERIFY(read(file).ok());
    }

    // A format this program no longer reads is not looked into: validation refuses it.
    void olderFormatIsNotReadFurther()
    {
        Json file = baseFile();
        // 2.1.0 is a version the validator refuses as unsupported.
        file["schemaVersion"] = "2.1.0";
        file["specimens"] = Json::array({Json::parse(R"({"id": 1, "coordinates": [[1, 2]]})")});
        const AnalysisReadResult result = read(file);
        QVERIFY(result.ok());
        QCOMPARE(result.record->imageFilename, QStringLiteral("photo.jpg"));
        // Only header members such as the image filename are filled. Specimens and selection stay
        // unset, so the old specimen entry's form is never looked at.
        QVERIFY(!result.record->data.specimens);
        QVERIFY(!result.record->data.selectionArea);
    }
};

DUVUVED_TEST(AnalysisFileReaderTest)
#include "tst_AnalysisFileReader.moc"
