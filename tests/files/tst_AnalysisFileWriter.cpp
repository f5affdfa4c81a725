/*
 * Tests the analysis file writer from end to end, checking the text it builds and the results it
 * returns. A small analysis is written and compared byte for byte with a golden file. Positions
 * and sizes are checked as fractions of the image fitted into the drawing surface. Other cases
 * check the order of members, which optional members are left out, and each way building fails.
 * The size and value limits are checked against what the reader accepts, and the finished text is
 * checked as it is handed to a saver callback.
 */
#include "TestRegistry.h"
#include "tst_AnalysisFileFixtures.h"

#include "files/AnalysisFileGeometry.h"
#include "files/AnalysisFileLimits.h"
#include "files/AnalysisFileReader.h"

#include <QRegularExpression>
#include <QTest>

#include <string>
#include <vector>

using namespace duvuved;
using Json = nlohmann::ordered_json;

namespace {

// Collects an object's keys in stored order. Json is nlohmann::ordered_json, which keeps insertion
// order, so after parsing the order is the one the text was written in, and the tests can check
// member order.
std::vector<std::string> keysOf(const Json &object)
{
    std::vector<std::string> keys;
    for (const auto &item : object.items())
        keys.push_back(item.key());
    return keys;
}

// Joins keys with commas so a whole key order compares in one QCOMPARE and a mismatch prints
// readably.
QString joined(const std::vector<std::string> &keys)
{
    QStringList list;
    for (const std::string &key : keys)
        list.append(QString::fromStdString(key));
    return list.join(u',');
}

} // namespace

class AnalysisFileWriterTest : public QObject
{
    Q_OBJECT
private slots:
    // The whole text of a small analysis, byte for byte: member order, indentation, numbers,
    // non-ASCII text as it is, no line feed at the end.
    void smallAnalysisMatchesGoldenFile()
    {
        const QByteArray expected = dataFile(QStringLiteral("small-analysis.json"));
        // An empty expected text means the data file was not found; failing here is clearer than a
        // mismatch on the first line.
        QVERIFY(!expected.isEmpty());
        const QByteArray written = writeText(smallAnalysis(), smallImage());
        // Compares line by line so a failure names the first differing line instead of dumping
        // both whole texts; the line counts are compared only after every shared line matched.
        if (written != expected) {
            const QList<QByteArray> got = written.split('\n');
            const QList<QByteArray> want = expected.split('\n');
            for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
                QCOMPARE(got[i], want[i]);
            QCOMPARE(got.size(), want.size());
        }
        QVERIFY(!written.endsWith('\n'));
    }

    // A rectangle (100, 50, 200, 150) on an 800 × 600 surface showing a 4000 × 3000 image.
    void selectionIsWrittenRelativeToTheImage()
    {
        AnalysisData data;
        data.selectionArea = SelectionArea{100, 50, 200, 150};
        // A 4000 × 3000 image on 800 × 600 fits at scale 0.2 and fills the surface, so each value
        // is just divided by the surface: x 100/800 = 0.125, y 50/600 = 0.0833…, width 200/800 =
        // 0.25, height 150/600 = 0.25.
        const QByteArray text = writeText(data, {QStringLiteral("a.jpg"), 4000, 3000, 800, 600});
        QVERIFY(text.contains("\"selectionArea\": {\n    \"x\": 0.125,\n"
                              "    \"y\": 0.08333333333333333,\n    \"width\": 0.25,\n"
                              "    \"height\": 0.25\n  }"));
    }

    // With the surface wider than the image, the image sits centred and positions count
    // from its left edge; positions off the image are held to its border.
    void positionsCountFromTheFittedImageAndAreHeldToIt()
    {
        AnalysisData data;
        // With the image 600 wide from x = 300, x = (-50 - 300)/600 is below 0 and is held to 0; y
        // = 700/600 and width = 2000/600 are above 1 and are held to 1.
        data.selectionArea = SelectionArea{-50, 700, 2000, 10};
        Specimen mark;
        mark.coordinates = QList<QPointF>{{150, 0}, {1100, 300}};
        data.specimens = QList<Specimen>{mark};
        // A 1000 × 1000 image on a 1200 × 600 surface: 600 × 600 wide, 300 from the left.
        const Json file = parsed(writeText(data, {QStringLiteral("a.jpg"), 1000, 1000, 1200, 600}));
        // The selection width is held to 1 here, unlike the shape sizes in
        // shapeSizesAreDividedOnly, which are only divided.
        QCOMPARE(file["selectionArea"]["x"].get<double>(), 0.0);
        QCOMPARE(file["selectionArea"]["y"].get<double>(), 1.0);
        QCOMPARE(file["selectionArea"]["width"].get<double>(), 1.0);
        const Json &points = file["specimens"][0]["coordinates"]["points"];
        // Point (150, 0) gives (150 - 300)/600 = -0.25, held to 0; point (1100, 300) gives x =
        // 800/600, held to 1, and y = 300/600 = 0.5.
        QCOMPARE(points[0]["x"].get<double>(), 0.0);
        QCOMPARE(points[1]["x"].get<double>(), 1.0);
        QCOMPARE(points[1]["y"].get<double>(), 0.5);
    }

