/*
 * Drives a SpecimenProvider held by a StoreFixture, which also holds the species catalog the store
 * reads names and groups from. It checks the store's rules only through its getters and the
 * signals it emits. Each slot builds its own fixture, so no state carries from one test to the
 * next. Each QSignalSpy is created just before the action under test, so emissions during setup
 * are not counted. Numbering, undo history and templates are checked per specimen type, because
 * the store keeps fauna and flora apart and the analysis mode picks which history undo and redo
 * act on.
 */
#include "TestRegistry.h"

#include "tst_SpecimenFixture.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace duvuved;
using namespace duvuved::test;

// The specimen store: numbering, adding, removing, updating, loading, the published names,
// the template and the mode switch.
class SpecimenStoreTest : public QObject
{
    Q_OBJECT
private slots:
    // Comparing with a default-constructed ScaleCalibration and also with its referenceLength pins
    // the default value itself. A change to the struct's default therefore fails here instead of
    // passing unnoticed.
    void freshStore()
    {
        StoreFixture f;
        // Taken as a const reference so that every getter checked below must compile on a const
        // store.
        const SpecimenProvider &s = f.store;
        QCOMPARE(s.analysisMode(), AnalysisMode::Categories);
        QVERIFY(s.specimens().isEmpty());
        QVERIFY(!s.currentSpecimen());
        QCOMPARE(s.drawingTool(), DrawingTool::Freehand);
        QCOMPARE(s.scaleCalibration(), ScaleCalibration());
        QCOMPARE(s.scaleCalibration().referenceLength, 31.62);
        QVERIFY(!s.isDrawingScale());
        QCOMPARE(s.scaleLineLength(), 0.0);
        QVERIFY(!s.canUndo());
        QVERIFY(!s.canRedo());
    }

    // The store overwrites the caller's id and roiIndex: "mine" and 42 are replaced by a fresh
    // identifier and number 1. Fauna and flora each start counting at 1, so the two specimens read
    // 1, 1. Each add emits specimensChanged once.
    void addingGivesIdentityTimeAndNumberPerType()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        QSignalSpy published(&s, &SpecimenProvider::specimensChanged);
        Specimen given = faunaSpecimen();
        given.id = QStringLiteral("mine");
        given.roiIndex = 42;
        const QString faunaId = s.addSpecimen(given);
        const QString floraId = s.addSpecimen(floraSpecimen(squareShape(10)));
        QCOMPARE(published.count(), 2);

