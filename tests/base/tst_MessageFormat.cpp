/*
 * Table-driven Qt tests for MessageFormat. Each formats row compiles a source, checks that no
 * error was reported, and formats it with a QLocale built from the row's language code in both
 * plain and rich markup. The malformed rows expect compile to report an error and the message to
 * format back to its exact source, HTML-escaped in rich mode. The nested() helper builds plural
 * nesting on either side of MessageFormatParser::maxDepth to test the depth limit. A final test
 * checks how argumentNames lists the names it finds.
 */
#include "TestRegistry.h"

#include "base/MessageFormat.h"
#include "base/MessageFormatParser.h"

#include <QTest>

using namespace duvuved;

namespace {

// Shared French plural with only one and other forms, so a count in French's many category falls
// back to other, as the million row shows.
const QString kCellsFr =
    QStringLiteral("{count, plural, one {# cellule catégorisée} other {# cellules catégorisées}}");
const QString kCellsEn =
    QStringLiteral("{count, plural, one {# cell categorized} other {# cells categorized}}");

// French groups digits with a narrow no-break space.
const QString kMillionFr = QStringLiteral("1\u202f000\u202f000");

// Wraps a single # in the given number of plural blocks. For example, nested(2) gives "{n, plural,
// other {{n, plural, other {#}}}}", which formats to the value of n.
QString nested(int levels)
{
    QString source;
    for (int i = 0; i < levels; ++i)
        source += QStringLiteral("{n, plural, other {");
    source += QLatin1Char('#');
    for (int i = 0; i < levels; ++i)
        source += QStringLiteral("}}");
    return source;
}

} // namespace

class MessageFormatTest : public QObject
{
    Q_OBJECT
private slots:
    void formats_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("rich");

        // When rich is left at its null default, the row expects the plain string from rich
        // formatting too, so rows without tags or escaping give one expected string.
        const auto row = [](const char *name, const char *language, const QString &source,
                            const QVariantMap &values, const QString &plain,
                            const QString &rich = QString()) {
            QTest::newRow(name) << QString::fromLatin1(language) << source << values << plain
                                << (rich.isNull() ? plain : rich);
        };

        // Literals and placeholders.
        row("apostrophe", "fr", QStringLiteral("Charger l'image"), {},
            QStringLiteral("Charger l'image"));
        // An apostrophe just before a brace stays a literal character and does not quote the
        // brace. The next row shows the same for a trailing apostrophe after a plural.
        row("apostrophe before placeholder", "fr", QStringLiteral("Pas de données d'{mode}"),
            {{"mode", "herbier"}}, QStringLiteral("Pas de données d'herbier"));
        row("apostrophe before plural", "fr",
            QStringLiteral("l'{n, plural, one {unique} other {autre}}'"), {{"n", 1}},
            QStringLiteral("l'unique'"));
        row("named placeholders", "en",
            QStringLiteral("{cellCategoriesCount} of {totalCellsCount} cells categorized"),
            {{"cellCategoriesCount", 3}, {"totalCellsCount", 225}},
            QStringLiteral("3 of 225 cells categorized"));
        // Numbered placeholders are looked up with their digit text as map keys, here "0" and "1".
        row("numbered placeholders", "fr",
            QStringLiteral("Paramètres de grille confirmés ({0}×{1})."), {{"0", 15}, {"1", 20}},
            QStringLiteral("Paramètres de grille confirmés (15×20)."));
        row("repeated placeholder", "fr", QStringLiteral("{n} spécimen{0} identifié{0}"),
            {{"n", 2}, {"0", "s"}}, QStringLiteral("2 spécimens identifiés"));
        // A plain placeholder prints numbers without locale formatting: no grouping for 1234567,
        // and a full stop in French. This differs from # inside a plural, as in the "fr 1.5" and
        // million rows.
        row("integer without grouping", "fr", QStringLiteral("Remplir {n}"), {{"n", 1234567}},
            QStringLiteral("Remplir 1234567"));
        row("decimal with a full stop", "fr", QStringLiteral("Échelle : {0} pixels par cm"),
            {{"0", 12.5}}, QStringLiteral("Échelle : 12.5 pixels par cm"));
        row("whole double without point", "en", QStringLiteral("{0} cm"), {{"0", 31.0}},
            QStringLiteral("31 cm"));
        // Doubles print in their shortest round-trip form. 0.1 + 0.2 keeps every digit, 1e-7 stays
        // in exponent form, a whole 31.0 prints "31" and -0.0 prints "0".
        row("shortest double", "en", QStringLiteral("{0}"), {{"0", 0.1 + 0.2}},
            QStringLiteral("0.30000000000000004"));
        row("tiny double", "en", QStringLiteral("{0}"), {{"0", 1e-7}}, QStringLiteral("1e-7"));
        row("negative zero", "en", QStringLiteral("{0}"), {{"0", -0.0}}, QStringLiteral("0"));
        row("boolean", "en", QStringLiteral("{0}"), {{"0", true}}, QStringLiteral("true"));
        // A value missing from the map formats as empty text, not as the placeholder.
        row("missing value shows nothing", "en", QStringLiteral("Version: {version}"), {},
            QStringLiteral("Version: "));
        row("spaces inside braces", "en", QStringLiteral("{ name }!"), {{"name", "Posidonia"}},
            QStringLiteral("Posidonia!"));
        // A null source compiles without error and formats to an empty string.
        row("empty source", "en", QString(), {}, QString());

