/*
 * Runs bytes that no valid analysis file would hold through readAnalysisFile and then
 * validateAnalysisData, and checks that each case ends in one expected message id. The helpers in
 * the anonymous namespace start from the fixtures' baseFile or from a valid fauna specimen, change
 * one member, and serialise the result with jsonText. The data-driven test accepts two outcomes
 * for a row: a read error carrying the id, or a record whose validation errors include it. The
 * remaining slots cover behaviour a hostile file could lean on: clamping of extreme relative
 * positions, duplicate keys, a byte order mark, error positions, and read time for objects with
 * many members.
 */
#include "TestRegistry.h"

#include "FileTestIds.h"
#include "tst_AnalysisFileFixtures.h"

#include "base/io/JsonText.h"
#include "files/AnalysisFileLimits.h"
#include "files/AnalysisFileValidator.h"

#include <QTest>

#include <string>

using namespace duvuved;
using namespace duvuved::test;
using Json = nlohmann::ordered_json;

namespace {

// Builds the array from the string's data and explicit size, so every byte jsonText wrote is kept.
QByteArray bytes(const Json &file)
{
    const std::string text = jsonText(file);
    return QByteArray(text.data(), qsizetype(text.size()));
}

// The base file with one member replaced (or removed, for a discarded value).
QByteArray withMember(const char *key, const Json &value)
{
    // Each call starts from a fresh base file, so rows never see one another's changes.
    Json file = baseFile();
    // A discarded Json value (kAbsent) means "remove the member", because no real JSON value can
    // request that.
    if (value.is_discarded())
        file.erase(key);
    else
        file[key] = value;
    return bytes(file);
}

QByteArray withSpecimen(const Json &specimen)
{
    // A valid fauna specimen comes first, so the list is never empty and the entry under test is
    // always the second one.
    return withMember("specimens", Json::array({faunaSpecimen(0.5, 0.5), specimen}));
}

QByteArray withCoordinates(const char *coordinates)
{
    // The coordinates text must be valid JSON, or Json::parse throws while the rows are being
    // built.
    return withSpecimen(floraSpecimen(Json::parse(coordinates)));
}

Json specimenWith(const char *key, const Json &value)
{
    // Same removal convention as withMember, applied to one member of a valid fauna specimen.
    Json specimen = faunaSpecimen(0.5, 0.5);
    if (value.is_discarded())
        specimen.erase(key);
    else
        specimen[key] = value;
    return specimen;
}

Json selection(const char *text)
{
    // Used for any JSON literal the rows need, not only selection areas.
    return Json::parse(text);
}

QByteArray repeated(const QByteArray &head, const QByteArray &unit, qsizetype count,
                    const QByteArray &tail)
{
    QByteArray text = head;
    // Reserving first lets the million-unit rows append without repeated reallocation.
    text.reserve(head.size() + unit.size() * count + tail.size());
    for (qsizetype i = 0; i < count; ++i)
        text.append(unit);
    text.append(tail);
    return text;
}

// The marker that withMember and specimenWith treat as "erase this key".
const Json kAbsent = Json(Json::value_t::discarded);

} // namespace

