/*
 * Checks validateAnalysisData, which turns an AnalysisFileRecord into ordered errors, ordered
 * warnings and an isValid flag. It also checks sameImageName and the message catalogue. Each case
 * starts from validRecord, which passes every check, changes one member or reader flag, and
 * compares message ids in order through the ids helper. Reader flags such as
 * specimenStructureInvalid, gridDimensionsOutOfRange and invalidMembers are set directly, without
 * reading a file. The last case loads both languages and checks that each reader and validator id
 * has text whose placeholders the test values fill.
 */
#include "TestRegistry.h"

#include "FileTestIds.h"

#include "base/Messages.h"
#include "base/TextBounds.h"
#include "files/AnalysisFileValidator.h"

#include <QTest>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// A record that passes every check: a categorised grid with its category list.
AnalysisFileRecord validRecord()
{
    // The file type and a 3.x version pass the header checks. A selection, a grid, metadata with
    // its flag set, and one categorised cell whose category has a definition pass the data checks.
    AnalysisFileRecord record;
    record.fileType = QStringLiteral("vodeza-deridezi-data");
    record.schemaVersion = QStringLiteral("3.0.0");
    record.data.selectionArea = SelectionArea{10, 10, 100, 100};
    record.data.gridDimensions = GridDimensions{15, 15};
    record.data.selectionMetadata = AnalysisData::SelectionMetadata{true};
    record.data.categories = QMap<int, QString>{{1, QStringLiteral("c1")}};
    record.data.categoryDefinitions = QList<Category>{{QStringLiteral("c1"), {}, {}}};
    return record;
}

// Id, group id, species name and group are all filled, so under a calibration in force this
// specimen raises nothing, as the calibrated row shows.
Specimen completeSpecimen()
{
    Specimen specimen;
    specimen.id = QStringLiteral("s1");
    specimen.groupId = QStringLiteral("g1");
    specimen.speciesName = QStringLiteral("Asterias");
    specimen.group = QStringLiteral("Echinoderms");
    return specimen;
}

} // namespace

class AnalysisFileValidatorTest : public QObject
{
    Q_OBJECT
private slots:
    void versions_data()
    {
        // 2.1.0 is refused and any 3.0.x is current. 3.1.0 and 4.0.0 warn as newer. Versions whose
        // parts do not parse as numbers pass without a warning, and a missing version only warns.
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("warnings");
        const QStringList none;
        const QStringList newer{QStringLiteral("analysis.validation.newerVersion")};
        QTest::newRow("2.1.0") << "2.1.0" << false << none;
        QTest::newRow("3.0.0") << "3.0.0" << true << none;
        QTest::newRow("3.0.7 is current") << "3.0.7" << true << none;
        QTest::newRow("3.1.0") << "3.1.0" << true << newer;
        QTest::newRow("4.0.0") << "4.0.0" << true << newer;
        QTest::newRow("3 without minor") << "3" << true << none;
        QTest::newRow("minor not a number") << "3.x" << true << none;
        QTest::newRow("major not a number") << "v3.1" << true << none;
        QTest::newRow("empty major") << ".5" << true << none;
        QTest::newRow("missing") << "" << true
                                 << QStringList{
                                        QStringLiteral("analysis.validation.missingVersion")};
    }
    void versions()
    {
        QFETCH(QString, version);
        QFETCH(bool, valid);
        QFETCH(QStringList, warnings);
        AnalysisFileRecord record = validRecord();
        // An empty row value means the record has no version at all.
        record.schemaVersion = version.isEmpty() ? std::nullopt : std::optional(version);
        const AnalysisValidation result = validateAnalysisData(record);
        QCOMPARE(result.isValid, valid);
        QCOMPARE(ids(result.warnings), warnings);
        // A refused version yields exactly one error, unsupportedVersion.
        if (!valid)
            QCOMPARE(ids(result.errors),
                     QStringList{QStringLiteral("analysis.validation.unsupportedVersion")});
    }