        // Plural forms by the rules of each language.
        row("fr 0 is one", "fr", kCellsFr, {{"count", 0}}, QStringLiteral("0 cellule catégorisée"));
        row("fr 1 is one", "fr", kCellsFr, {{"count", 1}}, QStringLiteral("1 cellule catégorisée"));
        row("fr 1.5 is one", "fr", kCellsFr, {{"count", 1.5}},
            QStringLiteral("1,5 cellule catégorisée"));
        row("fr 2 is other", "fr", kCellsFr, {{"count", 2}},
            QStringLiteral("2 cellules catégorisées"));
        row("fr million without many form", "fr", kCellsFr, {{"count", 1000000}},
            kMillionFr + QStringLiteral(" cellules catégorisées"));
        // The many form is chosen for exact multiples of a million, whether given as an int or a
        // double. 1000001 falls back to other.
        const QString manyFr = QStringLiteral("{n, plural, one {un} many {# de} other {# autres}}");
        row("fr million is many", "fr", manyFr, {{"n", 1000000}},
            kMillionFr + QStringLiteral(" de"));
        row("fr two millions is many", "fr", manyFr, {{"n", 2000000.0}},
            QStringLiteral("2\u202f000\u202f000 de"));
        row("fr million and one is other", "fr", manyFr, {{"n", 1000001}},
            QStringLiteral("1\u202f000\u202f001 autres"));
        // English takes one only for 1, 1.0 and -1. Values such as 0 and 1.5 are other, and # uses
        // comma grouping.
        row("en 0 is other", "en", kCellsEn, {{"count", 0}}, QStringLiteral("0 cells categorized"));
        row("en 1 is one", "en", kCellsEn, {{"count", 1}}, QStringLiteral("1 cell categorized"));
        row("en 1.0 is one", "en", kCellsEn, {{"count", 1.0}},
            QStringLiteral("1 cell categorized"));
        row("en 1.5 is other", "en", kCellsEn, {{"count", 1.5}},
            QStringLiteral("1.5 cells categorized"));
        row("en 2 is other", "en", kCellsEn, {{"count", 2}}, QStringLiteral("2 cells categorized"));
        row("en million is other", "en", kCellsEn, {{"count", 1000000}},
            QStringLiteral("1,000,000 cells categorized"));
        row("en -1 is one", "en", kCellsEn, {{"count", -1}}, QStringLiteral("-1 cell categorized"));
        // # shows at most three decimals, so 2.123456 prints as 2.123.
        row("count at most three decimals", "en", kCellsEn, {{"count", 2.123456}},
            QStringLiteral("2.123 cells categorized"));
        // Exact =N forms are checked before the category forms. n=0 therefore picks "aucune" in
        // French, where 0 is one, and in English, where it is other. 1.5 matches no exact form and
        // falls to the French one form.
        const QString exact = QStringLiteral(
            "{n, plural, =0 {aucune} =1 {une seule} one {# une} other {# plusieurs}}");
        row("exact 0 beats one", "fr", exact, {{"n", 0}}, QStringLiteral("aucune"));
        row("exact 1 beats one", "fr", exact, {{"n", 1}}, QStringLiteral("une seule"));
        row("exact 0 beats other", "en", exact, {{"n", 0}}, QStringLiteral("aucune"));
        row("no exact match", "fr", exact, {{"n", 1.5}}, QStringLiteral("1,5 une"));
        // The zero form parses, but neither language's rules ever yield zero for 0: French gives
        // one and English gives other.
        const QString zero = QStringLiteral("{n, plural, zero {zero} one {one} other {other}}");
        row("zero form never chosen fr", "fr", zero, {{"n", 0}}, QStringLiteral("one"));
        row("zero form never chosen en", "en", zero, {{"n", 0}}, QStringLiteral("other"));
        row("missing form falls back to other", "en",
            QStringLiteral("{n, plural, other {# items}}"), {{"n", 1}}, QStringLiteral("1 items"));
        // # is literal outside any plural block.
        row("hash outside a plural is literal", "en", QStringLiteral("# {n}"), {{"n", 2}},
            QStringLiteral("# 2"));
        // # takes the count of the innermost enclosing plural. Inside the b block it prints b=3
        // ("3 bs"). After that block closes, the # in a's form prints a=1.
        row("hash is the innermost count", "en",
            QStringLiteral(
                "{a, plural, one {{b, plural, one {# b} other {# bs}} in # a} other {x}}"),
            {{"a", 1}, {"b", 3}}, QStringLiteral("3 bs in 1 a"));
        row("placeholder inside a form", "en",
            QStringLiteral("{n, plural, one {# {thing}} other {# {thing}s}}"),
            {{"n", 4}, {"thing", "shell"}}, QStringLiteral("4 shells"));
        // A numeric string counts as a number and picks other for "2". Non-numeric text also picks
        // other, and # prints the text unchanged. A missing count picks other, and # prints
        // nothing.
        row("count given as text", "en", kCellsEn, {{"count", "2"}},
            QStringLiteral("2 cells categorized"));
        row("count not a number", "en", kCellsEn, {{"count", "many"}},
            QStringLiteral("many cells categorized"));
        row("count missing", "en", kCellsEn, {}, QStringLiteral(" cells categorized"));

