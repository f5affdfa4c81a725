/*
 * Checks the merged species catalog that a SpeciesFixture builds. The catalog joins built-in
 * groups and species in the current language with custom ones. It also covers the locale used to
 * sort names and the lookups by id, group and type. Each test makes its own fixture, so
 * customisations never leak between tests. Language changes only through the fixture's switchTo,
 * and the collation locale follows it unless it is set directly afterwards.
 */
#include "TestRegistry.h"

#include "SpeciesTestFixture.h"

#include <QTest>

using namespace duvuved;
using namespace duvuved::test;

// The merged catalog: language, order, sorting and the typed queries.
class SpeciesProviderQueriesTest : public QObject
{
    Q_OBJECT
private slots:
    void groupsFollowTheLanguageAndCustomisationsStay()
    {
        SpeciesFixture f;
        SpeciesProvider &p = f.provider;
        // The order is not alphabetical ('Éponges' comes after 'Mollusques'), and the catch-all
        // 'Autres' comes last.
        QCOMPARE(
            namesOf(p.getFaunaGroups()),
            (QStringList{"Arthropodes et Annélides", "Echinodermes",
                         "Bryozoaires - Cnidaires - Ascidies", "Mollusques", "Éponges", "Autres"}));
        // Ten built-in groups in all: the six fauna groups above plus the four flora groups shown
        // in English further down.
        QCOMPARE(p.groups().size(), 10);
        QCOMPARE(p.species().size(), 83);
        QCOMPARE(p.collationLocale().language(), QLocale::French);

        // One customisation of each kind is made before the switch: a custom group with sort order
        // 7, a renamed built-in group, a deleted built-in group and a deleted built-in species.
        // All four must survive the language change.
        p.addCustomGroup(SpeciesGroup::makeCustom(QStringLiteral("fauna"), QStringLiteral("Vers"),
                                                  {}, QStringLiteral("#123456"), 7));
        p.updateDefaultGroup(kMollusks, {.name = QStringLiteral("Coquillages")});
        p.removeDefaultGroup(kSponges);
        p.removeDefaultSpecies(builtInSpeciesId(kEchinoderms, QStringLiteral("Aslia spp")));
        // Ids are captured here so a later check can show that the switch changed names only, not
        // which groups exist or their order.
        const QStringList idsBefore = idsOf(p.getFaunaGroups());

        SpeciesSignals spies(p);
        f.switchTo(QStringLiteral("en"));
        // One language switch: both merged lists change, the custom lists and registries not.
        QCOMPARE(spies.counts(), (QList<int>{1, 1, 0, 0, 0, 0, 1}));
        // In English the renamed group keeps its user-given French name and the deleted sponge
        // group stays gone. The custom 'Vers', with sort order 7, lands after 'Others'.
        QCOMPARE(namesOf(p.getFaunaGroups()), (QStringList{"Arthropods and Annelids", "Echinoderms",
                                                           "Bryozoans - Cnidarians - Ascidians",
                                                           "Coquillages", "Others", "Vers"}));
        QCOMPARE(idsOf(p.getFaunaGroups()), idsBefore);
        QCOMPARE(namesOf(p.getFloraGroups()),
                 (QStringList{"Crustose algae", "Erect Algae", "Free-living algae", "Others"}));
        // Echinoderms lists ten built-in species in the sorting test below; one was deleted above,
        // leaving 9, so species deletions also persist across the switch.
        QCOMPARE(p.getSpeciesByGroupId(kEchinoderms).size(), 9);
        QCOMPARE(p.collationLocale().language(), QLocale::English);

        // Switching back shows that the rename is stored as plain text, not per language, while
        // untouched groups return to their French names.
        f.switchTo(QStringLiteral("fr"));
        QCOMPARE(p.getGroupById(kMollusks)->name, QStringLiteral("Coquillages"));
        QCOMPARE(p.getGroupById(kArthropods)->name, QStringLiteral("Arthropodes et Annélides"));
    }