        const QList<Specimen> list = s.specimens();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].id, faunaId);
        QCOMPARE(list[1].id, floraId);
        QCOMPARE(numbersOf(list), (QList<int>{1, 1}));
        // Lowercase, hyphenated version-4 UUID: the third group starts with 4 and the fourth
        // starts with 8, 9, a or b. The regex is static, so it is built only once.
        static const QRegularExpression uuid(QStringLiteral(
            "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
        // UTC time with milliseconds and a trailing Z, in the form YYYY-MM-DDThh:mm:ss.mmmZ.
        static const QRegularExpression utc(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"));
        for (const Specimen &specimen : list) {
            // QVERIFY2 prints the value that failed to match, which makes a failure readable.
            QVERIFY2(uuid.match(specimen.id).hasMatch(), qPrintable(specimen.id));
            QVERIFY2(utc.match(specimen.createdAt).hasMatch(), qPrintable(specimen.createdAt));
        }
        QVERIFY(faunaId != floraId);
        QCOMPARE(list[0].abundance, std::optional<int>(1));
        QCOMPARE(s.specimenCount(SpecimenType::Fauna), 1);
        QCOMPARE(s.specimenCount(SpecimenType::Flora), 1);
    }

    // Each type has a counter that only grows. Trace: three adds give 1, 2, 3. Removing 2 leaves
    // 1, 3, and the next add gets 4, not 2. Undo drops 4, yet the add after it gets 5, so undo
    // rolls back the list but not the counter.
    void numbersAreNeverHandedBack()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        // Fauna mode makes the undo below act on the fauna history.
        s.setAnalysisMode(AnalysisMode::Fauna);
        s.addSpecimen(faunaSpecimen());
        const QString second = s.addSpecimen(faunaSpecimen());
        s.addSpecimen(faunaSpecimen());
        s.removeSpecimen(second);
        s.addSpecimen(faunaSpecimen());
        QCOMPARE(numbersOf(s.specimens()), (QList<int>{1, 3, 4}));

        s.undo();
        QCOMPARE(numbersOf(s.specimens()), (QList<int>{1, 3}));
        s.addSpecimen(faunaSpecimen());
        QCOMPARE(numbersOf(s.specimens()), (QList<int>{1, 3, 5}));
        // The flora numbering is untouched by all of it.
        s.addSpecimen(floraSpecimen(squareShape(10)));
        QCOMPARE(numbersOf(s.specimens()), (QList<int>{1, 3, 5, 1}));
    }

    // Each row gives the roiIndex values of the loaded fauna and flora specimens and the next
    // number the store must hand out for each type. That number is the largest loaded number plus
    // one, and never below 1. For the unordered row, the fauna maximum 9 gives 10 and the flora
    // maximum 7 gives 8. A lone 0 gives 1.
    void loadingRestartsNumbering_data()
    {
        QTest::addColumn<QList<int>>("fauna");
        QTest::addColumn<QList<int>>("flora");
        QTest::addColumn<int>("nextFauna");
        QTest::addColumn<int>("nextFlora");
        QTest::newRow("fauna 1 to 5") << QList<int>{1, 2, 3, 4, 5} << QList<int>{} << 6 << 1;
        QTest::newRow("number 0 alone") << QList<int>{0} << QList<int>{} << 1 << 1;
        QTest::newRow("unordered, both types") << QList<int>{3, 9, 2} << QList<int>{7} << 10 << 8;
        QTest::newRow("nothing") << QList<int>{} << QList<int>{} << 1 << 1;
        // A damaged file cannot make the store hand out numbers below 1.
        QTest::newRow("negative numbers") << QList<int>{-5} << QList<int>{-1, -7} << 1 << 1;
    }

    void loadingRestartsNumbering()
    {
        QFETCH(QList<int>, fauna);
        QFETCH(QList<int>, flora);
        QFETCH(int, nextFauna);
        QFETCH(int, nextFlora);
        StoreFixture f;
        SpecimenProvider &s = f.store;
        // Seven adds push the fauna counter to 8, and setSpecimens must discard it.
        for (int i = 0; i < 7; ++i) // numbers handed out before the load do not count
            s.addSpecimen(faunaSpecimen());
        QList<Specimen> loaded;
        for (const int number : fauna) {
            Specimen specimen = faunaSpecimen();
            specimen.roiIndex = number;
            loaded.append(specimen);
        }
        for (const int number : flora) {
            Specimen specimen = floraSpecimen(squareShape(10));
            specimen.roiIndex = number;
            loaded.append(specimen);
        }
        s.setSpecimens(loaded);
        QCOMPARE(s.nextNumber(SpecimenType::Fauna), nextFauna);
        QCOMPARE(s.nextNumber(SpecimenType::Flora), nextFlora);
        s.addSpecimen(faunaSpecimen());
        s.addSpecimen(floraSpecimen(squareShape(10)));
        // Loaded specimens are ordered fauna first, so the new fauna specimen lands right after
        // the loaded fauna at index fauna.size(). The new flora specimen comes last.
        QCOMPARE(s.specimens()[fauna.size()].roiIndex, nextFauna);
        QCOMPARE(s.specimens().last().roiIndex, nextFlora);
    }

    // Four alternating specimens are regrouped as all fauna, then all flora, each group keeping
    // its given order: id0, id2, id1, id3. Loading also leaves each history with a single
    // snapshot, which wipes out the undo and redo set up before.
    void loadingSplitsByTypeKeepsOrderAndRestartsHistories()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        s.setAnalysisMode(AnalysisMode::Fauna);
        s.addSpecimen(faunaSpecimen());
        s.addSpecimen(faunaSpecimen());
        // After undoing the second add, both undo and redo are available, so the load has
        // something to clear.
        s.undo();
        QVERIFY(s.canUndo() && s.canRedo());

        QList<Specimen> loaded;
        for (int i = 0; i < 4; ++i) {
            // Even i gives fauna and odd i gives flora.
            Specimen specimen = i % 2 ? floraSpecimen(squareShape(10)) : faunaSpecimen();
            specimen.id = QStringLiteral("id%1").arg(i);
            loaded.append(specimen);
        }
        QSignalSpy undoSpy(&s, &SpecimenProvider::canUndoChanged);
        s.setSpecimens(loaded);
        QStringList ids;
        for (const Specimen &specimen : s.specimens())
            ids.append(specimen.id);
        QCOMPARE(ids, (QStringList{"id0", "id2", "id1", "id3"}));
        // canUndoChanged fires once, for the flip from true to false.
        QCOMPARE(undoSpy.count(), 1);
        // canUndo and canRedo reflect the current mode's history, so both modes are checked to
        // cover both histories.
        for (const AnalysisMode mode : {AnalysisMode::Fauna, AnalysisMode::Flora}) {
            s.setAnalysisMode(mode);
            QVERIFY(!s.canUndo());
            QVERIFY(!s.canRedo());
        }
        QCOMPARE(s.history(SpecimenType::Fauna).snapshots().size(), 1);
        QCOMPARE(s.history(SpecimenType::Flora).snapshots().size(), 1);
    }

    // When setSpecimens loads records with incomplete group data, it fills the group from the
    // catalog. A built-in species is found by its species id; a custom species whose id equals its
    // name is found by name. A record whose species cannot be found is kept exactly as given. A
    // record with complete group data keeps it, even where the catalog says otherwise.
    void loadingCompletesGroupsFromTheCatalog()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        const SpeciesGroup group = builtInGroup(QStringLiteral("fauna"));
        const Species species = builtInSpeciesOf(group);
        // A custom species whose identifier is its name can be found by name alone.
        const QString customGroup = f.species.addCustomGroup(SpeciesGroup::makeCustom(
            QStringLiteral("fauna"), QStringLiteral("Mine"), {}, QStringLiteral("#abcdef"), 9));
        Species named = Species::makeCustom(QStringLiteral("Nudibranch"), customGroup);
        named.id = QStringLiteral("Nudibranch");
        f.species.addCustomSpecies(named);

        // All three group fields are stripped, so every one of them must come from the catalog.
        Specimen byId = faunaSpecimen({1, 1}, species.name, *species.id);
        byId.group.clear();
        byId.groupId.clear();
        byId.groupColor.clear();
        // Only the color is missing here, yet the loaded record also gets the custom group's name
        // "Mine" and its id. A partial group is replaced as a whole.
        Specimen byName = faunaSpecimen({2, 2}, QStringLiteral("Nudibranch"));
        byName.groupColor.clear();
        // Neither the name "Nobody" nor the id "x" is in the catalog, so the record must come back
        // equal to the input, empty group included.
        Specimen unknown = faunaSpecimen({3, 3}, QStringLiteral("Nobody"), QStringLiteral("x"));
        unknown.group.clear();
        const Specimen complete = faunaSpecimen({4, 4}, species.name, *species.id);
        s.setSpecimens({byId, byName, unknown, complete});

        const QList<Specimen> list = s.specimens();
        QCOMPARE(list[0].group, group.name);
        QCOMPARE(list[0].groupId, *group.id);
        QCOMPARE(list[0].groupColor, group.color);
        QCOMPARE(list[1].group, QStringLiteral("Mine"));
        QCOMPARE(list[1].groupId, customGroup);
        QCOMPARE(list[1].groupColor, QStringLiteral("#abcdef"));
        QCOMPARE(list[2], unknown);
        QCOMPARE(list[3].group, QStringLiteral("G")); // complete records are kept as given
        QCOMPARE(list[3].groupColor, QStringLiteral("#123456"));
    }

    // With the same id in both lists, the first update and the first removal reach the flora copy
    // and leave the fauna copy untouched. The second removal then finds the fauna copy. Unknown
    // ids change nothing and emit nothing, so the three counted signals come from the one update
    // and the two removals.
    void removingAndUpdatingFindTheRightList()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        // Both lists hold a specimen with the same identifier (a hand-edited file).
        Specimen fauna = faunaSpecimen();
        fauna.id = QStringLiteral("twin");
        // The second argument becomes the area, and the check after the update shows that a
        // partial update leaves it at 1.0.
        Specimen flora = floraSpecimen(squareShape(10), 1.0);
        flora.id = QStringLiteral("twin");
        s.setSpecimens({fauna, flora});

        QSignalSpy published(&s, &SpecimenProvider::specimensChanged);
        s.removeSpecimen(QStringLiteral("nobody"));
        // Designated initializers build a partial update: fields left unset are not changed.
        s.updateSpecimen(QStringLiteral("nobody"), {.speciesName = QStringLiteral("X")});
        QCOMPARE(published.count(), 0);

        s.updateSpecimen(QStringLiteral("twin"),
                         {.speciesName = QStringLiteral("Renamed"), .abundance = 3});
        QCOMPARE(s.specimens()[0], fauna);
        QCOMPARE(s.specimens()[1].speciesName, QStringLiteral("Renamed"));
        QCOMPARE(s.specimens()[1].abundance, std::optional<int>(3));
        QCOMPARE(s.specimens()[1].area, std::optional<double>(1.0));

        s.removeSpecimen(QStringLiteral("twin"));
        QCOMPARE(s.specimens(), (QList<Specimen>{fauna}));
        s.removeSpecimen(QStringLiteral("twin"));
        QVERIFY(s.specimens().isEmpty());
        QCOMPARE(published.count(), 3);
    }

    // Even with a calibration in force, giving a fauna specimen a square outline stores the shape
    // but computes no area.
    void updatingAFaunaSpecimenNeverMeasures()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        calibrate(s, 100, 10);
        const QString id = s.addSpecimen(faunaSpecimen());
        s.updateSpecimen(id, {.coordinates = SpecimenCoordinates(squareShape(100))});
        QVERIFY(s.specimens()[0].shape());
        QVERIFY(!s.specimens()[0].area);
    }

    // specimens() publishes the catalog's current name wherever the species id resolves, and keeps
    // names that have no id as loaded. recordedSpecimens and the undo snapshots keep the stored
    // text.
    void publishedNamesFollowTheCatalog()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        s.setAnalysisMode(AnalysisMode::Fauna);
        const SpeciesGroup group = builtInGroup(QStringLiteral("fauna"));
        const Species species = builtInSpeciesOf(group);
        s.addSpecimen(faunaSpecimen({1, 1}, species.name, *species.id));
        s.addSpecimen(faunaSpecimen({2, 2}, QStringLiteral("Loaded name")));
        s.addSpecimen(faunaSpecimen({3, 3}, QStringLiteral("Stale"), *species.id));

        QSignalSpy published(&s, &SpecimenProvider::specimensChanged);
        f.species.updateDefaultSpecies(*species.id, {.name = QStringLiteral("Renommée")});
        // A species rename emits specimensChanged once, even though two specimens change.
        QCOMPARE(published.count(), 1);
        QCOMPARE(namesOf(s.specimens()), (QStringList{"Renommée", "Loaded name", "Renommée"}));
        // The records and the undo snapshots keep the names as recorded.
        QCOMPARE(s.recordedSpecimens(SpecimenType::Fauna)[0]->value().speciesName, species.name);
        QCOMPARE(s.recordedSpecimens(SpecimenType::Fauna)[2]->value().speciesName,
                 QStringLiteral("Stale"));
        QCOMPARE(s.history(SpecimenType::Fauna).snapshots().last()[0]->value().speciesName,
                 species.name);
        // Group names are not refreshed.
        f.species.updateDefaultGroup(*group.id, {.name = QStringLiteral("Autre nom")});
        QCOMPARE(s.specimens()[0].group, QStringLiteral("G"));
        QCOMPARE(published.count(), 1);

        // A deleted species is published as recorded again.
        f.species.removeDefaultSpecies(*species.id);
        QCOMPARE(namesOf(s.specimens()), (QStringList{species.name, "Loaded name", "Stale"}));
        QCOMPARE(published.count(), 2);
        // Four snapshots are the initial one plus the three adds, so none of the catalog changes
        // recorded history.
        QCOMPARE(s.history(SpecimenType::Fauna).snapshots().size(), 4);
    }

    // The published name also follows the catalog's language. A specimen recorded as "Autres" with
    // the id of the English "Others" reads "Others" under en and "Autres" again under fr.
    void publishedNamesFollowTheLanguage()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        const SpeciesGroup group = builtInGroup(QStringLiteral("fauna"));
        Species others;
        // The species is searched by its English name in the fauna group. The id found there is
        // what links the specimen to both languages.
        for (const Species &species : BuiltInSpeciesCatalog::english().species)
            if (species.groupId == group.id && species.name == QStringLiteral("Others"))
                others = species;
        QVERIFY(others.id);
        s.addSpecimen(faunaSpecimen({1, 1}, QStringLiteral("Autres"), *others.id));
        f.switchLanguage(QStringLiteral("en"));
        QCOMPARE(s.specimens()[0].speciesName, QStringLiteral("Others"));
        f.switchLanguage(QStringLiteral("fr"));
        QCOMPARE(s.specimens()[0].speciesName, QStringLiteral("Autres"));
    }

    // A template exists only once both a group and a species are selected, so selecting the group
    // alone emits nothing. The template's type and color come from the selected group. Template
    // emissions trace as: 1 after picking the species, 2 after the flora group, 3 after the
    // rename, 4 after the deletion. The last two setters add none, because no template existed
    // before or after them.
    void templateFollowsTheChoiceAndTheCatalog()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        const SpeciesGroup fauna = builtInGroup(QStringLiteral("fauna"));
        const Species species = builtInSpeciesOf(fauna);
        QSignalSpy templates(&s, &SpecimenProvider::currentSpecimenChanged);

        s.setSelectedGroupId(*fauna.id);
        QVERIFY(!s.currentSpecimen());
        QCOMPARE(templates.count(), 0);
        s.setSelectedSpeciesId(*species.id);
        QCOMPARE(templates.count(), 1);
        // Aggregate order: type, species name, species id, group name, group id, color, abundance
        // and coordinates. A fauna template carries abundance 1 and an empty point list.
        SpecimenTemplate expected{QStringLiteral("fauna"),
                                  species.name,
                                  *species.id,
                                  fauna.name,
                                  *fauna.id,
                                  fauna.color,
                                  1,
                                  QList<QPointF>()};
        QCOMPARE(s.currentSpecimen(), std::optional(expected));

        // A flora group makes a template without abundance or coordinates; membership of the
        // species in the group is not checked.
        const SpeciesGroup flora = builtInGroup(QStringLiteral("flora"));
        s.setSelectedGroupId(*flora.id);
        QCOMPARE(s.currentSpecimen()->type, QStringLiteral("flora"));
        QCOMPARE(s.currentSpecimen()->groupColor, flora.color);
        QVERIFY(!s.currentSpecimen()->abundance);
        QVERIFY(!s.currentSpecimen()->coordinates);
        QCOMPARE(templates.count(), 2);

        // The catalog's renames reach the template; deleting the species removes it.
        f.species.updateDefaultSpecies(*species.id, {.name = QStringLiteral("Nouveau")});
        QCOMPARE(s.currentSpecimen()->speciesName, QStringLiteral("Nouveau"));
        f.species.removeDefaultSpecies(*species.id);
        QVERIFY(!s.currentSpecimen());
        QCOMPARE(templates.count(), 4);
        // Deleting the species removes the template but leaves the selected species id in place.
        QCOMPARE(s.selectedSpeciesId(), species.id);

        s.setSelectedSpeciesId(QStringLiteral("custom"));
        s.setSelectedSpeciesId(std::nullopt);
        QVERIFY(!s.currentSpecimen());
        QCOMPARE(templates.count(), 4);
    }

    // The template's type string picks the specimen type. A fauna template copies its abundance
    // and stores the given points as a point list. A flora template leaves abundance empty and
    // stores the points as the shape.
    void templateMakesSpecimens()
    {
        SpecimenTemplate fauna{QStringLiteral("fauna"), "S", "s", "G", "g", "#111111", 2,
                               QList<QPointF>()};
        const Specimen marked = fauna.makeSpecimen(QList<QPointF>{{5, 6}});
        QCOMPARE(marked.type, SpecimenType::Fauna);
        QCOMPARE(marked.abundance, std::optional<int>(2));
        QCOMPARE(std::get<QList<QPointF>>(marked.coordinates), (QList<QPointF>{{5, 6}}));
        SpecimenTemplate flora{QStringLiteral("flora"), "S", "s", "G", "g", "#111111", {}, {}};
        const Specimen outlined = flora.makeSpecimen(squareShape(3));
        QCOMPARE(outlined.type, SpecimenType::Flora);
        QVERIFY(!outlined.abundance);
        QCOMPARE(*outlined.shape(), squareShape(3));
    }

    // Switching to another mode clears the group, the species and the template, emitting each
    // change once. canUndoChanged fires once because the flora history is empty. The specimens,
    // the drawing tool, the calibration and the scale-drawing flag all survive, and
    // specimensChanged stays silent.
    void modeSwitchClearsTheChoiceAndKeepsTheWork()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        const SpeciesGroup group = builtInGroup(QStringLiteral("fauna"));
        s.setAnalysisMode(AnalysisMode::Fauna);
        s.setSelectedGroupId(*group.id);
        s.setSelectedSpeciesId(*builtInSpeciesOf(group).id);
        s.addSpecimen(faunaSpecimen());
        s.setDrawingTool(DrawingTool::Circle);
        calibrate(s, 100, 10);
        s.setIsDrawingScale(true);
        const QList<Specimen> specimens = s.specimens();
        const ScaleCalibration calibration = s.scaleCalibration();

        // Choosing the mode in force changes nothing.
        QSignalSpy groups(&s, &SpecimenProvider::selectedGroupIdChanged);
        s.setAnalysisMode(AnalysisMode::Fauna);
        QCOMPARE(groups.count(), 0);
        // The template built from the fauna choices is still there, which shows the repeated mode
        // did not clear the selection.
        QVERIFY(s.currentSpecimen());

        QSignalSpy modes(&s, &SpecimenProvider::analysisModeChanged);
        QSignalSpy species(&s, &SpecimenProvider::selectedSpeciesIdChanged);
        QSignalSpy templates(&s, &SpecimenProvider::currentSpecimenChanged);
        QSignalSpy undo(&s, &SpecimenProvider::canUndoChanged);
        QSignalSpy published(&s, &SpecimenProvider::specimensChanged);
        s.setAnalysisMode(AnalysisMode::Flora);
        QCOMPARE(modes.count(), 1);
        // first().first() is the first argument of the first emission, so the signal carries the
        // new mode.
        QCOMPARE(modes.first().first().value<AnalysisMode>(), AnalysisMode::Flora);
        QCOMPARE(groups.count(), 1);
        QCOMPARE(species.count(), 1);
        QCOMPARE(templates.count(), 1);
        QVERIFY(!s.selectedGroupId());
        QVERIFY(!s.selectedSpeciesId());
        QVERIFY(!s.currentSpecimen());
        QCOMPARE(undo.count(), 1); // the flora history has nothing to undo
        QCOMPARE(published.count(), 0);
        QCOMPARE(s.specimens(), specimens);
        QCOMPARE(s.drawingTool(), DrawingTool::Circle);
        QCOMPARE(s.scaleCalibration(), calibration);
        QVERIFY(s.isDrawingScale());
    }

    // Each setter emits only when its value actually changes. Setting the defaults emits nothing,
    // and repeating Polygon, true or "g" adds no second emission. Each spy therefore counts
    // exactly one change, except calibration, which counts none.
    void settersSignalOnlyRealChanges()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        QSignalSpy tools(&s, &SpecimenProvider::drawingToolChanged);
        QSignalSpy drawing(&s, &SpecimenProvider::isDrawingScaleChanged);
        QSignalSpy groups(&s, &SpecimenProvider::selectedGroupIdChanged);
        QSignalSpy calibrations(&s, &SpecimenProvider::scaleCalibrationChanged);
        s.setDrawingTool(DrawingTool::Freehand);
        s.setIsDrawingScale(false);
        s.setSelectedGroupId(std::nullopt);
        s.setScaleCalibration(ScaleCalibration());
        s.setDrawingTool(DrawingTool::Polygon);
        s.setDrawingTool(DrawingTool::Polygon);
        s.setIsDrawingScale(true);
        s.setIsDrawingScale(true);
        s.setSelectedGroupId(QStringLiteral("g"));
        s.setSelectedGroupId(QStringLiteral("g"));
        QCOMPARE(tools.count(), 1);
        QCOMPARE(tools.first().first().value<DrawingTool>(), DrawingTool::Polygon);
        QCOMPARE(drawing.count(), 1);
        QCOMPARE(groups.count(), 1);
        QCOMPARE(calibrations.count(), 0);
    }

    // A slot connected to analysisModeChanged picks a group, and its choice survives, so the store
    // has already cleared the old selection before it emits the mode. selectedGroupIdChanged fires
    // only once, carrying "picked", so clearing "before" is not announced as a separate emission.
    void aSlotSeesASettledStoreAndNothingIsAnnouncedTwice()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        // A view that picks a group as soon as the mode changes, as the selection views do.
        connect(&s, &SpecimenProvider::analysisModeChanged, &s, [&s](AnalysisMode mode) {
            if (mode == AnalysisMode::Fauna)
                s.setSelectedGroupId(QStringLiteral("picked"));
        });
        s.setSelectedGroupId(QStringLiteral("before"));
        QSignalSpy groups(&s, &SpecimenProvider::selectedGroupIdChanged);
        s.setAnalysisMode(AnalysisMode::Fauna);
        QCOMPARE(groups.count(), 1);
        QCOMPARE(groups.first().first().value<std::optional<QString>>(),
                 std::optional<QString>(QStringLiteral("picked")));
    }
};

// Registers the class through the macro from TestRegistry.h. The moc include after it supplies the
// meta-object code for the Q_OBJECT class defined in this .cpp file.
DUVUVED_TEST(SpecimenStoreTest)
#include "tst_SpecimenStore.moc"
