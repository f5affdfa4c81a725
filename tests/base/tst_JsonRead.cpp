/*
 * Tests the shared JSON readers of jsonread. Each document is parsed with Json::parse, the member
 * "m" is looked up with member, and every reader is run on it. Its optional result is turned into
 * text by shown, so one string column per reader holds every expected result, "none" meaning no
 * value. Further tables check wholeNumber against the bounds 1..10 and checkArray against a cap.
 */
#include "TestRegistry.h"

#include "base/io/JsonRead.h"

#include <QLocale>
#include <QTest>

#include <type_traits>

// Registers ArrayCheck as a metatype so it can be a column type in a data table.
Q_DECLARE_METATYPE(duvuved::jsonread::ArrayCheck)

using namespace duvuved;
using namespace duvuved::jsonread;

namespace {

// Renders an optional reader result as text for QTEST. An empty optional gives "none", a bool
// gives "true" or "false", and a floating-point value the shortest text that reads back the same,
// e.g. 1e300 gives "1e+300".
template <typename T> QString shown(const std::optional<T> &value)
{
    if (!value)
        return QStringLiteral("none");
    if constexpr (std::is_same_v<T, QString>)
        return *value;
    else if constexpr (std::is_same_v<T, bool>)
        return *value ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_floating_point_v<T>)
        return QString::number(*value, 'g', QLocale::FloatingPointShortest);
    else
        return QString::number(*value);
}

} // namespace

// The readers every file format shares: each takes only a value of its own type, and a null
// member is no member at all.
class JsonReadTest : public QObject
{
    Q_OBJECT
private slots:
    // Columns: the document, then the expected results of number, roundedInt, text and boolean on
    // its member "m".
    void readersTakeOnlyTheirOwnType_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("rounded");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("boolean");
        QTest::newRow("absent") << R"({"other":1})"
                                << "none"
                                << "none"
                                << "none"
                                << "none";
        QTest::newRow("null counts as absent") << R"({"m":null})"
                                               << "none"
                                               << "none"
                                               << "none"
                                               << "none";
        QTest::newRow("not an object") << R"([{"m":1}])"
                                       << "none"
                                       << "none"
                                       << "none"
                                       << "none";
        // Text holding digits is text only; no number is read out of it.
        QTest::newRow("text of a number") << R"({"m":"5"})"
                                          << "none"
                                          << "none"
                                          << "5"
                                          << "none";
        QTest::newRow("empty text") << R"({"m":""})"
                                    << "none"
                                    << "none"
                                    << ""
                                    << "none";
        QTest::newRow("boolean is no number") << R"({"m":true})"
                                              << "none"
                                              << "none"
                                              << "none"
                                              << "true";
        QTest::newRow("array") << R"({"m":[1]})"
                               << "none"
                               << "none"
                               << "none"
                               << "none";
        QTest::newRow("object") << R"({"m":{"m":1}})"
                                << "none"
                                << "none"
                                << "none"
                                << "none";
        QTest::newRow("integer") << R"({"m":7})"
                                 << "7"
                                 << "7"
                                 << "none"
                                 << "none";
        // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
        QTest::newRow("half rounds away from zero") << R"({"m":2.5})"
                                                    << "2.5"
                                                    << "3"
                                                    << "none"
                                                    << "none";
        QTest::newRow("negative half") << R"({"m":-2.5})"
                                       << "-2.5"
                                       << "-3"
                                       << "none"
                                       << "none";
        // Values beyond int are clamped to its range, 2147483647 and -2147483648, rather than
        // dropped.
        QTest::newRow("huge is clamped") << R"({"m":1e300})"
                                         << "1e+300"
                                         << "2147483647"
                                         << "none"
                                         << "none";
        QTest::newRow("huge negative is clamped") << R"({"m":-1e300})"
                                                  << "-1e+300"
                                                  << "-2147483648"
                                                  << "none"
                                                  << "none";
    }
    void readersTakeOnlyTheirOwnType()
    {
        QFETCH(QString, document);
        // The whole document is passed, so a top-level array, as in "not an object", has no member
        // "m".
        const Json object = Json::parse(document.toStdString());
        const Json *value = member(object, "m");
        // QTEST compares each rendered result with the named column of the current row.
        QTEST(shown(number(value)), "number");
        QTEST(shown(roundedInt(value)), "rounded");
        QTEST(shown(text(value)), "text");
        QTEST(shown(boolean(value)), "boolean");
    }

    // A whole number may be written with a point ("4.0"), but any fraction, however small, or a
    // text gives none.
    void wholeNumbersStayWithinTheirBounds_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // Bounds 1..10, both included.
        QTest::newRow("low bound") << "1"
                                   << "1";
        QTest::newRow("high bound") << "10"
                                    << "10";
        QTest::newRow("written with a point") << "4.0"
                                              << "4";
        QTest::newRow("below") << "0"
                               << "none";
        QTest::newRow("above") << "11"
                               << "none";
        QTest::newRow("fraction") << "2.5"
                                  << "none";
        QTest::newRow("just above the low bound") << "1.0000000001"
                                                  << "none";
        QTest::newRow("text") << R"("3")"
                              << "none";
    }
    void wholeNumbersStayWithinTheirBounds()
    {
        QFETCH(QString, value);
        // Each value is a document on its own, and its address is given to the reader directly.
        const Json json = Json::parse(value.toStdString());
        QTEST(shown(wholeNumber(&json, 1, 10)), "expected");
    }

    // A length equal to the cap fits and one more is too long, so cap 0 admits only []. A value
    // that is not an array, an object or a text included, is NotArray.
    void arraysAreHeldToTheirCap_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("cap");
        QTest::addColumn<ArrayCheck>("expected");
        QTest::newRow("empty, cap 0") << "[]" << 0 << ArrayCheck::Fits;
        QTest::newRow("at the cap") << "[1,2]" << 2 << ArrayCheck::Fits;
        QTest::newRow("one over") << "[1,2,3]" << 2 << ArrayCheck::TooLong;
        QTest::newRow("any element over cap 0") << "[null]" << 0 << ArrayCheck::TooLong;
        QTest::newRow("object") << R"({"a":1})" << 5 << ArrayCheck::NotArray;
        QTest::newRow("text") << R"("[1]")" << 5 << ArrayCheck::NotArray;
    }
    void arraysAreHeldToTheirCap()
    {
        QFETCH(QString, value);
        QFETCH(int, cap);
        QTEST(checkArray(Json::parse(value.toStdString()), cap), "expected");
    }
};

DUVUVED_TEST(JsonReadTest)
#include "tst_JsonRead.moc"