    void speciesSortedByNameForTheLocale_data()
    {
        // Language and collation are separate columns because the test sets the collation locale
        // after the language switch, which may override the locale the switch chose.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QLocale>("collation");
        QTest::addColumn<QStringList>("expected");
        // "échinide bleu" sorts among the E's: the comparison is locale-aware, not by code
        // point, and "Autres"/"Others" is sorted like any other name.
        QTest::newRow("fr") << "fr" << QLocale(QStringLiteral("fr"))
                            << QStringList{"Aslia spp",
                                           "Asterina gibbosa",
                                           "Autres",
                                           "Echinaster sepositus",
                                           "échinide bleu",
                                           "Echinus esculentus",
                                           "Ocnus lacteus",
                                           "Ophiocomina nigra",
                                           "Ophiothrix fragilis",
                                           "Paracentrotus lividus",
                                           "Psammechinus miliaris"};
        // In English the catch-all is 'Others' and sorts between 'Ophiothrix' and 'Paracentrotus'.
        // The custom French name keeps its place among the E's in both rows.
        QTest::newRow("en") << "en" << QLocale(QStringLiteral("en"))
                            << QStringList{"Aslia spp",
                                           "Asterina gibbosa",
                                           "Echinaster sepositus",
                                           "échinide bleu",
                                           "Echinus esculentus",
                                           "Ocnus lacteus",
                                           "Ophiocomina nigra",
                                           "Ophiothrix fragilis",
                                           "Others",
                                           "Paracentrotus lividus",
                                           "Psammechinus miliaris"};
    }
    void speciesSortedByNameForTheLocale()
    {
        QFETCH(QString, language);
        QFETCH(QLocale, collation);
        QFETCH(QStringList, expected);
        SpeciesFixture f;
        // The custom species is added before the switch, so it must still be sorted in with the
        // built-in ones afterwards.
        f.provider.addCustomSpecies(
            Species::makeCustom(QStringLiteral("échinide bleu"), kEchinoderms));
        f.switchTo(language);
        f.provider.setCollationLocale(collation);
        QCOMPARE(namesOf(f.provider.getSpeciesByGroupId(kEchinoderms)), expected);
        // An unknown group id gives an empty list rather than an error.
        QVERIFY(f.provider.getSpeciesByGroupId(QStringLiteral("no-such-group")).isEmpty());
    }

    void equalSortOrdersKeepBuiltInGroupsFirst()
    {
        SpeciesFixture f;
        SpeciesProvider &p = f.provider;
        // Sort orders 6 and 0 on fauna, and 1 on flora, place custom groups among the built-in
        // ones, including ties with built-in sort orders.
        const QString late = p.addCustomGroup(SpeciesGroup::makeCustom(
            QStringLiteral("fauna"), QStringLiteral("Tardif"), {}, QStringLiteral("#000000"), 6));
        const QString early = p.addCustomGroup(SpeciesGroup::makeCustom(
            QStringLiteral("fauna"), QStringLiteral("Premier"), {}, QStringLiteral("#000000"), 0));
        const QString flora = p.addCustomGroup(SpeciesGroup::makeCustom(
            QStringLiteral("flora"), QStringLiteral("Herbiers"), {}, QStringLiteral("#000000"), 1));
        const QList<SpeciesGroup> fauna = p.getFaunaGroups();
        // Six built-in fauna groups plus the two custom ones make 8.
        QCOMPARE(fauna.size(), 8);
        // Sort order 0 puts 'Premier' ahead of every built-in fauna group, even though it was
        // added after 'Tardif'.
        QCOMPARE(fauna.first().id, std::optional<QString>(early));
        // On a tie the built-in group is placed first, so 'Tardif' follows the built-in catch-all
        // at the end.
        QCOMPARE(fauna.at(6).id, std::optional<QString>(kFaunaOthers));
        QCOMPARE(fauna.at(7).id, std::optional<QString>(late));
        // 'Herbiers', with sort order 1, lands second among the flora groups.
        QCOMPARE(namesOf(p.getFloraGroups()),
                 (QStringList{"Algues encroutantes", "Herbiers", "Algues dressées", "Algues libres",
                              "Autres"}));
        // The merged list itself is not sorted: built-in in table order, then custom in order.
        QCOMPARE(idsOf(p.groups()).mid(10), (QStringList{late, early, flora}));
    }

