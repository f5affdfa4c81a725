/*
 * Exercises how a species provider changes. Deleting built-in entries records one deletion each;
 * renaming a built-in entry keeps one item per id; custom groups and species are added, updated
 * and removed in place; imports replace only the parts they carry; installed deletions are taken
 * as given; and two providers over one language keep separate registries. Signals are counted
 * through SpeciesSignals in the order groups, species, custom groups, custom species, deleted
 * entries, renamed items, catalog. This shows whether a call emitted any of them or was silent.
 * Each case starts from a fresh French fixture.
 */
#include "TestRegistry.h"

#include "SpeciesTestFixture.h"

#include <QRegularExpression>
#include <QTest>

using namespace duvuved;
using namespace duvuved::test;

// Changes of the catalog: custom entries, deletions, renames, import and export, and the
// registries each catalog keeps of its own.
class SpeciesProviderChangesTest : public QObject
{
    Q_OBJECT
private slots:
    void deletingABuiltInSpeciesTwiceRecordsOneEntry()
    {
        SpeciesFixture f;
        SpeciesProvider &p = f.provider;
        const QString aslia = builtInSpeciesId(kEchinoderms, QStringLiteral("Aslia spp"));
        SpeciesSignals spies(p);
        p.removeDefaultSpecies(aslia);
        p.removeDefaultSpecies(aslia);
        // The second deletion of the same id is silent: species, deleted entries and catalog each
        // fire once in total, and groups never fire.
        QCOMPARE(spies.counts(), (QList<int>{0, 1, 0, 0, 1, 0, 1}));

        const QList<DeletedEntry> entries = p.getAllDeletedEntries();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().id, aslia);
        QCOMPARE(entries.first().type, QStringLiteral("species"));
        QCOMPARE(entries.first().name, QStringLiteral("Aslia spp"));
        // deletedAt is a UTC time with milliseconds and a trailing Z.
        static const QRegularExpression utc(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"));
        QVERIFY2(utc.match(entries.first().deletedAt).hasMatch(),
                 qPrintable(entries.first().deletedAt));
        // Only the first 60 characters are compared; they cover the id and the type key, which
        // come first in the JSON.
        QCOMPARE(QString::fromStdString(entries.first().toJson().dump()).left(60),
                 QStringLiteral(R"({"id":"%1","type":"species",)").arg(aslia).left(60));

        // The deletion holds in both languages: Echinoderms drops from 10 species to 9.
        for (const QString &language : {QStringLiteral("fr"), QStringLiteral("en")}) {
            f.switchTo(language);
            QVERIFY(!p.getSpeciesById(aslia));
            QVERIFY(!idsOf(p.species()).contains(aslia));
            QCOMPARE(p.getSpeciesByGroupId(kEchinoderms).size(), 9);
            QVERIFY(!p.isCustomSpecies(aslia));
        }
    }

    void deletionRecordsTheDisplayedName()
    {
        SpeciesFixture f;
        SpeciesProvider &p = f.provider;
        f.switchTo(QStringLiteral("en"));
        p.updateDefaultGroup(kMollusks, {.name = QStringLiteral("Shells")});
        p.removeDefaultGroup(kMollusks);
        p.removeDefaultSpecies(builtInSpeciesId(kEchinoderms, QStringLiteral("Others")));
        // Each entry keeps the name shown when it was deleted: the renamed "Shells" and the
        // English "Others". The entries come in deletion order, so the group is first.
        QCOMPARE(namesOf(p.getAllDeletedEntries()), (QStringList{"Shells", "Others"}));
        QCOMPARE(p.getAllDeletedEntries().first().type, QStringLiteral("group"));
    }

