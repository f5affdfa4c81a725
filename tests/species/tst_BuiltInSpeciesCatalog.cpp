/*
 * Pins down the built-in species tables. It checks the counts per type and language; the ten
 * groups with their ids, types, sort orders, colours and names; the member order of their JSON;
 * names at chosen indices in both languages; the form of the identifiers and their sharing between
 * the two tables; and the use of the French table for other languages. The helpers look up a table
 * by language and count species by the type of the group that owns them.
 */
#include "TestRegistry.h"

#include "species/BuiltInSpeciesCatalog.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace duvuved;

namespace {

// Any code other than "en" gives the French table, as the last test shows.
const SpeciesCatalog &table(const QString &language)
{
    return BuiltInSpeciesCatalog::forLanguage(language);
}

// A species whose group id matches no group is not counted, because groupById finds nothing for
// it.
int countOfType(const SpeciesCatalog &catalog, const QString &type)
{
    int count = 0;
    for (const Species &species : catalog.species) {
        const auto owner = catalog.groupById(species.groupId);
        if (owner && owner->type == type)
            ++count;
    }
    return count;
}

} // namespace

class BuiltInSpeciesCatalogTest : public QObject
{
    Q_OBJECT
private slots:
    void countsPerTypeAndLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("fr") << QStringLiteral("fr");
        QTest::newRow("en") << QStringLiteral("en");
    }
    void countsPerTypeAndLanguage()
    {
        QFETCH(QString, language);
        const SpeciesCatalog &catalog = table(language);
        QCOMPARE(catalog.version, QStringLiteral("1.0.0"));
        QCOMPARE(catalog.lastUpdated, QStringLiteral("2025-06-28T00:00:00Z"));
        QCOMPARE(catalog.groups.size(), 10);
        // The type counts add up, 63 fauna plus 20 flora making 83, so each species sits in a
        // fauna or flora group.
        QCOMPARE(catalog.species.size(), 83);
        QCOMPARE(countOfType(catalog, QStringLiteral("fauna")), 63);
        QCOMPARE(countOfType(catalog, QStringLiteral("flora")), 20);

        // Species are listed group by group, in group table order, with these sizes.
        const QList<int> sizes{12, 10, 10, 17, 14, 0, 7, 6, 5, 2};
        int index = 0;
        // index moves through the species list in step with the groups, so a species listed out of
        // group order fails the comparison.
        for (int g = 0; g < catalog.groups.size(); ++g) {
            for (int n = 0; n < sizes[g]; ++n, ++index)
                QCOMPARE(catalog.species[index].groupId, *catalog.groups[g].id);
        }
        // Confirms that the sizes used up the whole list, with none left over.
        QCOMPARE(index, 83);
    }

    // Each row gives a group's place in the table, its id, type, sort order, colour and both
    // names. The ids, types, orders and colours are checked to be the same in both languages.
    void groupsInTableOrder_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("sortOrder");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("nameFr");
        QTest::addColumn<QString>("nameEn");
        auto row = [](int index, const char *id, const char *type, int order, const char *color,
                      const char *fr, const char *en) {
            // Row names join the index and the English name, for example "3 Mollusks".
            QTest::addRow("%d %s", index, en)
                << index << QString::fromUtf8(id) << QString::fromUtf8(type) << order
                << QString::fromUtf8(color) << QString::fromUtf8(fr) << QString::fromUtf8(en);
        };
        row(0, "8d9d3837-7b0c-42f3-9f17-81e11090568e", "fauna", 1, "#FF6B6B",
            "Arthropodes et Annélides", "Arthropods and Annelids");
        row(1, "90a9dcd6-39a8-4438-81fd-1854a0cd150d", "fauna", 2, "#4ECDC4", "Echinodermes",
            "Echinoderms");
        row(2, "ce6f163e-301a-4fb0-8551-2dd196a4dab3", "fauna", 3, "#45B7D1",
            "Bryozoaires - Cnidaires - Ascidies", "Bryozoans - Cnidarians - Ascidians");
        row(3, "ac320adb-687d-4a10-b154-989094f1b9bf", "fauna", 4, "#96CEB4", "Mollusques",
            "Mollusks");
        row(4, "80b1c2f9-79b0-4208-bdf3-f6e4d2542e4a", "fauna", 5, "#FFEAA7", "Éponges", "Sponges");
        row(5, "79dcbabb-75e0-4419-a067-2d323714d468", "fauna", 6, "#808080", "Autres", "Others");
        // Sort order starts again at 1 for the flora groups.
        row(6, "0bf0cea6-77fb-4f8b-838c-e89af8dd5e4f", "flora", 1, "#8B4513", "Algues encroutantes",
            "Crustose algae");
        row(7, "8eadffe1-33a1-4dd3-b8cf-6b26cabe59d9", "flora", 2, "#228B22", "Algues dressées",
            "Erect Algae");
        row(8, "3466cb95-83f7-4dad-8309-a7c5858973f2", "flora", 3, "#32CD32", "Algues libres",
            "Free-living algae");
        row(9, "3fa0a25d-2611-4a35-99cc-bbdb4e809f12", "flora", 4, "#808080", "Autres", "Others");
    }
    void groupsInTableOrder()
    {
        QFETCH(int, index);
        QFETCH(QString, id);
        QFETCH(QString, type);
        QFETCH(int, sortOrder);
        QFETCH(QString, color);
        QFETCH(QString, nameFr);
        QFETCH(QString, nameEn);
        for (const QString &language : {QStringLiteral("fr"), QStringLiteral("en")}) {
            const SpeciesGroup &group = table(language).groups.at(index);
            QCOMPARE(group.id, std::optional<QString>(id));
            QCOMPARE(group.type, type);
            QCOMPARE(group.sortOrder, sortOrder);
            QCOMPARE(group.color, color);
            QCOMPARE(group.name, language == QLatin1String("fr") ? nameFr : nameEn);
            // Every group has a description, except the English fauna "Others" at index 5.
            QVERIFY(group.description.has_value() ||
                    (language == QLatin1String("en") && index == 5));
        }
    }

    void descriptionsAndKeyOrder()
    {
        const SpeciesGroup frMollusks = BuiltInSpeciesCatalog::french().groups.at(3);
        QCOMPARE(frMollusks.description, std::optional<QString>(QStringLiteral(
                                             "Animaux à corps mou, souvent avec coquilles")));
        // Built-in records are written with the members id, type, sortOrder, color, name,
        // description; the English fauna "Others" group has no description at all.
        QCOMPARE(QString::fromStdString(frMollusks.toJson().dump()),
                 QStringLiteral(R"({"id":"ac320adb-687d-4a10-b154-989094f1b9bf","type":"fauna",)"
                                "\"sortOrder\":4,\"color\":\"#96CEB4\",\"name\":\"Mollusques\","
                                R"("description":"Animaux à corps mou, souvent avec coquilles"})"));
        const SpeciesGroup enOthers = BuiltInSpeciesCatalog::english().groups.at(5);
        QVERIFY(!enOthers.description);
        // The missing description is left out of the JSON altogether; the key is not written with
        // an empty value.
        QVERIFY(!enOthers.toJson().contains("description"));
        const Species first = BuiltInSpeciesCatalog::english().species.first();
        // ordered_json keeps members in insertion order, so items() yields keys in the order they
        // are written: id, groupId, name.
        const nlohmann::ordered_json written = first.toJson();
        std::vector<std::string> keys;
        for (const auto &item : written.items())
            keys.push_back(item.key());
        QCOMPARE(keys, (std::vector<std::string>{"id", "groupId", "name"}));
    }

    // Rows pin the names at chosen indices in both languages; some are equal, and some differ only
    // slightly, such as index 5, where only the English name ends with a dot.
    void namesThatDifferByLanguage_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("nameFr");
        QTest::addColumn<QString>("nameEn");
        auto row = [](int index, const char *fr, const char *en) {
            QTest::addRow("%d", index) << index << QString::fromUtf8(fr) << QString::fromUtf8(en);
        };
        row(0, "Macropodia spp", "Macropodia spp");
        row(5, "Spirobranchus spp", "Spirobranchus spp.");
        row(11, "Autres", "Others");
        row(19, "Aslia spp", "Aslia spp");
        row(32, "Tritia reticulata", "Tritia reticulata");
        row(60, "Raspailia spp", "Raspailla spp");
        row(63, "Encroutante brune", "Brown crustose");
        row(70, "Rouges filamenteuses", "Red filamentous");
        row(71, "Rouges en lames", "Red Blades");
        row(80, "Autres", "Others");
        row(81, "Cyanobactéries", "Cyanobacteria");
        row(82, "Diatomées", "Diatoms");
    }
    void namesThatDifferByLanguage()
    {
        QFETCH(int, index);
        QFETCH(QString, nameFr);
        QFETCH(QString, nameEn);
        QCOMPARE(BuiltInSpeciesCatalog::french().species.at(index).name, nameFr);
        QCOMPARE(BuiltInSpeciesCatalog::english().species.at(index).name, nameEn);
    }

    void identifiersAreUniqueVersion4AndSharedByBothLanguages()
    {
        const SpeciesCatalog &fr = BuiltInSpeciesCatalog::french();
        const SpeciesCatalog &en = BuiltInSpeciesCatalog::english();
        // The third block must start with the version digit 4, and the fourth block with a variant
        // digit from 8, 9, a or b.
        static const QRegularExpression v4(QStringLiteral(
            "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
        QSet<QString> ids;
        for (const SpeciesGroup &group : fr.groups)
            ids.insert(*group.id);
        // Ten distinct group ids, so no two groups share one.
        QCOMPARE(ids.size(), 10);
        for (qsizetype i = 0; i < fr.species.size(); ++i) {
            const Species &species = fr.species.at(i);
            QVERIFY(species.id.has_value());
            QVERIFY2(v4.match(*species.id).hasMatch(), qPrintable(*species.id));
            // A species id may not repeat a group id or an earlier species id.
            QVERIFY2(!ids.contains(*species.id), qPrintable(*species.id));
            ids.insert(*species.id);
            // The same index in both tables must carry the same id and group, so the tables line
            // up entry by entry.
            QCOMPARE(en.species.at(i).id, species.id);
            QCOMPARE(en.species.at(i).groupId, species.groupId);
            QVERIFY(fr.groupById(species.groupId).has_value());
        }
        // 10 group ids plus 83 species ids make 93, so no id is used twice anywhere.
        QCOMPARE(ids.size(), 93);
        // The French name, description and layout are copied onto the English group, and what
        // remains must then be equal, so only those three members may differ by language.
        for (qsizetype i = 0; i < fr.groups.size(); ++i) {
            SpeciesGroup english = en.groups.at(i);
            english.name = fr.groups.at(i).name;
            english.description = fr.groups.at(i).description;
            english.layout = fr.groups.at(i).layout;
            QCOMPARE(english, fr.groups.at(i));
        }
    }

    void anyOtherLanguageUsesTheFrenchTable()
    {
        QCOMPARE(&BuiltInSpeciesCatalog::forLanguage(u"de"), &BuiltInSpeciesCatalog::french());
        // An empty code also falls back to the French table.
        QCOMPARE(&BuiltInSpeciesCatalog::forLanguage(u""), &BuiltInSpeciesCatalog::french());
        QCOMPARE(&BuiltInSpeciesCatalog::forLanguage(u"en"), &BuiltInSpeciesCatalog::english());
    }
};

DUVUVED_TEST(BuiltInSpeciesCatalogTest)
#include "tst_BuiltInSpeciesCatalog.moc"