        // Numbered tags.
        row("spans", "en", QStringLiteral("Selected: <0>{0}</0> from <1>{1}</1>"),
            {{"0", "Maerl"}, {"1", "Algae"}}, QStringLiteral("Selected: Maerl from Algae"),
            QStringLiteral("Selected: <b>Maerl</b> from <b>Algae</b>"));
        row("empty element", "en", QStringLiteral("Line<1/>Next<2 />End"), {},
            QStringLiteral("LineNextEnd"), QStringLiteral("Line<br/>Next<br/>End"));
        // Rich output HTML-escapes literal text, quotes and argument values, but not the generated
        // tags. Plain output leaves all of them as they are.
        row("text escaped in rich", "en", QStringLiteral("a < b & <0>{x}</0> \"q\""),
            {{"x", "<i>"}}, QStringLiteral("a < b & <i> \"q\""),
            QStringLiteral("a &lt; b &amp; <b>&lt;i&gt;</b> &quot;q&quot;"));
        // Only numbered tags are markup. A named tag like <b> is ordinary text, escaped in rich
        // output.
        row("named tag is text", "en", QStringLiteral("<b>x</b>"), {}, QStringLiteral("<b>x</b>"),
            QStringLiteral("&lt;b&gt;x&lt;/b&gt;"));
        row("tags inside a form", "en",
            QStringLiteral("{n, plural, one {<0>#</0> cell} other {<0>#</0> cells}}"), {{"n", 3}},
            QStringLiteral("3 cells"), QStringLiteral("<b>3</b> cells"));
        row("nested spans", "en", QStringLiteral("<0>a<1>b</1></0>"), {}, QStringLiteral("ab"),
            QStringLiteral("<b>a<b>b</b></b>"));
        // A newline is kept in plain output and becomes <br/> in rich output.
        row("line break in rich", "en", QStringLiteral("a\nb"), {}, QStringLiteral("a\nb"),
            QStringLiteral("a<br/>b"));