// Files come from anywhere: whatever the bytes, reading and validation end in a message
// (an error of reading, or an invalid record), never in a crash, a hang or a record that
// would be applied.
class AnalysisFileBadInputTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs the raw file bytes with the id of the message the file must end in.
    void badInputEndsInItsMessage_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");

        // Not an analysis's JSON at all.
        QTest::newRow("not JSON") << QByteArray("hello") << "analysis.read.notJson";
        QTest::newRow("empty") << QByteArray() << "analysis.read.notJson";
        // 120 bytes stops partway through the base file, so the object is never closed.
        QTest::newRow("cut short") << bytes(baseFile()).left(120) << "analysis.read.notJson";
        // A complete, valid object followed by a stray brace: trailing text fails the whole file.
        QTest::newRow("trailing text") << bytes(baseFile()) + "}"
                                       << "analysis.read.notJson";
        // Replaces the station's value with the bytes 0xff 0xfe, which are not valid UTF-8.
        QTest::newRow("not UTF-8")
            << withMember("station", "S1").replace("S1", "S\xff\xfe") << "analysis.read.notJson";
        // Eight UTF-16 units make 16 bytes, leaving out the terminator; each ASCII character is
        // followed by a zero byte.
        QTest::newRow("UTF-16") << QByteArray::fromRawData(
                                       reinterpret_cast<const char *>(u"{\"a\": 1}"), 16)
                                << "analysis.read.notJson";
        // 100,000 opening brackets with nothing closed must be refused for depth, not exhaust the
        // stack.
        QTest::newRow("deep nesting") << QByteArray(100'000, '[') << "analysis.read.tooDeep";
        QTest::newRow("deep nesting in a member")
            << repeated("{\"station\": ", "[", 65, "") << "analysis.read.tooDeep";
        // 1e400 cannot be held in a double, so it is spliced into the text. The replace depends on
        // jsonText writing a space after the colon.
        QTest::newRow("number beyond a double")
            << withMember("imageRotation", 0)
                   .replace("\"imageRotation\": 0", "\"imageRotation\": 1e400")
            << "analysis.read.numberTooLarge";
        // A top-level value that is not an object, including null, fails the file-type check.
        QTest::newRow("array") << QByteArray("[]") << "analysis.validation.invalidFileType";
        QTest::newRow("string") << QByteArray("\"vodeza-deridezi-data\"")
                                << "analysis.validation.invalidFileType";
        QTest::newRow("null") << QByteArray("null") << "analysis.validation.invalidFileType";

        // Members of the wrong type.
        QTest::newRow("fileType number")
            << withMember("fileType", 3) << "analysis.validation.invalidFileType";
        QTest::newRow("schemaVersion number")
            << withMember("schemaVersion", 3) << "analysis.validation.invalidMember";
        QTest::newRow("station number")
            << withMember("station", 12) << "analysis.validation.invalidMember";
        QTest::newRow("name object")
            << withMember("name", Json::object()) << "analysis.validation.invalidMember";
        QTest::newRow("imageFilename array")
            << withMember("imageFilename", Json::array()) << "analysis.validation.invalidMember";
        QTest::newRow("selectionArea string")
            << withMember("selectionArea", "0 0 1 1") << "analysis.validation.invalidMember";
        QTest::newRow("selectionArea null")
            << withMember("selectionArea", nullptr) << "analysis.read.missingSelectionArea";
        QTest::newRow("selection x string")
            << withMember("selectionArea",
                          selection(R"({"x": "0", "y": 0, "width": 1, "height": 1})"))
            << "analysis.validation.invalidMember";
        QTest::newRow("selection without height")
            << withMember("selectionArea", selection(R"({"x": 0, "y": 0, "width": 1})"))
            << "analysis.validation.invalidMember";
        QTest::newRow("categories array")
            << withMember("categories", Json::array({"a"})) << "analysis.validation.invalidMember";
        // Cell numbers start at 1. Zero and 40001 fall outside; manyMembersAreReadInOnePass reads
        // cells 1 to 40,000.
        QTest::newRow("cell 0") << withMember("categories", selection(R"({"0": "c"})"))
                                << "analysis.validation.invalidMember";
        QTest::newRow("cell beyond any grid")
            << withMember("categories", selection(R"({"40001": "c"})"))
            << "analysis.validation.invalidMember";
        QTest::newRow("cell not a number")
            << withMember("categories", selection(R"({"first": "c"})"))
            << "analysis.validation.invalidMember";
        QTest::newRow("cell id a number") << withMember("categories", selection(R"({"1": 5})"))
                                          << "analysis.validation.invalidMember";
        QTest::newRow("categoryDefinitions object")
            << withMember("categoryDefinitions", Json::object())
            << "analysis.validation.invalidMember";
        QTest::newRow("category without id")
            << withMember("categoryDefinitions", selection(R"([{"name": "x", "color": "red"}])"))
            << "analysis.validation.invalidMember";
        QTest::newRow("imageRotation string")
            << withMember("imageRotation", "90") << "analysis.validation.invalidMember";
        QTest::newRow("imageRotation huge")
            << withMember("imageRotation", 1e300) << "analysis.validation.invalidMember";
        QTest::newRow("specimens object")
            << withMember("specimens", Json::object()) << "analysis.validation.invalidMember";
        QTest::newRow("scaleCalibration string")
            << withMember("scaleCalibration", "yes") << "analysis.validation.invalidMember";
        QTest::newRow("isCalibrated string")
            << withMember("scaleCalibration",
                          selection(R"({"isCalibrated": "true", "referenceLength": 1,
                                        "scaleLinePoints": []})"))
            << "analysis.validation.invalidMember";
        QTest::newRow("referenceLength string")
            << withMember("scaleCalibration",
                          selection(R"({"isCalibrated": true, "referenceLength": "31.62",
                                        "scaleLinePoints": []})"))
            << "analysis.validation.invalidMember";
        QTest::newRow("scale line object")
            << withMember("scaleCalibration",
                          selection(R"({"isCalibrated": true, "scaleLinePoints": {}})"))
            << "analysis.read.scaleLine";
        QTest::newRow("imageMetadata string")
            << withMember("imageMetadata", "4000x3000") << "analysis.validation.invalidMember";
        QTest::newRow("natural width string")
            << withMember("imageMetadata",
                          selection(R"({"naturalWidth": "4000", "naturalHeight": 3000})"))
            << "analysis.validation.invalidMember";
        QTest::newRow("natural width negative")
            << withMember("imageMetadata",
                          selection(R"({"naturalWidth": -4000, "naturalHeight": 3000})"))
            << "analysis.validation.invalidMember";
        QTest::newRow("natural width huge")
            << withMember("imageMetadata",
                          selection(R"({"naturalWidth": 1e300, "naturalHeight": 3000})"))
            << "analysis.validation.invalidMember";
        QTest::newRow("custom groups object") << withMember("customSpeciesGroups", Json::object())
                                              << "analysis.validation.invalidMember";
        QTest::newRow("custom species entry a number")
            << withMember("customSpecies", Json::array({1})) << "analysis.validation.invalidMember";
        QTest::newRow("deleted entries string")
            << withMember("deletedSpeciesEntries", "all") << "analysis.validation.invalidMember";

        // Grids held to their bounds.
        for (const char *rows : {"0", "-3", "1e9", "2.5", "\"15\"", "null", "true"})
            QTest::addRow("grid rows %s", rows)
                << withMember("gridDimensions",
                              Json::parse(std::string("{\"rows\": ") + rows + ", \"cols\": 15}"))
                << "analysis.validation.gridOutOfRange";
        QTest::newRow("grid without cols")
            << withMember("gridDimensions", selection(R"({"rows": 15})"))
            << "analysis.validation.gridOutOfRange";
        QTest::newRow("grid string")
            << withMember("gridDimensions", "15x15") << "analysis.validation.gridOutOfRange";

        // Specimen entries.
        QTest::newRow("specimen a number")
            << withSpecimen(7) << "analysis.validation.invalidSpecimens";
        QTest::newRow("specimen without type") << withSpecimen(specimenWith("type", kAbsent))
                                               << "analysis.validation.invalidSpecimens";
        QTest::newRow("specimen id a number")
            << withSpecimen(specimenWith("id", 12)) << "analysis.validation.invalidSpecimens";
        QTest::newRow("specimen without group") << withSpecimen(specimenWith("group", kAbsent))
                                                << "analysis.validation.invalidSpecimens";
        // A string, a negative number, a number far too large and a fraction; dump() supplies each
        // row's name.
        for (const Json &roiIndex : {Json("3"), Json(-1), Json(1e12), Json(2.5)})
            QTest::addRow("roiIndex %s", roiIndex.dump().c_str())
                << withSpecimen(specimenWith("roiIndex", roiIndex))
                << "analysis.validation.invalidSpecimens";
        QTest::newRow("abundance string") << withSpecimen(specimenWith("abundance", "1"))
                                          << "analysis.validation.invalidSpecimens";
        QTest::newRow("area string")
            << withSpecimen(specimenWith("area", "1.5")) << "analysis.validation.invalidSpecimens";
        QTest::newRow("createdAt number")
            << withSpecimen(specimenWith("createdAt", 0)) << "analysis.validation.invalidSpecimens";

        // Coordinates and outlines.
        QTest::newRow("coordinates string") << withSpecimen(specimenWith("coordinates", "0,0"))
                                            << "analysis.read.specimenCoordinates";
        QTest::newRow("coordinates null") << withSpecimen(specimenWith("coordinates", nullptr))
                                          << "analysis.read.specimenCoordinates";
        QTest::newRow("unknown coordinate form")
            << withCoordinates(R"({"type": "polygon", "points": []})")
            << "analysis.read.specimenCoordinates";
        QTest::newRow("points object") << withCoordinates(R"({"type": "point", "points": {}})")
                                       << "analysis.read.specimenCoordinates";
        QTest::newRow("point x string")
            << withCoordinates(R"({"type": "point", "points": [{"x": "1", "y": 0}]})")
            << "analysis.read.specimenCoordinates";
        QTest::newRow("point without y")
            << withCoordinates(R"({"type": "point", "points": [{"x": 0.5}]})")
            << "analysis.read.specimenCoordinates";
        QTest::newRow("shape without reference point")
            << withCoordinates(R"({"type": "flora", "points": [], "shapeType": "circle"})")
            << "analysis.read.specimenCoordinates";
        QTest::newRow("shapeType number")
            << withCoordinates(R"({"type": "flora", "points": [{"x": 0, "y": 0}],
                                   "shapeType": 3})")
            << "analysis.read.specimenCoordinates";
        QTest::newRow("radius string")
            << withCoordinates(R"({"type": "flora", "points": [{"x": 0, "y": 0}],
                                   "shapeType": "circle", "radius": "5"})")
            << "analysis.read.specimenCoordinates";
        QTest::newRow("radius huge")
            << withCoordinates(R"({"type": "flora", "points": [{"x": 0, "y": 0}],
                                   "shapeType": "circle", "radius": 1e300})")
            << "analysis.read.specimenCoordinates";
        QTest::newRow("path number")
            << withCoordinates(R"({"type": "flora", "points": [{"x": 0, "y": 0}],
                                   "shapeType": "polygon", "path": 5})")
            << "analysis.read.specimenCoordinates";
        // This file has no imageMetadata, which the rows' names call canvas space. The same object
        // is changed for three rows; bytes() copies it at each step, so earlier rows keep their
        // content.
        Json canvasSpace = baseFile();
        canvasSpace.erase("imageMetadata");
        canvasSpace["specimens"] = Json::array({floraSpecimen(Json::parse(
            R"({"type": "flora", "points": [{"x": 0, "y": 0}], "shapeType": "polygon",
                "path": "M 1e300 0 L 1 1 L 0 1 Z"})"))});
        QTest::newRow("canvas-space path out of range")
            << bytes(canvasSpace) << "analysis.read.pathTooLarge";
        // One point ten million pixels left of the surface replaces the flora outline.
        canvasSpace["specimens"] = Json::array({faunaSpecimen(-1e7, 0)});
        QTest::newRow("canvas-space point out of range")
            << bytes(canvasSpace) << "analysis.read.specimenCoordinates";
        // The specimens are emptied, so the negative-width selection is the only fault.
        canvasSpace["specimens"] = Json::array();
        canvasSpace["selectionArea"] = selection(R"({"x": 0, "y": 0, "width": -5, "height": 1})");
        QTest::newRow("canvas-space selection of negative width")
            << bytes(canvasSpace) << "analysis.validation.invalidMember";

        // Lists beyond their bounds. A list of that many empty entries holds more values than
        // its text's size allows, and is refused for that first.
        QTest::newRow("too many specimens")
            << repeated("{\"specimens\": [", "{},", kMaxSpecimens, "{}]}")
            << "analysis.read.tooLarge";

        // More values than a real file of the size holds: refused before they are all built.
        QByteArray head = bytes(baseFile());
        // Dropping the final character removes the object's closing brace, so a padding member can
        // be appended inside the object. Each row's tail closes the array and the object.
        head.chop(1);
        head += ", \"padding\": [";
        // About three million bytes of two-character values: the count of values, not the text's
        // size, is what gets refused.
        QTest::newRow("a million empty strings")
            << repeated(head, "\"\",", 1'000'000, "\"\"]}") << "analysis.read.tooLarge";
        QTest::newRow("a million empty lists")
            << repeated(head, "[],", 1'000'000, "[]]}") << "analysis.read.tooLarge";
        QTest::newRow("half a million points")
            << repeated(head, "{\"x\":0,\"y\":0},", 500'000, "{}]}") << "analysis.read.tooLarge";
        // kMaxCategoryDefinitions units plus the tail give one entry over the limit. Empty entries
        // here expect tooManyEntries rather than tooLarge.
        QTest::newRow("too many categories")
            << repeated("{\"categoryDefinitions\": [", "{},", kMaxCategoryDefinitions, "{}]}")
            << "analysis.read.tooManyEntries";
        QTest::newRow("too many custom groups")
            << repeated("{\"customSpeciesGroups\": [", "{},", kMaxCatalogRecords, "{}]}")
            << "analysis.read.tooManyEntries";
    }
    void badInputEndsInItsMessage()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        // 800 × 600 is the surface positions are scaled to; it matches the display size in
        // baseFile.
        const AnalysisReadResult result = readAnalysisFile(text, 800, 600);
        // A read failure must carry exactly the row's id and a non-empty diagnostic. Only a
        // successful read goes on to validation.
        if (!result.ok()) {
            QCOMPARE(result.error->id, message);
            QVERIFY(!result.diagnostic.isEmpty());
            return;
        }
        const AnalysisValidation validation = validateAnalysisData(*result.record);
        // On failure, all the validation ids are printed, which shows which check fired instead.
        QVERIFY2(ids(validation.errors).contains(message),
                 qPrintable(ids(validation.errors).join(u' ')));
        QVERIFY(!validation.isValid);
        // Whatever the file asked, the grid the record holds stays within its bounds.
        if (const auto &grid = result.record->data.gridDimensions) {
            QVERIFY(grid->rows >= 1 && grid->rows <= kMaxGridDimension);
            QVERIFY(grid->cols >= 1 && grid->cols <= kMaxGridDimension);
        }
    }

    // Numbers far beyond the image, in a file that stores relative positions, come back on
    // the image's border like any position outside it.
    void hugeRelativePositionsAreHeldToTheImage()
    {
        Json file = baseFile();
        // Relative values are multiplied by the surface size: x −1e300 clamps to 0, y 1e300 to
        // 600, and width 1e308 × 800 (beyond a double) to 800.
        file["selectionArea"] = selection(R"({"x": -1e300, "y": 1e300, "width": 1e308,
                                              "height": 5e-324})");
        // The point (1e308, −1e308) comes back as (800, 0): x is held at the right edge and y at
        // the top.
        file["specimens"] = Json::array({faunaSpecimen(1e308, -1e308)});
        const AnalysisReadResult result = readAnalysisFile(bytes(file), 800, 600);
        QVERIFY(result.ok());
        // The smallest double stays a (tiny) height: positions are scaled, never rounded.
        QCOMPARE(*result.record->data.selectionArea, (SelectionArea{0, 600, 800, 5e-324 * 600}));
        QCOMPARE(result.record->data.specimens->at(0).coordinates,
                 SpecimenCoordinates(QList<QPointF>{{800, 0}}));
    }

    // The same key twice keeps its first place and its last value, as JSON readers do.
    void repeatedKeyKeepsTheLastValue()
    {
        QByteArray text = bytes(baseFile());
        // The base file lists name before station, so this first station comes earlier in the text
        // and the later "S1" is the value that must win.
        text.insert(text.indexOf("\"name\""), "\"station\": \"first\",\n");
        const AnalysisReadResult result = readAnalysisFile(text, 800, 600);
        QVERIFY(result.ok());
        QCOMPARE(result.record->data.station, QStringLiteral("S1"));
    }

    void byteOrderMarkIsSkipped()
    {
        // The three bytes are the UTF-8 byte order mark. The file after them must read and
        // validate as if the mark were absent.
        const AnalysisReadResult result =
            readAnalysisFile(QByteArray("\xef\xbb\xbf") + bytes(baseFile()), 800, 600);
        QVERIFY(result.ok());
        QVERIFY(validateAnalysisData(*result.record).isValid);
    }

    // Where the reader stopped is part of its message.
    void syntaxErrorTellsWhere()
    {
        const AnalysisReadResult result =
            readAnalysisFile(QByteArray("{\n  \"station\": \"S1\",\n  \"name\" 5\n}"), 800, 600);
        QVERIFY(!result.ok());
        // Both numbers count from 1: two spaces, six characters for the quoted name and a space
        // put the 5 at column 10.
        QCOMPARE(result.error->values.value(QStringLiteral("line")).toInt(), 3);
        QCOMPARE(result.error->values.value(QStringLiteral("column")).toInt(), 10);
    }

    // An object of many members reads in linear time: a file cannot stall the reader with a
    // member list that would be checked key against key.
    void manyMembersAreReadInOnePass()
    {
        // Only the file type is given besides the two big objects. The test checks that reading
        // succeeds, not validation.
        QByteArray text = "{\"fileType\": \"vodeza-deridezi-data\", \"categories\": {";
        for (int cell = 1; cell <= 40'000; ++cell)
            text += "\"" + QByteArray::number(cell) + "\": \"c\",";
        // Key "1" appears a second time at the end; the count stays 40,000 and cell 1 takes
        // "last".
        text += "\"1\": \"last\"}, \"other\": {";
        // 400,000 keys in a member the reader does not use; it must still be read and skipped
        // without a quadratic cost.
        for (int i = 0; i < 400'000; ++i)
            text += "\"k" + QByteArray::number(i) + "\": 0,";
        text += "\"k\": 0}}";
        const AnalysisReadResult result = readAnalysisFile(text, 800, 600);
        QVERIFY(result.ok());
        QCOMPARE(result.record->data.categories->size(), 40'000);
        QCOMPARE(result.record->data.categories->value(1), QStringLiteral("last"));
    }
};

// The .moc include after this line provides the meta-object code that Q_OBJECT needs for a class
// defined in a .cpp file.
DUVUVED_TEST(AnalysisFileBadInputTest)
#include "tst_AnalysisFileBadInput.moc"
