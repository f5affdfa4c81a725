/*
 * Checks how the species catalog is filled in from specimens. `CatalogCompletion::missingFrom`
 * lists the groups and species that the specimens name but the catalog lacks. `complete` adds them
 * to the custom lists. Each test builds a fixture and works through its species provider. It then
 * compares exact JSON dumps of the result, or reads the custom lists back. The last two tests go
 * through the controller's load, where the file's own custom lists and deletions win over what
 * completion added.
 */
#include "TestRegistry.h"

#include "../species/SpeciesTestFixture.h"
#include "tst_SaveLoadFixture.h"

#include "files/CatalogCompletion.h"

using namespace duvuved;
using namespace duvuved::test;

namespace {

// The test expects a specimen carrying this id, and one with the same name and no id, to match an
// existing catalog entry, so neither is reported as missing.
const QString kMacropodia = QStringLiteral("341297db-659a-48aa-802a-112f0dd96da8");

// Builds the smallest specimen the completion reads. Species id and colour default to empty
// strings, and the type defaults to fauna.
Specimen specimenOf(const QString &groupId, const QString &group, const QString &speciesName,
                    const QString &speciesId = {}, const QString &color = {},
                    SpecimenType type = SpecimenType::Fauna)
{
    Specimen specimen;
    specimen.type = type;
    specimen.groupId = groupId;
    specimen.group = group;
    specimen.groupColor = color;
    specimen.speciesName = speciesName;
    specimen.speciesId = speciesId;
    // One point is enough to give the specimen a position; its value plays no part in these tests.
    specimen.coordinates = QList<QPointF>{{1, 1}};
    return specimen;
}

// `ordered_json` keeps members in insertion order, so the dump has a fixed byte form that the
// tests can compare as text.
QByteArray json(const nlohmann::ordered_json &value)
{
    return QByteArray::fromStdString(value.dump());
}

} // namespace

class CatalogCompletionTest : public QObject
{
    Q_OBJECT
private slots:
    // Expected: groups only for the unknown ids `mine` and `kelp`, in first-seen order, and `mine`
    // takes the name and colour of its second specimen. The duplicate `Crab X` gives one species,
    // and the specimen with no group id gives nothing. The flora specimen with an empty species
    // name adds a group but no species.
    void missingEntriesFromSpecimens()
    {
        SaveLoadFixture f(false);
        // With the default group removed, the test expects its specimen's species to be listed
        // under the old id while no group is recreated for it.
        f.species.removeDefaultGroup(kMollusks);
        const QList<Specimen> specimens{
            specimenOf("mine", "Mine", "Crab X"),
            specimenOf(kArthropods, "Arthropodes", "Macropodia spp", kMacropodia),
            specimenOf(kArthropods, "Arthropodes", "Macropodia spp"),
            specimenOf(kArthropods, "Arthropodes", "New snail", "snail-1"),
            specimenOf(kMollusks, "Mollusques", "Lost one"),
            specimenOf("", "No group", "Loose"),
            specimenOf("mine", "Mine renamed", "Crab X", {}, "#00ff00"),
            specimenOf("kelp", "Kelps", "", {}, "#006400", SpecimenType::Flora),
        };
        const CatalogCompletion missing = CatalogCompletion::missingFrom(specimens, f.species);

        QCOMPARE(missing.groups.size(), 2);
        // A completed group has an empty description and sort order 999, and its id is written
        // last.
        QCOMPARE(json(missing.groups[0].toJson()),
                 QByteArray("{\"name\":\"Mine renamed\",\"type\":\"fauna\",\"color\":\"#00ff00\","
                            "\"description\":\"\",\"sortOrder\":999,\"id\":\"mine\"}"));
        QCOMPARE(json(missing.groups[1].toJson()),
                 QByteArray("{\"name\":\"Kelps\",\"type\":\"flora\",\"color\":\"#006400\","
                            "\"description\":\"\",\"sortOrder\":999,\"id\":\"kelp\"}"));

        QCOMPARE(missing.species.size(), 3);
        // A species without an id has no `id` member at all; with one (`snail-1` below), the id
        // comes first.
        QCOMPARE(json(missing.species[0].toJson()),
                 QByteArray("{\"name\":\"Crab X\",\"groupId\":\"mine\"}"));
        QCOMPARE(json(missing.species[1].toJson()),
                 "{\"id\":\"snail-1\",\"name\":\"New snail\",\"groupId\":\"" +
                     kArthropods.toUtf8() + "\"}");
        QCOMPARE(json(missing.species[2].toJson()),
                 "{\"name\":\"Lost one\",\"groupId\":\"" + kMollusks.toUtf8() + "\"}");
    }

