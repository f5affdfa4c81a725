/*
 * Checks the built-in category sets and the helpers around them: the fixed contents and ids of the
 * detailed and simple sets, the mode text, detecting a mode from a list, recognising custom sets
 * and built-in categories, and the names shown in each language. Built-in categories are
 * recognised by id, so renamed or recoloured copies still count as built-in. The detailedWithout
 * and userCategory helpers build lists that fall on either side of the detection rules.
 */
#include "TestRegistry.h"

#include "TestPrinters.h"

#include "base/Messages.h"
#include "categories/CategoryDisplayName.h"
#include "categories/CategorySets.h"

#include <QRegularExpression>
#include <QTest>

using namespace duvuved;

namespace {

// The detailed set without the categories at the given positions.
QList<Category> detailedWithout(std::initializer_list<int> positions)
{
    QList<Category> list;
    const QList<Category> all = detailedCategorySet();
    // Keeps every position not listed, in order; a listed position past the end has no effect.
    for (int i = 0; i < all.size(); ++i)
        if (std::find(positions.begin(), positions.end(), i) == positions.end())
            list.append(all[i]);
    return list;
}

Category userCategory(const QString &name = QStringLiteral("Gravel"))
{
    return {QStringLiteral("9d1c6f3e-2b4a-4c8d-9e7f-0a1b2c3d4e5f"), name,
            QStringLiteral("rgba(10, 20, 30, 0.5)")};
}

} // namespace

