/*
 * Checks pluralCategory against the cardinal rules for French, English, and German as another
 * language. Each data row pairs a language and a double count with the expected category name,
 * compared through toString. A second test converts each category to text and back.
 */
#include "TestRegistry.h"

#include "base/PluralRules.h"

#include <QTest>

#include <limits>

using namespace duvuved;

class MessagePluralRulesTest : public QObject
{
    Q_OBJECT
private slots:
    void cardinalCategory_data()
    {
        QTest::addColumn<QLocale::Language>("language");
        QTest::addColumn<double>("count");
        QTest::addColumn<QString>("category");

        const auto row = [](const char *name, QLocale::Language language, double count,
                            const char *category) {
            QTest::newRow(name) << language << count << QString::fromLatin1(category);
        };
        row("fr 0", QLocale::French, 0, "one");
        row("fr 1", QLocale::French, 1, "one");
        // French one covers every value below 2, including 1.5 and -1.
        row("fr 1.5", QLocale::French, 1.5, "one");
        row("fr 2", QLocale::French, 2, "other");
        row("fr -1", QLocale::French, -1, "one");
        row("fr 999999", QLocale::French, 999999, "other");
        // many applies only to exact multiples of a million (1e6, 3e6, 1e12). 1000001, 1.5e6 and
        // 1000000.5 are other.
        row("fr 1000000", QLocale::French, 1e6, "many");
        row("fr 3000000", QLocale::French, 3e6, "many");
        row("fr 1000001", QLocale::French, 1000001, "other");
        row("fr 1500000", QLocale::French, 1.5e6, "other");
        row("fr 1000000.5", QLocale::French, 1000000.5, "other");
        row("fr 1e12", QLocale::French, 1e12, "many");
        row("en 0", QLocale::English, 0, "other");
        row("en 1", QLocale::English, 1, "one");
        row("en 1.5", QLocale::English, 1.5, "other");
        row("en 2", QLocale::English, 2, "other");
        row("en 1000000", QLocale::English, 1e6, "other");
        row("en -1", QLocale::English, -1, "one");
        // German follows the English rule here: 1 is one.
        row("other language like en", QLocale::German, 1, "one");
        // Non-finite counts always give other.
        row("not a number", QLocale::French, std::numeric_limits<double>::quiet_NaN(), "other");
        row("infinity", QLocale::French, std::numeric_limits<double>::infinity(), "other");
    }
    void cardinalCategory()
    {
        QFETCH(QLocale::Language, language);
        QFETCH(double, count);
        QFETCH(QString, category);
        QCOMPARE(toString(pluralCategory(language, count)), category);
    }

    void categoryTextsRoundTrip()
    {
        for (auto category : {PluralCategory::Zero, PluralCategory::One, PluralCategory::Two,
                              PluralCategory::Few, PluralCategory::Many, PluralCategory::Other})
            QVERIFY(pluralCategoryFromString(toString(category)) == category);
        // Parsing is case-sensitive: "One" does not convert to a category.
        QVERIFY(!pluralCategoryFromString(u"One"));
    }
};

DUVUVED_TEST(MessagePluralRulesTest)
#include "tst_MessagePluralRules.moc"