    void groupColourDefaultsToGrey()
    {
        SaveLoadFixture f(false);
        const CatalogCompletion missing =
            CatalogCompletion::missingFrom({specimenOf("mine", "Mine", "Sp")}, f.species);
        QCOMPARE(missing.groups.size(), 1);
        // The specimen gives no colour, so the group falls back to this grey.
        QCOMPARE(missing.groups.first().color, QStringLiteral("#808080"));
    }

    void appendedAfterTheCustomLists()
    {
        SaveLoadFixture f(false);
        const QString own =
            f.species.addCustomGroup(SpeciesGroup::makeCustom("fauna", "Own", "", "#111111", 5));
        f.species.addCustomSpecies(Species::makeCustom("Own sp.", own));
        // The first specimen's group and species already exist, so only `Mine` and `Crab X` are
        // appended, after `Own` and `Own sp.`.
        CatalogCompletion::complete(
            f.species, {specimenOf(own, "Own", "Own sp."), specimenOf("mine", "Mine", "Crab X")});
        QCOMPARE(namesOf(f.species.getCustomGroups()), (QStringList{"Own", "Mine"}));
        QCOMPARE(namesOf(f.species.getCustomSpecies()), (QStringList{"Own sp.", "Crab X"}));

        const QList<SpeciesGroup> groups = f.species.getCustomGroups();
        // A second run over an entry that is now present must leave the groups exactly as they
        // were, with no duplicate.
        CatalogCompletion::complete(f.species, {specimenOf("mine", "Mine", "Crab X")});
        QCOMPARE(f.species.getCustomGroups(), groups);
    }

    // Loading completes the catalog from the specimens; the file's own custom lists, applied
    // after, take the place of what was completed.
    void loadCompletesThenTheFileReplaces()
    {
        SaveLoadFixture f;
        f.setMode(AnalysisMode::Fauna);
        // `storedFauna` gives the group colour `#ff0000`, which the completed group takes, as
        // checked below.
        const QJsonArray specimens{storedFauna("mine", "Mine", "Crab X", "crab-x")};
        f.load(analysisFile({{"specimens", specimens}}));
        QCOMPARE(namesOf(f.species.getCustomGroups()), QStringList{"Mine"});
        QCOMPARE(idsOf(f.species.getCustomSpecies()), QStringList{"crab-x"});
        QCOMPARE(f.species.getGroupById("mine")->color, QStringLiteral("#ff0000"));

        const QJsonArray fileGroups{QJsonObject{{"id", "theirs"},
                                                {"type", "fauna"},
                                                {"sortOrder", 3},
                                                {"color", "#0000ff"},
                                                {"name", "Theirs"}}};
        // The file lists custom groups but no custom species, so `Theirs` takes the place of the
        // completed `Mine` while the completed species `crab-x` stays.
        f.load(analysisFile({{"specimens", specimens}, {"customSpeciesGroups", fileGroups}}));
        QCOMPARE(namesOf(f.species.getCustomGroups()), QStringList{"Theirs"});
        QCOMPARE(idsOf(f.species.getCustomSpecies()), QStringList{"crab-x"});
    }

    // A deleted entry in the file removes the default group it names, and the catalog then reports
    // exactly that one deletion.
    void deletionsOfTheFileAreShown()
    {
        SaveLoadFixture f;
        QVERIFY(f.species.getGroupById(kMollusks));
        const QJsonArray deleted{QJsonObject{{"id", kMollusks},
                                             {"type", "group"},
                                             {"name", "Mollusques"},
                                             {"deletedAt", "2025-06-28T09:15:00.000Z"}}};
        f.load(analysisFile({{"deletedSpeciesEntries", deleted}}));
        QVERIFY(!f.species.getGroupById(kMollusks));
        QCOMPARE(f.species.getAllDeletedEntries().size(), 1);
    }
};

DUVUVED_TEST(CatalogCompletionTest)
#include "tst_SaveLoadCatalog.moc"
