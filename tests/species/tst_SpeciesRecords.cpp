/*
 * Checks that species groups, species, deleted entries and renamed items read from JSON are
 * written back with the same members in the same order, unknown ones included. A record read from
 * JSON remembers its member order. apply updates values in place and appends members the record
 * lacked. Records made by makeCustom, or built field by field, use a fixed order of their own.
 * Members of the wrong type read as absent or as defaults, and non-object JSON makes fromJson
 * return nothing.
 */
#include "TestRegistry.h"

#include "species/DeletedEntry.h"
#include "species/RenamedItem.h"
#include "species/Species.h"
#include "species/SpeciesGroup.h"

#include <QTest>

using namespace duvuved;

namespace {

// Both helpers use ordered_json so that member order, which the tests compare, survives parsing
// and dumping.
nlohmann::ordered_json parse(const char *text)
{
    return nlohmann::ordered_json::parse(text);
}

QString dump(const nlohmann::ordered_json &json)
{
    // Comparing dumped text rather than JSON values makes member order and number formatting part
    // of every check.
    return QString::fromStdString(json.dump());
}

} // namespace

// Catalog records read from files are written back with the members they came with, in the
// order they came, unknown members included.
class SpeciesRecordsTest : public QObject
{
    Q_OBJECT
private slots:
    void recordsWriteBackAsTheyCame_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("manager group") << "group"
                                       << R"({"type":"fauna","name":"Vers","description":"",)"
                                          "\"color\":\"#ff0000\",\"sortOrder\":7,\"id\":\"g1\"}";
        // Nested arrays, a float and a null inside an unknown member must come back unchanged.
        QTest::newRow("group with extras")
            << "group"
            << R"({"note":{"a":[1,2.5,null]},"name":"Algues","id":"g2","type":"flora",)"
               "\"color\":\"#00ff00\",\"sortOrder\":2,\"zz\":true}";
        // The description is missing here, and the writer must not add it.
        QTest::newRow("loaded group without description")
            << "group"
            << "{\"name\":\"X\",\"type\":\"fauna\",\"color\":\"#808080\",\"sortOrder\":999,\"id\":"
               "\"g3\"}";
        // No id member may be written when none was read.
        QTest::newRow("species without id") << "species"
                                            << R"({"name":"Sp","groupId":"g1"})";
        QTest::newRow("species with extras")
            << "species"
            << R"({"groupId":"g1","extra":"x","name":"Sp","id":"s1"})";
        QTest::newRow("deleted entry")
            << "deleted"
            << R"({"deletedAt":"2025-06-28T10:00:00.000Z","id":"a","type":"species","name":"N","by":"me"})";
        QTest::newRow("renamed item")
            << "renamed"
            << R"({"id":"a","type":"group","newName":"B","originalName":"A"})";
    }
    void recordsWriteBackAsTheyCame()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        // The expected text is the input itself, dumped again, so only a round trip that changes
        // nothing passes.
        const auto json = nlohmann::ordered_json::parse(text.toStdString());
        nlohmann::ordered_json written;
        if (kind == QLatin1String("group"))
            written = SpeciesGroup::fromJson(json)->toJson();
        else if (kind == QLatin1String("species"))
            written = Species::fromJson(json)->toJson();
        else if (kind == QLatin1String("deleted"))
            written = DeletedEntry::fromJson(json)->toJson();
        else
            written = RenamedItem::fromJson(json)->toJson();
        QCOMPARE(dump(written), dump(json));
    }

    void readsTypedFields()
    {
        const auto group =
            SpeciesGroup::fromJson(parse("{\"name\":\"Algues\",\"id\":\"g2\",\"type\":\"flora\","
                                         "\"color\":\"#00ff00\",\"sortOrder\":2}"));
        QVERIFY(group);
        QCOMPARE(group->id, std::optional<QString>(QStringLiteral("g2")));
        QCOMPARE(group->type, QStringLiteral("flora"));
        QCOMPARE(group->sortOrder, 2);
        QCOMPARE(group->color, QStringLiteral("#00ff00"));
        QCOMPARE(group->name, QStringLiteral("Algues"));
        // A description missing from the input is absent, not an empty string.
        QVERIFY(!group->description);

        const auto species = Species::fromJson(parse(R"({"name":"Étoile","groupId":"g2"})"));
        QVERIFY(species);
        QVERIFY(!species->id);
        QCOMPARE(species->name, QStringLiteral("Étoile"));
        QCOMPARE(species->groupId, QStringLiteral("g2"));
    }

    void updatesKeepKeysInPlaceAndAppendNewOnes()
    {
        auto group =
            *SpeciesGroup::fromJson(parse("{\"name\":\"A\",\"id\":\"g\",\"type\":\"fauna\","
                                          "\"color\":\"#111111\",\"sortOrder\":1}"));
        SpeciesGroupChanges changes;
        changes.name = QStringLiteral("B");
        changes.description = QStringLiteral("new");
        changes.color = QStringLiteral("#222222");
        // Name and color change in place. Description, which the record lacked, is appended last.
        group.apply(changes);
        QCOMPARE(
            dump(group.toJson()),
            QStringLiteral("{\"name\":\"B\",\"id\":\"g\",\"type\":\"fauna\",\"color\":\"#222222\","
                           R"("sortOrder":1,"description":"new"})"));

        auto species = *Species::fromJson(parse(R"({"name":"S","x":1})"));
        // std::nullopt leaves the name unchanged. The group id is new, so it goes after the
        // unknown member 'x', which keeps its place.
        species.apply({std::nullopt, QStringLiteral("g9")});
        QCOMPARE(dump(species.toJson()), QStringLiteral(R"({"name":"S","x":1,"groupId":"g9"})"));
    }

    void newRecordsUseTheirOwnKeyOrder()
    {
        const SpeciesGroup group =
            SpeciesGroup::makeCustom(QStringLiteral("fauna"), QStringLiteral("N"),
                                     QStringLiteral("D"), QStringLiteral("#808080"), 7);
        // makeCustom writes type first and no id, unlike the order used by records read from
        // files.
        QCOMPARE(dump(group.toJson()),
                 QStringLiteral(R"({"type":"fauna","name":"N","description":"D",)"
                                "\"color\":\"#808080\",\"sortOrder\":7}"));
        QCOMPARE(dump(Species::makeCustom(QStringLiteral("S"), QStringLiteral("g")).toJson()),
                 QStringLiteral(R"({"name":"S","groupId":"g"})"));
        // A record built field by field, without a layout, uses the built-in order.
        Species plain;
        plain.id = QStringLiteral("i");
        plain.groupId = QStringLiteral("g");
        plain.name = QStringLiteral("n");
        // With the layout cleared, toJson falls back to id, groupId, name.
        plain.layout = {};
        QCOMPARE(dump(plain.toJson()), QStringLiteral(R"({"id":"i","groupId":"g","name":"n"})"));
    }

    void wrongTypesReadAsAbsentAndNonObjectsAreRejected()
    {
        const auto group = SpeciesGroup::fromJson(
            parse(R"({"id":5,"type":"fauna","sortOrder":"3","color":null,"name":["x"],)"
                  R"("description":{}})"));
        QVERIFY(group);
        QVERIFY(!group->id);
        // A string sortOrder reads as 0, wrong-typed color and name read as empty, and id and
        // description read as absent.
        QCOMPARE(group->sortOrder, 0);
        QCOMPARE(group->color, QString());
        QCOMPARE(group->name, QString());
        QVERIFY(!group->description);
        // Written back, each member keeps its place with a value of the right type; absent
        // optional members are left out.
        QCOMPARE(dump(group->toJson()),
                 QStringLiteral(R"({"type":"fauna","sortOrder":0,"color":"","name":""})"));

        // A fractional sortOrder is rounded, so 2.6 gives 3. An out-of-range value like 1e300 is
        // clamped to the int maximum.
        QCOMPARE(SpeciesGroup::fromJson(parse(R"({"sortOrder":2.6})"))->sortOrder, 3);
        QCOMPARE(SpeciesGroup::fromJson(parse(R"({"sortOrder":1e300})"))->sortOrder,
                 std::numeric_limits<int>::max());
        // Each kind of record rejects any top-level JSON that is not an object: arrays, strings,
        // null and numbers.
        QVERIFY(!SpeciesGroup::fromJson(parse("[1,2]")));
        QVERIFY(!Species::fromJson(parse("\"text\"")));
        QVERIFY(!DeletedEntry::fromJson(parse("null")));
        QVERIFY(!RenamedItem::fromJson(parse("3")));
    }

    void equalityIncludesMemberOrder()
    {
        const auto a = Species::fromJson(parse(R"({"id":"i","groupId":"g","name":"n"})"));
        const auto b = Species::fromJson(parse(R"({"name":"n","groupId":"g","id":"i"})"));
        QVERIFY(a && b);
        // The same members in a different order are not equal, because equality includes member
        // order. A round trip through toJson gives an equal record.
        QVERIFY(!(*a == *b));
        QCOMPARE(*a, *Species::fromJson(a->toJson()));
    }
};

DUVUVED_TEST(SpeciesRecordsTest)
#include "tst_SpeciesRecords.moc"