        // Escapes.
        row("\\u escape", "fr", QStringLiteral("caf\\u00e9 \\u00C9"), {}, QStringLiteral("café É"));
        row("\\x escape", "en", QStringLiteral("\\x41BC"), {}, QStringLiteral("ABC"));
        // Decoded characters are plain text. An escaped brace does not open a placeholder, and an
        // escaped < does not start a tag, so rich output escapes it.
        row("escaped brace is literal", "en", QStringLiteral("\\u007Bname\\u007D"), {{"name", "x"}},
            QStringLiteral("{name}"));
        row("escaped tag is text", "en", QStringLiteral("\\x3C0>x"), {}, QStringLiteral("<0>x"),
            QStringLiteral("&lt;0&gt;x"));
        row("surrogate pair", "en", QStringLiteral("\\uD83D\\uDC1F fish"), {},
            QStringLiteral("\U0001F41F fish"));
        row("escape inside a form", "fr",
            QStringLiteral("{n, plural, one {\\u00e9t\\u00e9} other {x}}"), {{"n", 1}},
            QStringLiteral("été"));
        // Escapes with too few or non-hex digits, a trailing backslash, and any other backslash
        // sequence are kept verbatim.
        row("incomplete escape stays", "en", QStringLiteral("\\u12 and \\xZ1 and \\"), {},
            QStringLiteral("\\u12 and \\xZ1 and \\"));
        row("other backslash stays", "en", QStringLiteral("C:\\photos\\n"), {},
            QStringLiteral("C:\\photos\\n"));
    }
    // Compile must succeed for every row. A failure prints the error text through QVERIFY2.
    void formats()
    {
        QFETCH(QString, language);
        QFETCH(QString, source);
        QFETCH(QVariantMap, values);
        QFETCH(QString, plain);
        QFETCH(QString, rich);
        QString error;
        const MessageFormat message = MessageFormat::compile(source, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QLocale locale(language);
        QCOMPARE(message.format(values, locale, MessageFormat::Markup::Plain), plain);
        QCOMPARE(message.format(values, locale, MessageFormat::Markup::Rich), rich);
    }

    // Every source here must make compile report an error. The message then renders exactly as
    // written.
    void malformedSourceShowsAsWritten_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("unclosed placeholder") << QStringLiteral("Hello {name");
        QTest::newRow("lone open brace") << QStringLiteral("a { b");
        QTest::newRow("lone close brace") << QStringLiteral("a } b");
        QTest::newRow("empty braces") << QStringLiteral("{}");
        QTest::newRow("name then junk") << QStringLiteral("{name junk}");
        QTest::newRow("comma without type") << QStringLiteral("{n,}");
        // Only the plural type is accepted. Select and the offset: option both make the whole
        // message invalid.
        QTest::newRow("unsupported type") << QStringLiteral("{n, select, a {x} other {y}}");
        QTest::newRow("plural without forms") << QStringLiteral("{n, plural}");
        // A plural needs an other form and forms with known, unique keywords. An exact form needs
        // a number after =, and every form must be enclosed in braces.
        QTest::newRow("plural without other") << QStringLiteral("{n, plural, one {x}}");
        QTest::newRow("unknown plural form") << QStringLiteral("{n, plural, lots {x} other {y}}");
        QTest::newRow("duplicate plural form")
            << QStringLiteral("{n, plural, one {x} one {y} other {z}}");
        QTest::newRow("exact form not a number") << QStringLiteral("{n, plural, =a {x} other {y}}");
        QTest::newRow("form without braces") << QStringLiteral("{n, plural, one x other {y}}");
        QTest::newRow("unclosed form") << QStringLiteral("{n, plural, other {y}");
        QTest::newRow("offset is not supported")
            << QStringLiteral("{n, plural, offset:1 other {#}}");
        // Tags must balance and nest properly, and a span may not open outside a plural form and
        // close inside it.
        QTest::newRow("unclosed span") << QStringLiteral("<0>bold");
        QTest::newRow("close without open") << QStringLiteral("bold</0>");
        QTest::newRow("crossed spans") << QStringLiteral("<0><1>x</0></1>");
        QTest::newRow("span across a form")
            << QStringLiteral("<0>{n, plural, one {x</0>} other {y}}");
        // One level past maxDepth must fail. So must 100000 levels of nesting and 100000 open
        // tags, all reported as errors.
        QTest::newRow("nested too deeply") << nested(MessageFormatParser::maxDepth + 1);
        QTest::newRow("absurd nesting") << nested(100000);
        QTest::newRow("many open tags") << QStringLiteral("<0>").repeated(100000);
    }
    // The values supply n and name, so a source that did compile would format differently from its
    // own text. For example, "{n, plural, one {x}}" would give "x".
    void malformedSourceShowsAsWritten()
    {
        QFETCH(QString, source);
        QString error;
        const MessageFormat message = MessageFormat::compile(source, &error);
        QVERIFY(!error.isEmpty());
        const QLocale locale(QStringLiteral("en"));
        const QVariantMap values{{"n", 1}, {"name", "x"}};
        QCOMPARE(message.format(values, locale, MessageFormat::Markup::Plain), source);
        // The fallback still goes through escaping in rich mode, so it equals the HTML-escaped
        // source.
        QCOMPARE(message.format(values, locale, MessageFormat::Markup::Rich),
                 source.toHtmlEscaped());
    }

    // Exactly maxDepth levels must compile. Formatting with n=7 peels every level down to "7".
    void nestingUpToTheLimitCompiles()
    {
        QString error;
        const MessageFormat message =
            MessageFormat::compile(nested(MessageFormatParser::maxDepth), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(
            message.format({{"n", 7}}, QLocale(QStringLiteral("en")), MessageFormat::Markup::Plain),
            QStringLiteral("7"));
    }

    // Each name appears once, even though b occurs twice. Names found inside plural forms (c) and
    // tags (0) are included. The list is sorted ("0", "a", "b", "c"), not in order of first
    // appearance.
    void argumentNamesAreListedOnce()
    {
        const MessageFormat message = MessageFormat::compile(
            QStringLiteral("{b} {a, plural, one {{c}} other {{b}}} <0>{0}</0>"));
        QCOMPARE(message.argumentNames(), (QStringList{QStringLiteral("0"), QStringLiteral("a"),
                                                       QStringLiteral("b"), QStringLiteral("c")}));
    }
};

DUVUVED_TEST(MessageFormatTest)
#include "tst_MessageFormat.moc"