    void lookupsAndCustomChecks()
    {
        SpeciesFixture f;
        SpeciesProvider &p = f.provider;
        // The id of a built-in species is built from its group id and a name key. Here the key
        // 'Others' resolves to the French display name 'Autres'.
        const QString others = builtInSpeciesId(kEchinoderms, QStringLiteral("Others"));
        QCOMPARE(p.getSpeciesById(others)->name, QStringLiteral("Autres"));
        QCOMPARE(p.getGroupById(kEchinoderms)->color, QStringLiteral("#4ECDC4"));
        QVERIFY(!p.getSpeciesById(QStringLiteral("unknown")));
        QVERIFY(!p.getGroupById(QStringLiteral("unknown")));
        // These checks do not look at the kind of id: a species id counts as a custom group, and a
        // group id or an unknown id counts as a custom species. A false answer only means 'a
        // built-in of this kind'.
        QVERIFY(!p.isCustomGroup(kEchinoderms));
        QVERIFY(!p.isCustomSpecies(others));
        QVERIFY(p.isCustomGroup(others));
        QVERIFY(p.isCustomSpecies(kEchinoderms));
        QVERIFY(p.isCustomSpecies(QStringLiteral("unknown")));

        // A custom species restored without an identifier is listed but found by no id.
        Species noId = Species::makeCustom(QStringLiteral("Sans id"), kEchinoderms);
        // setCustomSpecies replaces the whole custom list, as when restoring saved data. A record
        // from makeCustom carries no id unless addCustomSpecies gives it one.
        p.setCustomSpecies({noId});
        QVERIFY(namesOf(p.getSpeciesByGroupId(kEchinoderms)).contains(QStringLiteral("Sans id")));
        // An empty id must not match the record that has no id.
        QVERIFY(!p.getSpeciesById(QString()));
    }

    void customSpeciesByTypeFollowTheirVisibleGroup()
    {
        SpeciesFixture f;
        SpeciesProvider &p = f.provider;
        const QString herbiers = p.addCustomGroup(SpeciesGroup::makeCustom(
            QStringLiteral("flora"), QStringLiteral("Herbiers"), {}, QStringLiteral("#00aa00"), 5));
        const QString zostera =
            p.addCustomSpecies(Species::makeCustom(QStringLiteral("Zostera marina"), herbiers));
        const QString snail =
            p.addCustomSpecies(Species::makeCustom(QStringLiteral("Escargot"), kMollusks));
        // A species whose group id matches no group stays in the full custom list but belongs to
        // neither type.
        p.addCustomSpecies(Species::makeCustom(QStringLiteral("Orphelin"), QStringLiteral("gone")));
        QCOMPARE(idsOf(p.getCustomSpecies(SpeciesType::Flora)), QStringList{zostera});
        QCOMPARE(idsOf(p.getCustomSpecies(SpeciesType::Fauna)), QStringList{snail});
        QCOMPARE(p.getCustomSpecies().size(), 3);
        QCOMPARE(idsOf(p.getCustomGroups(SpeciesType::Flora)), QStringList{herbiers});
        QVERIFY(p.getCustomGroups(SpeciesType::Fauna).isEmpty());

        // Removing a custom group leaves its species in the custom list, where typed queries
        // no longer find them; deleting a built-in group does the same to its custom species.
        p.removeCustomGroup(herbiers);
        QVERIFY(p.getCustomGroups().isEmpty());
        QCOMPARE(p.getCustomSpecies().size(), 3);
        QVERIFY(p.getCustomSpecies(SpeciesType::Flora).isEmpty());
        // Lookups by group id and by species id still find the orphaned species; only the typed
        // queries depend on the group existing.
        QCOMPARE(p.getSpeciesByGroupId(herbiers).size(), 1);
        QVERIFY(p.getSpeciesById(zostera));

        // Deleting the built-in mollusk group hides the custom snail from the fauna query. The
        // group's id still returns 18 species.
        p.removeDefaultGroup(kMollusks);
        QVERIFY(p.getCustomSpecies(SpeciesType::Fauna).isEmpty());
        QCOMPARE(p.getSpeciesByGroupId(kMollusks).size(), 18);
    }
};

DUVUVED_TEST(SpeciesProviderQueriesTest)
#include "tst_SpeciesProviderQueries.moc"