    void deletingABuiltInGroupKeepsItsSpecies()
    {
        SpeciesFixture f;
        SpeciesProvider &p = f.provider;
        p.removeDefaultGroup(kEchinoderms);
        QVERIFY(!p.getGroupById(kEchinoderms));
        // Hiding the group leaves five of the six fauna groups, while its 10 species stay listed
        // under its id.
        QCOMPARE(p.getFaunaGroups().size(), 5);
        QCOMPARE(p.getSpeciesByGroupId(kEchinoderms).size(), 10);
        QVERIFY(!p.isCustomGroup(kEchinoderms));

        // A deleted group is no longer visible, so it can be neither renamed nor deleted again.
        SpeciesSignals spies(p);
        p.updateDefaultGroup(kEchinoderms, {.name = QStringLiteral("Oursins")});
        p.removeDefaultGroup(kEchinoderms);
        QCOMPARE(spies.total(), 0);
        QCOMPARE(p.getAllDeletedEntries().size(), 1);
        // The refused rename recorded no item.
        QVERIFY(p.exportUserCustomizations().renamedItems->isEmpty());
    }

    void renamingTwiceKeepsOneItemAtTheEnd()
    {
        SpeciesFixture f;
        SpeciesProvider &p = f.provider;
        const QString macropodia = builtInSpeciesId(kArthropods, QStringLiteral("Macropodia spp"));
        p.updateDefaultGroup(kMollusks, {.name = QStringLiteral("Coquillages")});
        p.updateDefaultSpecies(macropodia, {.name = QStringLiteral("Araignée")});
        SpeciesSignals spies(p);
        p.updateDefaultGroup(kMollusks, {.name = QStringLiteral("Gastéropodes et bivalves")});
        // A rename fires groups, renamed items and catalog once each.
        QCOMPARE(spies.counts(), (QList<int>{1, 0, 0, 0, 0, 1, 1}));

        // There is one item per renamed id. The group renamed again moves after the species, and
        // its original name is the one it had just before this latest rename.
        const QList<RenamedItem> items = *p.exportUserCustomizations().renamedItems;
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.first().id, macropodia);
        QCOMPARE(items.last(), RenamedItem::make(kMollusks, QStringLiteral("group"),
                                                 QStringLiteral("Gastéropodes et bivalves"),
                                                 QStringLiteral("Coquillages")));
        // Renames hold in every language, so the English list shows the French names given.
        f.switchTo(QStringLiteral("en"));
        QCOMPARE(p.getGroupById(kMollusks)->name, QStringLiteral("Gastéropodes et bivalves"));
        QCOMPARE(p.getSpeciesById(macropodia)->name, QStringLiteral("Araignée"));
    }

    void renamingBackToTheTableNameStaysACustomisation()
    {
        SpeciesFixture f;
        SpeciesProvider &p = f.provider;
        p.updateDefaultGroup(kMollusks, {.name = QStringLiteral("Coquillages")});
        p.updateDefaultGroup(kMollusks, {.name = QStringLiteral("Mollusques")});
        const QList<RenamedItem> items = *p.exportUserCustomizations().renamedItems;
        // Naming the group back to its table name still leaves one item. Its original name is the
        // previous rename, "Coquillages", and not the table name.
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().newName, QStringLiteral("Mollusques"));
        QCOMPARE(items.first().originalName, QStringLiteral("Coquillages"));
        // The rename holds in every language, so the English list shows the French name.
        f.switchTo(QStringLiteral("en"));
        QCOMPARE(p.getGroupById(kMollusks)->name, QStringLiteral("Mollusques"));
    }

    void builtInUpdatesTakeOnlyANewName()
    {
        SpeciesFixture f;
        SpeciesProvider &p = f.provider;
        const SpeciesGroup before = *p.getGroupById(kMollusks);
        SpeciesSignals spies(p);
        // A colour alone, or a name equal to the current one together with a description, changes
        // nothing and emits nothing.
        p.updateDefaultGroup(kMollusks, {.color = QStringLiteral("#000000")});
        p.updateDefaultGroup(kMollusks, {.name = QStringLiteral("Mollusques"),
                                         .description = QStringLiteral("autre")});
        QCOMPARE(spies.total(), 0);
        QCOMPARE(*p.getGroupById(kMollusks), before);

        // Only the new name is taken; the type, colour and sort order given here are ignored.
        p.updateDefaultGroup(kMollusks, {.type = QStringLiteral("flora"),
                                         .name = QStringLiteral("Coquillages"),
                                         .color = QStringLiteral("#000000"),
                                         .sortOrder = 9});
        SpeciesGroup expected = before;
        expected.name = QStringLiteral("Coquillages");
        QCOMPARE(*p.getGroupById(kMollusks), expected);

        const QString aslia = builtInSpeciesId(kEchinoderms, QStringLiteral("Aslia spp"));
        // The group given in the update is ignored for a built-in species, which stays in its
        // table group.
        p.updateDefaultSpecies(aslia, {QStringLiteral("Aslia lefevrei"), kMollusks});
        QCOMPARE(p.getSpeciesById(aslia)->groupId, kEchinoderms);
        QCOMPARE(p.getSpeciesById(aslia)->name, QStringLiteral("Aslia lefevrei"));
    }

    void operationsOnTheWrongKindOfEntryDoNothing()
    {
        SpeciesFixture f;
        SpeciesProvider &p = f.provider;
        const QString group = p.addCustomGroup(SpeciesGroup::makeCustom(
            QStringLiteral("fauna"), QStringLiteral("Vers"), {}, QStringLiteral("#111111"), 7));
        const QString species =
            p.addCustomSpecies(Species::makeCustom(QStringLiteral("Ver"), group));
        const QString deleted = builtInSpeciesId(kMollusks, QStringLiteral("Trivia arctica"));
        const QString aslia = builtInSpeciesId(kEchinoderms, QStringLiteral("Aslia spp"));
        // One deletion, so that the snapshots taken next hold some state.
        p.removeDefaultSpecies(deleted);
        const UserCustomizations customizations = p.exportUserCustomizations();
        const QList<DeletedEntry> deletions = p.getAllDeletedEntries();
        const QString unknown = QStringLiteral("00000000-0000-4000-8000-000000000000");

        // Each call hits the wrong kind of entry: custom operations on built-in ids, built-in
        // operations on custom ids, an unknown id, or an entry already deleted.
        SpeciesSignals spies(p);
        p.removeCustomGroup(kMollusks);
        p.removeCustomSpecies(aslia);
        p.updateCustomGroup(kMollusks, {.name = QStringLiteral("X")});
        p.updateCustomSpecies(aslia, {QStringLiteral("X"), std::nullopt});
        p.removeDefaultGroup(group);
        p.removeDefaultSpecies(species);
        p.removeDefaultGroup(unknown);
        p.removeDefaultSpecies(deleted);
        p.updateDefaultGroup(group, {.name = QStringLiteral("X")});
        p.updateDefaultSpecies(species, {QStringLiteral("X"), std::nullopt});
        p.updateDefaultSpecies(deleted, {QStringLiteral("X"), std::nullopt});
        p.updateDefaultSpecies(unknown, {QStringLiteral("X"), std::nullopt});
        p.removeCustomGroup(unknown); // custom, but there is none with this id
        // Setting the custom groups to themselves, and refreshing unchanged deletions, also count
        // as no change.
        p.setCustomGroups(p.getCustomGroups());
        p.refreshDeletions();
        QCOMPARE(spies.total(), 0);
        QCOMPARE(p.exportUserCustomizations(), customizations);
        QCOMPARE(p.getAllDeletedEntries(), deletions);
    }

    void customEntriesAreAddedUpdatedAndRemovedInPlace()
    {
        SpeciesFixture f;
        SpeciesProvider &p = f.provider;
        const QString given = QStringLiteral("6f1e3c1a-2b7d-4c8e-9a0b-1c2d3e4f5a6b");
        SpeciesGroup withId = SpeciesGroup::makeCustom(QStringLiteral("flora"), QStringLiteral("A"),
                                                       {}, QStringLiteral("#010101"), 5);
        withId.id = given;
        // An id already set is kept; without one, a version-4 id is made, as the next check shows.
        QCOMPARE(p.addCustomGroup(withId), given);
        const QString made = p.addCustomGroup(
            SpeciesGroup::makeCustom(QStringLiteral("fauna"), QStringLiteral("B"),
                                     QStringLiteral("d"), QStringLiteral("#020202"), 7));
        static const QRegularExpression v4(QStringLiteral(
            "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
        QVERIFY(v4.match(made).hasMatch());
        // Custom group JSON is written with members in the order type, name, description, color,
        // sortOrder, id.
        QCOMPARE(
            p.getCustomGroups().last().layout.keys(),
            (std::vector<std::string>{"type", "name", "description", "color", "sortOrder", "id"}));

        // Every custom entry with the id is updated or removed, duplicates included.
        p.addCustomGroup(withId);
        SpeciesSignals spies(p);
        p.updateCustomGroup(
            given, {.name = QStringLiteral("Renommé"), .description = QStringLiteral("neuf")});
        // Updating a custom group fires groups, custom groups and catalog once each.
        QCOMPARE(spies.counts(), (QList<int>{1, 0, 1, 0, 0, 0, 1}));
        // Both copies with the given id are renamed, and they keep their places.
        QCOMPARE(namesOf(p.getCustomGroups()), (QStringList{"Renommé", "B", "Renommé"}));
        QCOMPARE(QString::fromStdString(p.getCustomGroups().first().toJson().dump()),
                 QStringLiteral(R"({"type":"flora","name":"Renommé","description":"neuf",)"
                                "\"color\":\"#010101\",\"sortOrder\":5,\"id\":\"%1\"}")
                     .arg(given));
        // Removal takes every copy with the id, leaving only the made group.
        p.removeCustomGroup(given);
        QCOMPARE(idsOf(p.getCustomGroups()), QStringList{made});

        const QString species = p.addCustomSpecies(Species::makeCustom(QStringLiteral("S"), made));
        // A null name keeps "S" and only the group changes: Mollusks now lists its 17 built-in
        // species plus this one, 18 in all.
        p.updateCustomSpecies(species, {std::nullopt, kMollusks});
        QCOMPARE(p.getSpeciesByGroupId(kMollusks).size(), 18);
        QCOMPARE(
            QString::fromStdString(p.getCustomSpecies().first().toJson().dump()),
            QStringLiteral(R"({"name":"S","groupId":"%1","id":"%2"})").arg(kMollusks, species));
        p.removeCustomSpecies(species);
        QVERIFY(p.getCustomSpecies().isEmpty());
    }

    void importReplacesOnlyThePartsItCarries()
    {
        SpeciesFixture f;
        SpeciesProvider &p = f.provider;
        p.updateDefaultGroup(kMollusks, {.name = QStringLiteral("Coquillages")});
        const QString group = p.addCustomGroup(SpeciesGroup::makeCustom(
            QStringLiteral("fauna"), QStringLiteral("Vers"), {}, QStringLiteral("#111111"), 7));
        p.addCustomSpecies(Species::makeCustom(QStringLiteral("Ver"), group));
        const UserCustomizations saved = p.exportUserCustomizations();
        QCOMPARE(saved.renamedItems->size(), 1);
        QCOMPARE(saved.customGroups->size(), 1);
        QCOMPARE(saved.customSpecies->size(), 1);

        // Only customGroups is set: the empty list clears the custom groups, and the species and
        // renames, left unset, are untouched.
        UserCustomizations withoutRenames;
        withoutRenames.customGroups = QList<SpeciesGroup>{};
        p.importUserCustomizations(withoutRenames);
        QVERIFY(p.getCustomGroups().isEmpty());
        QCOMPARE(p.getCustomSpecies().size(), 1);
        QCOMPARE(p.getGroupById(kMollusks)->name, QStringLiteral("Coquillages"));

        UserCustomizations clearRenames;
        // An empty renames list clears every rename, so the group shows its table name again.
        clearRenames.renamedItems = QList<RenamedItem>{};
        SpeciesSignals spies(p);
        p.importUserCustomizations(clearRenames);
        QCOMPARE(spies.counts(), (QList<int>{1, 0, 0, 0, 0, 1, 1}));
        QCOMPARE(p.getGroupById(kMollusks)->name, QStringLiteral("Mollusques"));
        QVERIFY(p.exportUserCustomizations().renamedItems->isEmpty());

        // Importing the saved export restores it exactly, custom group and species included.
        p.importUserCustomizations(saved);
        QCOMPARE(p.exportUserCustomizations(), saved);
        QCOMPARE(p.getGroupById(kMollusks)->name, QStringLiteral("Coquillages"));
        QCOMPARE(p.getFaunaGroups().last().name, QStringLiteral("Vers"));
    }

    void installedDeletionsAreTakenAsTheyAre()
    {
        SpeciesFixture f;
        SpeciesProvider &p = f.provider;
        const QString aslia = builtInSpeciesId(kEchinoderms, QStringLiteral("Aslia spp"));
        const DeletedEntry entry =
            DeletedEntry::make(aslia, QStringLiteral("species"), QStringLiteral("Aslia spp"),
                               QStringLiteral("2025-06-28T10:00:00.000Z"));
        const DeletedEntry group =
            DeletedEntry::make(kSponges, QStringLiteral("group"), QStringLiteral("Éponges"),
                               QStringLiteral("2025-06-28T10:00:01.000Z"));
        SpeciesSignals spies(p);
        // Duplicates are stored as given and not merged, and both a group and a species disappear.
        p.replaceDeletedEntries({entry, entry, group});
        QCOMPARE(spies.counts(), (QList<int>{1, 1, 0, 0, 1, 0, 1}));
        QCOMPARE(p.getAllDeletedEntries(), (QList<DeletedEntry>{entry, entry, group}));
        QVERIFY(!p.getSpeciesById(aslia));
        QVERIFY(!p.getGroupById(kSponges));
        spies.clear();
        // Refreshing when nothing has changed emits nothing.
        p.refreshDeletions();
        QCOMPARE(spies.total(), 0);

        // Installing an empty list brings both entries back and fires the same signals once more.
        p.replaceDeletedEntries({});
        QVERIFY(p.getGroupById(kSponges));
        QVERIFY(p.getSpeciesById(aslia));
        QCOMPARE(spies.counts(), (QList<int>{1, 1, 0, 0, 1, 0, 1}));
    }

    void twoCatalogsKeepTheirOwnDeletionsAndRenames()
    {
        SpeciesFixture f;
        SpeciesProvider &first = f.provider;
        const QString aslia = builtInSpeciesId(kEchinoderms, QStringLiteral("Aslia spp"));
        const QString asliaName = first.getSpeciesById(aslia)->name;
        const QString arthropodsName = first.getGroupById(kArthropods)->name;
        first.removeDefaultGroup(kSponges);
        first.updateDefaultSpecies(aslia, {QStringLiteral("Concombre"), std::nullopt});

        // A catalog made afterwards starts from empty registries, and its own changes stay
        // its own.
        SpeciesProvider second(f.language);
        QVERIFY(second.getAllDeletedEntries().isEmpty());
        QVERIFY(second.exportUserCustomizations().renamedItems->isEmpty());
        QVERIFY(second.getGroupById(kSponges));
        QCOMPARE(second.getSpeciesById(aslia)->name, asliaName);

        SpeciesSignals firstSpies(first);
        second.removeDefaultGroup(kMollusks);
        second.updateDefaultGroup(kArthropods, {.name = QStringLiteral("Crustacés")});
        second.replaceDeletedEntries({});
        // Changes made through the second provider reach neither the first provider's signals nor
        // its registries.
        QCOMPARE(firstSpies.total(), 0);
        QCOMPARE(first.getAllDeletedEntries().size(), 1);
        QVERIFY(!first.getGroupById(kSponges));
        QVERIFY(first.getGroupById(kMollusks));
        QCOMPARE(first.getSpeciesById(aslia)->name, QStringLiteral("Concombre"));
        QCOMPARE(first.getGroupById(kArthropods)->name, arthropodsName);
        QCOMPARE(second.getGroupById(kArthropods)->name, QStringLiteral("Crustacés"));
        // The first provider still has its one rename, of the species.
        QCOMPARE(first.exportUserCustomizations().renamedItems->size(), 1);
    }
};

DUVUVED_TEST(SpeciesProviderChangesTest)
#include "tst_SpeciesProviderChanges.moc"