class CategorySetsTest : public QObject
{
    Q_OBJECT
private slots:
    void builtInSets()
    {
        const QList<Category> detailed = detailedCategorySet();
        const QList<Category> simple = simpleCategorySet();
        QCOMPARE(detailed.size(), 13);
        // The simple set is four members of the detailed set in the same order, so its categories
        // share ids with the detailed ones.
        QCOMPARE(simple, (QList<Category>{detailed[0], detailed[1], detailed[2], detailed[12]}));
        QCOMPARE(categorySet(CategoryMode::Simple), simple);
        QCOMPARE(categorySet(CategoryMode::Detailed), detailed);

        QCOMPARE(detailed[0], (Category{QStringLiteral("110b59d0-3d2f-4b18-b0af-31c67785627f"),
                                        QStringLiteral("Alive Maërl"),
                                        QStringLiteral("rgba(139, 0, 21, 0.4)")}));
        QCOMPARE(detailed[6].name, QStringLiteral("Alive Maërl \u00d7 Dead Maërl"));
        QCOMPARE(detailed[10].color, QStringLiteral("rgba(0, 72, 93, 0.5)"));
        QCOMPARE(detailed[12],
                 (Category{QStringLiteral("32078791-758a-4aa6-90e6-26ef1a8b1f07"),
                           QStringLiteral("Others"), QStringLiteral("rgba(220, 220, 220, 0.5)")}));

        // Each id must be a lower-case version-4 UUID, and the set collected below requires all 13
        // to differ.
        static const QRegularExpression uuid4(QStringLiteral(
            "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
        QSet<QString> ids;
        for (const Category &category : detailed) {
            QVERIFY2(uuid4.match(category.id).hasMatch(), qPrintable(category.id));
            ids.insert(category.id);
        }
        QCOMPARE(ids.size(), 13);
    }

    void modeText()
    {
        QCOMPARE(toString(CategoryMode::Simple), QStringLiteral("SIMPLE"));
        QCOMPARE(toString(CategoryMode::Detailed), QStringLiteral("DETAILED"));
        QVERIFY(categoryModeFromString(u"DETAILED") == CategoryMode::Detailed);
        QVERIFY(categoryModeFromString(u"SIMPLE") == CategoryMode::Simple);
        // Parsing is case-sensitive: only the exact upper-case text is accepted, and anything else
        // gives an empty result.
        QVERIFY(!categoryModeFromString(u"simple"));
    }

    void detectMode_data()
    {
        QTest::addColumn<QList<Category>>("categories");
        QTest::addColumn<CategoryMode>("mode");
        QTest::newRow("simple set") << simpleCategorySet() << CategoryMode::Simple;
        QTest::newRow("detailed set") << detailedCategorySet() << CategoryMode::Detailed;
        // Removing three detailed-only categories still reads as detailed; removing a fourth reads
        // as simple.
        QTest::newRow("detailed without 3") << detailedWithout({3, 4, 5}) << CategoryMode::Detailed;
        QTest::newRow("detailed without 4")
            << detailedWithout({3, 4, 5, 6}) << CategoryMode::Simple;
        QTest::newRow("empty") << QList<Category>{} << CategoryMode::Simple;
        // Extra user categories, even repeated ones, do not stop a full detailed list from reading
        // as detailed.
        QTest::newRow("detailed plus user categories")
            << detailedWithout({}) + QList<Category>{userCategory(), userCategory()}
            << CategoryMode::Detailed;
        QTest::newRow("user categories only")
            << QList<Category>{userCategory(), userCategory()} << CategoryMode::Simple;
    }
    void detectMode()
    {
        QFETCH(QList<Category>, categories);
        QFETCH(CategoryMode, mode);
        QCOMPARE(toString(detectCategoryMode(categories)), toString(mode));
    }

    void customSet_data()
    {
        QTest::addColumn<QList<Category>>("categories");
        QTest::addColumn<bool>("custom");
        const QList<Category> detailed = detailedCategorySet();
        QTest::newRow("simple set") << simpleCategorySet() << false;
        QTest::newRow("detailed set") << detailed << false;
        QTest::newRow("detailed plus a new id") << detailed + QList{userCategory()} << true;
        // A foreign id makes a list custom. For lists made only of built-ins, these rows fix the
        // outcome by length: 2 and 8 count as custom, while 3, 4, 5, 12, 13 and 14 do not.
        QTest::newRow("simple plus one detailed built-in")
            << simpleCategorySet() + QList{detailed[5]} << false;
        QTest::newRow("3 built-ins") << detailed.mid(0, 3) << false;
        QTest::newRow("12 built-ins") << detailed.mid(0, 12) << false;
        QTest::newRow("14 built-ins") << detailed + QList{detailed[0]} << false;
        QTest::newRow("8 built-ins") << detailed.mid(0, 8) << true;
        QTest::newRow("2 built-ins") << detailed.mid(0, 2) << true;
        // A renamed built-in keeps its id, so this list still matches the simple set.
        QTest::newRow("simple with one renamed")
            << QList<Category>{{detailed[0].id, QStringLiteral("Live"), detailed[0].color},
                               detailed[1],
                               detailed[2],
                               detailed[12]}
            << false;
        // Four copies of one user category are custom even though the count equals the size of the
        // simple set.
        QTest::newRow("4 user categories") << QList<Category>(4, userCategory()) << true;
    }
    void customSet()
    {
        QFETCH(QList<Category>, categories);
        QFETCH(bool, custom);
        QCOMPARE(isCustomCategorySet(categories), custom);
    }

    void defaultCategory()
    {
        Category renamed = detailedCategorySet()[4];
        renamed.name = QStringLiteral("Seaweed");
        renamed.color = QStringLiteral("rgba(1, 2, 3, 0.5)");
        // Being a built-in depends on the id alone; the name and colour may change.
        QVERIFY(isDefaultCategory(renamed));
        QVERIFY(!isDefaultCategory(userCategory()));
        // A default-constructed Category is not a built-in.
        QVERIFY(!isDefaultCategory(Category{}));
        QCOMPARE(builtInCategoryIndex(u"32078791-758a-4aa6-90e6-26ef1a8b1f07"), 12);
        // Id lookup is case-sensitive: the upper-case form of a built-in id finds nothing.
        QCOMPARE(builtInCategoryIndex(u"32078791-758A-4AA6-90E6-26EF1A8B1F07"), std::nullopt);
    }

    void displayName_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Category>("category");
        QTest::addColumn<QString>("shown");
        const QList<Category> detailed = detailedCategorySet();
        Category renamed = detailed[0];
        renamed.name = QStringLiteral("Living maerl");
        QTest::newRow("en alive") << "en" << detailed[0] << QStringLiteral("Alive Maërl");
        QTest::newRow("fr alive") << "fr" << detailed[0] << QStringLiteral("Maërl vivant");
        QTest::newRow("fr mix") << "fr" << detailed[8] << QStringLiteral("Maërl mort x Sédiment");
        QTest::newRow("en mix") << "en" << detailed[10]
                                << QStringLiteral("Empty Shells \u00d7 Sediment");
        QTest::newRow("fr others") << "fr" << detailed[12] << QStringLiteral("Autres");
        QTest::newRow("fr algae") << "fr" << detailed[4] << QStringLiteral("Algae");
        // The display name comes from the catalog by id, so a renamed built-in still shows the
        // catalog text, not its stored name.
        QTest::newRow("renamed built-in keeps its display name")
            << "en" << renamed << QStringLiteral("Alive Maërl");
        // A category with no catalog entry shows its stored name in every language.
        QTest::newRow("user category en") << "en" << userCategory() << QStringLiteral("Gravel");
        QTest::newRow("user category fr") << "fr" << userCategory() << QStringLiteral("Gravel");
    }
    void displayName()
    {
        QFETCH(QString, language);
        QFETCH(Category, category);
        QFETCH(QString, shown);
        Messages messages;
        // The load must succeed, so a missing catalog fails here rather than later as a wrong
        // name.
        QVERIFY(messages.load(language));
        QCOMPARE(categoryDisplayName(category, messages), shown);
    }

    // Every built-in has its own catalog text in both languages; in English it is the stored
    // built-in name.
    void everyBuiltInIsInBothCatalogs()
    {
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("fr")}) {
            Messages messages;
            QVERIFY(messages.load(language));
            QSet<QString> names;
            for (const Category &category : detailedCategorySet()) {
                // Catalog entries are keyed by category id.
                QVERIFY2(messages.contains(category.id), qPrintable(category.id));
                const QString name = categoryDisplayName(category, messages);
                // In English the catalog text must equal the stored name, so the two cannot drift
                // apart.
                if (language == QLatin1String("en"))
                    QCOMPARE(name, category.name);
                names.insert(name);
            }
            // Thirteen distinct names in each language means no two built-ins share display text.
            QCOMPARE(names.size(), 13);
        }
    }
};

DUVUVED_TEST(CategorySetsTest)
#include "tst_CategorySets.moc"