    // Written paths join commands with no space before L and one space before Z. A vertex with an
    // unreadable number is dropped together with its command, text before the first command is
    // dropped, and a very small value such as 0.00003/100 is written as 3e-7.
    void pathText_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // On a 100 × 100 fitted area.
        QTest::newRow("plain") << "M 10 20 L 30 40 Z"
                               << "M 0.1 0.2L 0.3 0.4 Z";
        QTest::newRow("compact form reads alike") << "M 10 20L 30 40 Z"
                                                  << "M 0.1 0.2L 0.3 0.4 Z";
        QTest::newRow("off the image") << "M -5 250 L 100 50 Z"
                                       << "M 0 1L 1 0.5 Z";
        QTest::newRow("unreadable vertex dropped") << "M 10 x L 30 40 Z"
                                                   << "L 0.3 0.4 Z";
        QTest::newRow("leading text dropped") << "junk M 10 20 Z"
                                              << "M 0.1 0.2 Z";
        QTest::newRow("leading Z trimmed") << "Z M 10 20"
                                           << "ZM 0.1 0.2";
        QTest::newRow("tiny value in exponent form") << "M 0.00003 5 Z"
                                                     << "M 3e-7 0.05 Z";
        QTest::newRow("nothing readable") << "hello"
                                          << "";
    }
    void pathText()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        // All four sizes are 100, so the fit neither scales nor shifts, whatever the argument
        // order, and each coordinate is only divided by 100.
        const auto geometry = AnalysisFileGeometry::fitted(100, 100, 100, 100);
        QCOMPARE(QString::fromStdString(geometry.relativePath(path)), expected);
    }

    void membersAreWrittenInTheirOrder()
    {
        const Json file = parsed(writeText(smallAnalysis(), smallImage()));
        QCOMPARE(joined(keysOf(file)),
                 QStringLiteral("fileType,schemaVersion,createdAt,lastModifiedAt,imageFilename,"
                                "name,station,selectionArea,gridDimensions,selectionMetadata,"
                                "categories,categoryDefinitions,imageRotation,specimens,"
                                "scaleCalibration,customSpeciesGroups,customSpecies,"
                                "deletedSpeciesEntries,imageMetadata"));
        // The smallAnalysis fixture's first specimen is the fauna mark of
        // optionalMembersAreLeftOut, so its keys include abundance and not area.
        QCOMPARE(joined(keysOf(file["specimens"][0])),
                 QStringLiteral("id,type,coordinates,speciesName,speciesId,group,groupId,"
                                "groupColor,roiIndex,createdAt,abundance"));
        QCOMPARE(joined(keysOf(file["scaleCalibration"])),
                 QStringLiteral("isCalibrated,referenceLength,scaleLinePoints"));
    }

    void optionalMembersAreLeftOut_data()
    {
        // Index into the fixture's specimens. A fauna mark carries abundance while each shape
        // carries area and the coordinate members of its own shape type.
        QTest::addColumn<int>("specimen");
        QTest::addColumn<QString>("specimenKeys");
        QTest::addColumn<QString>("coordinateKeys");
        QTest::newRow("fauna mark") << 0
                                    << "id,type,coordinates,speciesName,speciesId,group,"
                                       "groupId,groupColor,roiIndex,createdAt,abundance"
                                    << "type,points";
        QTest::newRow("circle") << 1
                                << "id,type,coordinates,speciesName,speciesId,group,"
                                   "groupId,groupColor,roiIndex,createdAt,area"
                                << "type,points,shapeType,radius";
        QTest::newRow("rectangle") << 2
                                   << "id,type,coordinates,speciesName,speciesId,group,"
                                      "groupId,groupColor,roiIndex,createdAt,area"
                                   << "type,points,shapeType,width,height";
        QTest::newRow("freehand") << 3
                                  << "id,type,coordinates,speciesName,speciesId,group,"
                                     "groupId,groupColor,roiIndex,createdAt,area"
                                  << "type,points,shapeType,path";
    }
    void optionalMembersAreLeftOut()
    {
        QFETCH(int, specimen);
        QFETCH(QString, specimenKeys);
        QFETCH(QString, coordinateKeys);
        const Json file = parsed(writeText(smallAnalysis(), smallImage()));
        QCOMPARE(joined(keysOf(file["specimens"][specimen])), specimenKeys);
        QCOMPARE(joined(keysOf(file["specimens"][specimen]["coordinates"])), coordinateKeys);
    }

    // Without a calibration, metadata and catalog additions, those members are not written
    // at all, not even as null or as empty lists.
    void absentAndEmptyMembersAreNotWritten()
    {
        AnalysisData data = smallAnalysis();
        // Leaving scaleCalibration, selectionMetadata and deletedSpeciesEntries unset and giving
        // the two custom catalog lists as empty lists must both leave those members out of the
        // file.
        data.scaleCalibration.reset();
        data.selectionMetadata.reset();
        data.customSpeciesGroups = QList<SpeciesGroup>{};
        data.customSpecies = QList<Species>{};
        data.deletedSpeciesEntries.reset();
        const Json file = parsed(writeText(data, smallImage()));
        QCOMPARE(joined(keysOf(file)),
                 QStringLiteral("fileType,schemaVersion,createdAt,lastModifiedAt,imageFilename,"
                                "name,station,selectionArea,gridDimensions,categories,"
                                "categoryDefinitions,imageRotation,specimens,imageMetadata"));
    }

    // A zero-size shape dimension stays out; sizes are divided without being held to 0..1.
    void shapeSizesAreDividedOnly()
    {
        AnalysisData data;
        // A default selection area is set because building fails without one, as buildingFails
        // shows.
        data.selectionArea = SelectionArea{};
        Specimen shape;
        shape.type = SpecimenType::Flora;
        ShapeCoordinates rectangle;
        rectangle.shapeType = QStringLiteral("rectangle");
        rectangle.width = 1600;
        rectangle.height = 0;
        shape.coordinates = rectangle;
        data.specimens = QList<Specimen>{shape};
        // A 100 × 100 image on 800 × 800 fills the surface at scale 8, so width 1600 becomes
        // 1600/800 = 2.0 and is not held to 1.
        const Json file = parsed(writeText(data, {QStringLiteral("a.jpg"), 100, 100, 800, 800}));
        const Json &coordinates = file["specimens"][0]["coordinates"];
        QCOMPARE(coordinates["width"].get<double>(), 2.0);
        // A zero height is left out rather than written as 0.
        QVERIFY(!coordinates.contains("height"));
    }

    void buildingFails_data()
    {
        // Each row removes exactly one input that building needs: the selection area, a positive
        // image width, a positive surface width, or a numeric image width (NaN).
        QTest::addColumn<bool>("withSelection");
        QTest::addColumn<double>("naturalWidth");
        QTest::addColumn<double>("displayWidth");
        QTest::newRow("no selection area") << false << 4000.0 << 800.0;
        QTest::newRow("no image size") << true << 0.0 << 800.0;
        QTest::newRow("no drawing surface") << true << 4000.0 << 0.0;
        QTest::newRow("image size not a number") << true << qQNaN() << 800.0;
    }
    void buildingFails()
    {
        QFETCH(bool, withSelection);
        QFETCH(double, naturalWidth);
        QFETCH(double, displayWidth);
        AnalysisData data;
        if (withSelection)
            data.selectionArea = SelectionArea{1, 2, 3, 4};
        const AnalysisWriteResult result = analysisFileText(
            data, {QStringLiteral("a.jpg"), naturalWidth, 3000, displayWidth, 600});
        QVERIFY(!result.ok());
        QVERIFY(result.text.isEmpty());
        // The saver lambda records whether it was called; a failed build must report an error and
        // never reach it.
        bool saved = false;
        const QString error =
            writeAnalysisFile(data, QStringLiteral("a.json"),
                              {QStringLiteral("a.jpg"), naturalWidth, 3000, displayWidth, 600},
                              [&saved](const QByteArray &, const QString &) { saved = true; });
        QVERIFY(!error.isEmpty());
        QVERIFY(!saved);
    }

    // The writer holds its text to the reader's bounds: a file of exactly the largest size the
    // reader takes is written and reads back; one byte more is refused as too large, with no
    // text to save. (The padding is the analysis's name: one long string costs the least time
    // to write and to read.)
    void textAtTheReadersBound()
    {
        // The name is padded with ASCII 'x', which is written one byte per character without
        // escaping, so each extra character adds exactly one byte.
        const auto padded = [](qsizetype padding) {
            AnalysisData data = smallAnalysis();
            data.name = QString(padding, QLatin1Char('x'));
            return data;
        };
        // fixedClock makes the timestamps, and so the text length, the same on every call. The
        // padding left to reach the bound is therefore kAnalysisFileMaxBytes minus the length with
        // an empty name.
        const qsizetype fill = qsizetype(kAnalysisFileMaxBytes) -
                               analysisFileText(padded(0), smallImage(), fixedClock()).text.size();
        {
            const AnalysisWriteResult past =
                analysisFileText(padded(fill + 1), smallImage(), fixedClock());
            QVERIFY(!past.ok());
            // tooLarge tells this refusal apart from the geometry failures of buildingFails, which
            // are also not ok.
            QVERIFY(past.tooLarge);
            QVERIFY(past.text.isEmpty());
        }
        AnalysisWriteResult atBound = analysisFileText(padded(fill), smallImage(), fixedClock());
        QVERIFY(atBound.ok());
        QCOMPARE(size_t(atBound.text.size()), kAnalysisFileMaxBytes);
        // The text is moved into the reader; the reader accepting it shows that the writer's bound
        // matches the reader's.
        QVERIFY(readAnalysisFile(std::move(atBound.text), 800, 600).ok());
    }

    // More values than the reader takes for the text's size, or more entries in a list than a
    // file may hold, are refused the same way.
    void valuesPastTheReadersBound_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("category definitions") << "categoryDefinitions";
        QTest::newRow("custom species") << "customSpecies";
        QTest::newRow("unknown specimens of many values") << "unknownSpecimens";
    }
    void valuesPastTheReadersBound()
    {
        QFETCH(QString, list);
        AnalysisData data = smallAnalysis();
        if (list == u"categoryDefinitions") {
            QList<Category> categories;
            // Going up to and including kMaxCategoryDefinitions builds one definition more than
            // the limit allows.
            for (int i = 0; i <= kMaxCategoryDefinitions; ++i)
                categories.append({QString::number(i), QStringLiteral("C"), QStringLiteral("red")});
            data.categoryDefinitions = categories;
        } else if (list == u"customSpecies") {
            // kMaxCatalogRecords + 1 copies of one custom species: one record past the limit.
            data.customSpecies = QList<Species>(kMaxCatalogRecords + 1,
                                                Species::makeCustom(QStringLiteral("S"), "g"));
        } else {
            // Two million empty strings: more values than even their written lines may hold.
            data.unknownSpecimens = {"{\"type\":\"coral\",\"l\":[" +
                                     QByteArray("\"\",").repeated(2'000'000) + "\"\"]}"};
        }
        const AnalysisWriteResult result = analysisFileText(data, smallImage(), fixedClock());
        // Only tooLarge and an empty text are checked; each list row must be refused for its
        // count, not for its bytes.
        QVERIFY(result.tooLarge);
        QVERIFY(result.text.isEmpty());
    }

    void writingHandsTheTextToTheSaver()
    {
        QByteArray savedText;
        QString savedName;
        const QString error =
            writeAnalysisFile(smallAnalysis(), QStringLiteral("quadrat_07_Output.json"),
                              smallImage(), [&](const QByteArray &text, const QString &name) {
                                  savedText = text;
                                  savedName = name;
                              });
        QVERIFY(error.isEmpty());
        // The file name given is handed to the saver as it is.
        QCOMPARE(savedName, QStringLiteral("quadrat_07_Output.json"));
        const Json file = parsed(savedText);
        // The fileType is checked on the parsed text, so the check holds whatever the formatting.
        QVERIFY(file["fileType"] == "vodeza-deridezi-data");
        // Times are taken at writing, ISO 8601 UTC with milliseconds.
        QVERIFY(QRegularExpression(
                    QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"))
                    .match(QString::fromStdString(file["createdAt"].get<std::string>()))
                    .hasMatch());
    }
};

DUVUVED_TEST(AnalysisFileWriterTest)
#include "tst_AnalysisFileWriter.moc"