    // An old version ends the checks at once: what came before it stays, nothing after.
    void oldVersionStopsTheChecks()
    {
        // The wrong file type is checked before the version, so its error comes first. The invalid
        // station member would be reported later, and is not.
        AnalysisFileRecord record;
        record.fileType = QStringLiteral("something-else");
        record.schemaVersion = QStringLiteral("1.9");
        record.invalidMembers = {QStringLiteral("station")};
        const AnalysisValidation result = validateAnalysisData(record);
        QVERIFY(!result.isValid);
        QCOMPARE(ids(result.errors),
                 (QStringList{QStringLiteral("analysis.validation.invalidFileType"),
                              QStringLiteral("analysis.validation.unsupportedVersion")}));
        // Not even the warnings that a full check could add appear.
        QVERIFY(result.warnings.isEmpty());
    }

    void checks_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QStringList>("warnings");
        const QStringList none;
        // Each row names one change to validRecord and the error and warning ids it must produce,
        // in order. An empty change leaves the record as built.
        QTest::newRow("valid") << "" << none << none;
        QTest::newRow("other file type")
            << "fileType" << QStringList{"analysis.validation.invalidFileType"} << none;
        QTest::newRow("no selection area")
            << "selectionArea" << QStringList{"analysis.validation.missingSelectionArea"} << none;
        QTest::newRow("no grid") << "gridDimensions"
                                 << QStringList{"analysis.validation.missingGridDimensions"}
                                 << none;
        // Corrupt metadata, no categorised cells and specimens without calibration are warnings
        // only, so these records stay valid.
        QTest::newRow("metadata without a boolean")
            << "selectionMetadata" << none
            << QStringList{"analysis.validation.corruptedSelectionMetadata"};
        QTest::newRow("no data") << "noData" << none << QStringList{"analysis.validation.noData"};
        QTest::newRow("cells without category list")
            << "categoryDefinitions"
            << QStringList{"analysis.validation.missingCategoryDefinitions"} << none;
        QTest::newRow("specimens without calibration")
            << "specimens" << none << QStringList{"analysis.validation.missingCalibration"};
        QTest::newRow("specimens with calibration not in force")
            << "uncalibrated" << none << QStringList{"analysis.validation.missingCalibration"};
        QTest::newRow("calibrated specimens") << "calibrated" << none << none;
        // Two specimens fail in different ways, one lacking a group id and one unnamed, but only
        // one error is given.
        QTest::newRow("specimen without group id, reported once")
            << "incompleteSpecimens" << QStringList{"analysis.validation.invalidSpecimens"} << none;
        QTest::newRow("unusable specimen entry noted while reading")
            << "structureNoted" << QStringList{"analysis.validation.invalidSpecimens"} << none;
        QTest::newRow("grid beyond its bounds")
            << "gridOutOfRange" << QStringList{"analysis.validation.gridOutOfRange"} << none;
        QTest::newRow("members of unusable form")
            << "invalidMembers"
            << QStringList{"analysis.validation.invalidMember", "analysis.validation.invalidMember"}
            << none;
        // When the reader refused the selection's form, the missing-selection error is not added
        // on top of it.
        QTest::newRow("unusable selection is not also reported missing")
            << "invalidSelection" << QStringList{"analysis.validation.invalidMember"} << none;
    }
    void checks()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, errors);
        QFETCH(QStringList, warnings);
        AnalysisFileRecord record = validRecord();
        AnalysisData &data = record.data;
        if (change == u"fileType")
            record.fileType.reset();
        if (change == u"selectionArea")
            data.selectionArea.reset();
        if (change == u"gridDimensions")
            data.gridDimensions.reset();
        // A default SelectionMetadata lacks the boolean the check requires.
        if (change == u"selectionMetadata")
            data.selectionMetadata = AnalysisData::SelectionMetadata{};
        if (change == u"noData")
            data.categories = QMap<int, QString>{};
        if (change == u"categoryDefinitions")
            data.categoryDefinitions.reset();
        // These specimens pass on their own, so only the calibration state decides the warning.
        if (change == u"specimens" || change == u"uncalibrated" || change == u"calibrated")
            data.specimens = QList<Specimen>{completeSpecimen()};
        if (change == u"uncalibrated" || change == u"calibrated") {
            data.scaleCalibration = ScaleCalibration{};
            data.scaleCalibration->isCalibrated = change == u"calibrated";
        }
        if (change == u"incompleteSpecimens") {
            Specimen incomplete = completeSpecimen();
            incomplete.groupId.clear();
            Specimen unnamed = completeSpecimen();
            unnamed.speciesName.clear();
            data.specimens = QList<Specimen>{completeSpecimen(), incomplete, unnamed};
            data.scaleCalibration = ScaleCalibration{};
            data.scaleCalibration->isCalibrated = true;
        }
        if (change == u"structureNoted")
            record.specimenStructureInvalid = true;
        if (change == u"gridOutOfRange")
            record.gridDimensionsOutOfRange = true;
        if (change == u"invalidMembers")
            record.invalidMembers = {QStringLiteral("station"), QStringLiteral("imageRotation")};
        if (change == u"invalidSelection") {
            data.selectionArea.reset();
            record.invalidMembers = {QStringLiteral("selectionArea")};
        }
        const AnalysisValidation result = validateAnalysisData(record);
        QCOMPARE(ids(result.errors), errors);
        QCOMPARE(ids(result.warnings), warnings);
        // In every row, isValid follows the errors alone; warnings never make the record invalid.
        QCOMPARE(result.isValid, errors.isEmpty());
    }

    // The messages that name something carry it as a value.
    void messagesCarryTheirValues()
    {
        AnalysisFileRecord record = validRecord();
        record.gridDimensionsOutOfRange = true;
        record.invalidMembers = {QStringLiteral("imageRotation")};
        const AnalysisValidation result = validateAnalysisData(record);
        // The grid error comes first and carries its bound, 200, as max. The invalid-member error
        // follows and names the member.
        QCOMPARE(result.errors.value(0).values.value(QStringLiteral("max")).toInt(), 200);
        QCOMPARE(result.errors.value(1).values.value(QStringLiteral("member")).toString(),
                 QStringLiteral("imageRotation"));
    }

    // Every name a file carries is held to what a field takes; longer ones refuse the file
    // and name their member. At the bound, a file is taken.
    void textBounds_data()
    {
        QTest::addColumn<int>("extra"); // characters past the bound
        QTest::addColumn<QString>("where");
        QTest::newRow("station at the bound") << 0 << "station";
        QTest::newRow("station past the bound") << 1 << "station";
        QTest::newRow("category name past the bound") << 1 << "categoryDefinitions";
        QTest::newRow("cell's category id past the bound") << 1 << "categories";
        QTest::newRow("species name of a specimen past the bound") << 1 << "specimens";
        QTest::newRow("group of a specimen at the bound") << 0 << "specimens.group";
        QTest::newRow("custom species name past the bound") << 1 << "customSpecies";
        QTest::newRow("custom group name past the bound") << 1 << "customSpeciesGroups";
        QTest::newRow("deleted entry's name past the bound") << 1 << "deletedSpeciesEntries";
        // The rows put the analysis name's own bound at kMaxNameLength + 800 characters.
        QTest::newRow("analysis name at its bound") << 800 << "name";
        QTest::newRow("analysis name past its bound") << 801 << "name";
    }
    void textBounds()
    {
        QFETCH(int, extra);
        QFETCH(QString, where);
        // kMaxNameLength plus the row's extra characters, all 'x'.
        const QString text(int(kMaxNameLength) + extra, QLatin1Char('x'));
        AnalysisFileRecord record = validRecord();
        AnalysisData &data = record.data;
        Specimen specimen = completeSpecimen();
        if (where == u"station")
            data.station = text;
        else if (where == u"name")
            data.name = text;
        else if (where == u"categoryDefinitions")
            data.categoryDefinitions->first().name = text;
        else if (where == u"categories")
            data.categories->insert(2, text);
        else if (where == u"specimens")
            specimen.speciesName = text;
        else if (where == u"specimens.group")
            specimen.group = text;
        else if (where == u"customSpecies")
            data.customSpecies = QList<Species>{Species::makeCustom(text, QStringLiteral("g"))};
        else if (where == u"customSpeciesGroups")
            data.customSpeciesGroups = QList<SpeciesGroup>{SpeciesGroup::makeCustom(
                QStringLiteral("fauna"), text, {}, QStringLiteral("#102030"), 1)};
        else if (where == u"deletedSpeciesEntries")
            data.deletedSpeciesEntries = QList<DeletedEntry>{
                DeletedEntry::make(QStringLiteral("d"), QStringLiteral("group"), text, {})};
        // Every row adds the specimen and a calibration in force, so no specimen or calibration
        // message can appear alongside the length error.
        data.specimens = QList<Specimen>{specimen};
        data.scaleCalibration = ScaleCalibration{};
        data.scaleCalibration->isCalibrated = true;
        const AnalysisValidation result = validateAnalysisData(record);
        // The analysis name is measured against kMaxTextLength; every other member is judged by
        // whether extra is positive.
        const bool past = where == u"name" ? text.size() > kMaxTextLength : extra > 0;
        QCOMPARE(result.isValid, !past);
        if (past) {
            QCOMPARE(ids(result.errors), QStringList{"analysis.validation.textTooLong"});
            // The error names the member as the row does, for example "specimens.group" for a
            // specimen's group.
            QCOMPARE(result.errors.first().values.value(QStringLiteral("member")).toString(),
                     where);
        }
    }

    void sameImageName_data()
    {
        QTest::addColumn<QString>("inFile");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<bool>("same");
        // Names match only when the file has one and it equals the loaded name exactly, letter
        // case included. An empty name on either side never matches, not even another empty one.
        QTest::newRow("equal") << "photo.jpg" << true << "photo.jpg" << true;
        QTest::newRow("letter case differs") << "Photo.jpg" << true << "photo.jpg" << false;
        QTest::newRow("absent in file") << "" << false << "photo.jpg" << false;
        QTest::newRow("empty in file") << "" << true << "photo.jpg" << false;
        QTest::newRow("no image loaded") << "photo.jpg" << true << "" << false;
        QTest::newRow("both empty") << "" << true << "" << false;
    }
    void sameImageName()
    {
        QFETCH(QString, inFile);
        QFETCH(bool, present);
        QFETCH(QString, loaded);
        QFETCH(bool, same);
        QCOMPARE(duvuved::sameImageName(present ? std::optional(inFile) : std::nullopt, loaded),
                 same);
    }

    // Every message the reader and the validator give exists in both languages, and its
    // values fill every placeholder.
    void messagesExistInBothLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("fr") << "fr";
        QTest::newRow("en") << "en";
    }
    void messagesExistInBothLanguages()
    {
        QFETCH(QString, language);
        Messages messages;
        QVERIFY(messages.load(language));
        // Values for every placeholder the listed messages use: line, column, max, index and
        // member.
        const QVariantMap values{{QStringLiteral("line"), 3},
                                 {QStringLiteral("column"), 9},
                                 {QStringLiteral("max"), 200},
                                 {QStringLiteral("index"), 2},
                                 {QStringLiteral("member"), "x"}};
        for (const char *id : {"analysis.read.notJson",
                               "analysis.read.numberTooLarge",
                               "analysis.read.tooDeep",
                               "analysis.read.tooLarge",
                               "analysis.read.missingSelectionArea",
                               "analysis.read.specimenCoordinates",
                               "analysis.read.pathTooLarge",
                               "analysis.read.scaleLine",
                               "analysis.read.tooManyEntries",
                               "analysis.read.unreadable",
                               "analysis.validation.invalidFileType",
                               "analysis.validation.missingVersion",
                               "analysis.validation.newerVersion",
                               "analysis.validation.unsupportedVersion",
                               "analysis.validation.missingSelectionArea",
                               "analysis.validation.missingGridDimensions",
                               "analysis.validation.corruptedSelectionMetadata",
                               "analysis.validation.noData",
                               "analysis.validation.missingCategoryDefinitions",
                               "analysis.validation.missingCalibration",
                               "analysis.validation.invalidSpecimens",
                               "analysis.validation.gridOutOfRange",
                               "analysis.validation.invalidMember",
                               "analysis.validation.textTooLong"}) {
            const QString key = QString::fromLatin1(id);
            QVERIFY2(messages.contains(key), id);
            const QString text = messages.text(key, values);
            // A '{' left in the text means a placeholder found no value.
            QVERIFY2(!text.contains(u'{'), qPrintable(text));
        }
        // One message is compared word for word in each language, so loading the wrong language's
        // text would fail here.
        QCOMPARE(messages.text(QStringLiteral("analysis.validation.unsupportedVersion")),
                 language == u"fr" ? QStringLiteral("La version du fichier n'est plus supportée")
                                   : QStringLiteral("The file version is not supported anymore"));
    }
};

DUVUVED_TEST(AnalysisFileValidatorTest)
#include "tst_AnalysisFileValidator.moc"
