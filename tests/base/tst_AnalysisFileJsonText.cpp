/*
 * Tests the order-keeping JSON writer and the bounded reader. jsonText() indents by two spaces,
 * writes integers exactly and doubles in short form, and writes non-finite numbers as null.
 * readJsonText() returns a JsonReadResult: either a value that keeps member order and gives a
 * repeated key its last value at its first place, or an error with a kind, line, column and
 * detail, and then a null value. Each limit (depth, bytes, values, memory) is tested at its bound
 * and one step past it. The memory count must match jsonDocumentMemory() exactly, and a large
 * number of values must be refused before they are built.
 */
#include "TestRegistry.h"

#include "base/io/JsonText.h"
#include "base/io/JsonTextReader.h"

#include <QTest>

#include <string>

using namespace duvuved;
using Json = nlohmann::ordered_json;

// Lets the error kind be a QTest data column in bounds_data().
Q_DECLARE_METATYPE(JsonReadError::Kind)

// The order-keeping JSON text of the program's files: writing with exact numbers, and reading
// any text within bounds.
class JsonTextTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row is parsed with nlohmann and written back out. For numbers, 1.0 prints as 1 and -0.0
    // as 0. 123456789012345678901 is too large for a 64-bit integer, so it becomes a double and
    // prints as 123456789012345680000. 2^53 + 1 and the largest unsigned 64-bit value still come
    // back exact.
    void jsonText_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty containers") << "{\"a\":{},\"b\":[]}"
                                          << "{\n  \"a\": {},\n  \"b\": []\n}";
        QTest::newRow("nested") << "[1,[true,null]]"
                                << "[\n  1,\n  [\n    true,\n    null\n  ]\n]";
        QTest::newRow("escapes") << "[\"q\\\"b\\\\s\\/\\n\\t\\u0001\\u007f é\"]"
                                 << "[\n  \"q\\\"b\\\\s/\\n\\t\\u0001\x7f é\"\n]";
        QTest::newRow("numbers") << "[1.0,1e21,1e-7,0.000001,-0.0,123456789012345678901]"
                                 << "[\n  1,\n  1e+21,\n  1e-7,\n  0.000001,\n  0,\n"
                                    "  123456789012345680000\n]";
        QTest::newRow("large integers stay exact")
            << "[9007199254740993,-9007199254740993,18446744073709551615]"
            << "[\n  9007199254740993,\n  -9007199254740993,\n  18446744073709551615\n]";
        QTest::newRow("scalar") << "\"x\""
                                << "\"x\"";
    }
    void jsonText()
    {
        QFETCH(QString, source);
        QFETCH(QString, expected);
        // Parsed as ordered_json, so the writer sees members in source order.
        const Json value = Json::parse(source.toStdString());
        QCOMPARE(QString::fromStdString(duvuved::jsonText(value)), expected);
    }

    // JSON has no text for them: written as null, as the format's first writers did.
    void numbersThatAreNotFiniteAreWrittenAsNull()
    {
        Json value = Json::array({qInf(), qQNaN(), 2.5});
        QCOMPARE(QString::fromStdString(duvuved::jsonText(value)),
                 QStringLiteral("[\n  null,\n  null,\n  2.5\n]"));
    }

    void readingKeepsMemberOrder()
    {
        // The members come back as z, a, m, in source order rather than sorted.
        const JsonReadResult result = readJsonText(R"({"z": 1, "a": [true, null], "m": {}})");
        QVERIFY(result.ok());
        QCOMPARE(QString::fromStdString(duvuved::jsonText(result.value)),
                 QStringLiteral(
                     "{\n  \"z\": 1,\n  \"a\": [\n    true,\n    null\n  ],\n  \"m\": {}\n}"));
    }

    // Long strings are taken from the reader's buffer whole, and the strings after them are
    // read as they stand.
    void longStringsReadWhole()
    {
        const std::string longX(70'000, 'X');
        const std::string longY(100'000, 'Y');
        // A short string and an empty one follow the long strings; they show that reading resumes
        // correctly after each long string.
        const std::string text = "[\"" + longX + "\", \"ab\", {\"k\": \"" + longY + "\"}, \"\"]";
        const JsonReadResult result = readJsonText(text);
        QVERIFY(result.ok());
        QVERIFY(result.value == Json::array({longX, "ab", Json{{"k", longY}}, ""}));
    }

    // A key given twice keeps its first place and takes its last value, in small objects and
    // in objects large enough to be looked up by hash.
    void repeatedKeys_data()
    {
        QTest::addColumn<int>("members");
        QTest::newRow("small object") << 3;
        QTest::newRow("large object") << 40;
    }
    // Trace with 3 members: {"k0": 0, "k1": 1, "k2": 2, "k1": "again"} reads as three members. k0
    // comes first, k1 second, and k1 holds "again".
    void repeatedKeys()
    {
        QFETCH(int, members);
        std::string text = "{";
        for (int i = 0; i < members; ++i)
            text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
        text += "\"k1\": \"again\"}";
        const JsonReadResult result = readJsonText(text);
        QVERIFY(result.ok());
        QCOMPARE(int(result.value.size()), members);
        QCOMPARE(result.value.begin().key(), std::string("k0"));
        QVERIFY(std::next(result.value.begin()).key() == "k1");
        QVERIFY(result.value["k1"] == "again");
    }

    void bounds_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("maxDepth");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<int>("maxValues");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<JsonReadError::Kind>("kind");
        // Rows that should succeed carry Syntax only to fill the column, because bounds() reads
        // the kind only on failure. The invalid UTF-8 row, however, does expect Syntax.
        const auto none = JsonReadError::Kind::Syntax;
        // [[1]] has two nested arrays: a bound of 2 takes it, 1 refuses it. The next row shows
        // that an object inside an array counts toward the depth as well.
        QTest::newRow("depth at the bound")
            << QByteArray("[[1]]") << 2 << 100 << 100 << true << none;
        QTest::newRow("depth past the bound")
            << QByteArray("[[1]]") << 1 << 100 << 100 << false << JsonReadError::Kind::TooDeep;
        QTest::newRow("object in array past the bound")
            << QByteArray("[{\"a\": 1}]") << 1 << 100 << 100 << false
            << JsonReadError::Kind::TooDeep;
        // [1, 2, 3] counts four values, the array and its three numbers, so a bound of 4 takes it
        // and 3 refuses it. The text is 9 bytes long, so a byte bound of 8 refuses it.
        QTest::newRow("values at the bound")
            << QByteArray("[1, 2, 3]") << 8 << 100 << 4 << true << none;
        QTest::newRow("values past the bound")
            << QByteArray("[1, 2, 3]") << 8 << 100 << 3 << false << JsonReadError::Kind::TooLarge;
        QTest::newRow("bytes past the bound")
            << QByteArray("[1, 2, 3]") << 8 << 8 << 100 << false << JsonReadError::Kind::TooLarge;
        QTest::newRow("number beyond a double") << QByteArray("[1e400]") << 8 << 100 << 100 << false
                                                << JsonReadError::Kind::NumberOutOfRange;
        QTest::newRow("not UTF-8") << QByteArray("[\"\xff\"]") << 8 << 100 << 100 << false << none;
    }
    void bounds()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, maxDepth);
        QFETCH(int, maxBytes);
        QFETCH(int, maxValues);
        QFETCH(bool, ok);
        QFETCH(JsonReadError::Kind, kind);
        // The limits are given in order: depth, bytes, values.
        const JsonReadResult result =
            readJsonText(std::string_view(text.constData(), size_t(text.size())),
                         {maxDepth, size_t(maxBytes), size_t(maxValues)});
        QCOMPARE(result.ok(), ok);
        if (!ok) {
            QVERIFY(result.error->kind == kind);
            // On failure no partial value is returned; the value is null.
            QVERIFY(result.value.is_null());
        }
    }

    // The reader counts a document's memory as jsonDocumentMemory does, so a writer knows
    // before writing whether its text reads back: a budget of exactly that takes the text, one
    // byte less refuses it, wherever the values stand.
    void memoryBoundIsExact_data()
    {
        // atLeast is only a lower bound on jsonDocumentMemory() for each row. The exact figure the
        // reader must match is whatever that function returns.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<size_t>("atLeast");
        QTest::newRow("scalar") << QByteArray("7") << sizeof(Json);
        QTest::newRow("empty strings") << QByteArray("[\"\", \"\", \"\"]") << size_t(3 * 64);
        QTest::newRow("long strings and keys")
            << QByteArray("{\"a key longer than fifteen\": \"a text longer than fifteen\", "
                          "\"b\": [[], {}, null, 1.5, true]}")
            << size_t(300);
        QTest::newRow("many members, indexed")
            << QByteArray("{\"k0\":0,\"k1\":1,\"k2\":2,\"k3\":3,\"k4\":4,\"k5\":5,\"k6\":6,"
                          "\"k7\":7,\"k8\":8,\"k9\":9,\"ka\":0,\"kb\":0,\"kc\":0,\"kd\":0,"
                          "\"ke\":0,\"kf\":0,\"kg\":0,\"kh\":0}")
            << size_t(18 * 48);
        QTest::newRow("a string too long to copy")
            << QByteArray("[\"" + QByteArray(70'000, 'x') + "\", \"after\"]") << size_t(70'000);
    }
    void memoryBoundIsExact()
    {
        QFETCH(QByteArray, text);
        QFETCH(size_t, atLeast);
        const std::string_view view(text.constData(), size_t(text.size()));
        const JsonReadResult unbounded = readJsonText(view);
        QVERIFY(unbounded.ok());
        const size_t memory = jsonDocumentMemory(unbounded.value);
        QVERIFY(memory >= atLeast);
        JsonReadLimits limits;
        // With memoryPerByte at zero, the text's length adds nothing, so the allowance alone sets
        // the budget.
        limits.memoryPerByte = 0;
        limits.memoryAllowance = memory;
        QVERIFY(readJsonText(view, limits).ok());
        // One byte below the counted memory must be refused.
        limits.memoryAllowance = memory - 1;
        const JsonReadResult refused = readJsonText(view, limits);
        QVERIFY(!refused.ok());
        QVERIFY(refused.error->kind == JsonReadError::Kind::TooLarge);
        QVERIFY(refused.value.is_null());
    }

    // The bound grows with the text: many small values in a short text are refused, the same
    // values spread over a text of their own size's worth are not.
    void memoryBoundFollowsTheTextSize()
    {
        // 10,001 empty strings in a 30,004-byte text. Spacing every comma out by 30 bytes gives
        // 330,004 bytes with the same values, and a budget that grows with the text then takes
        // them.
        QByteArray dense = "[";
        for (int i = 0; i < 10'000; ++i)
            dense += "\"\",";
        dense += "\"\"]";
        JsonReadLimits limits;
        limits.memoryPerByte = 3;
        limits.memoryAllowance = 0;
        const auto read = [&limits](const QByteArray &text) {
            return readJsonText(std::string_view(text.constData(), size_t(text.size())), limits);
        };
        QVERIFY(!read(dense).ok());
        QByteArray spread = dense;
        // The strings are empty, so every comma here is a separator and none sits inside a string.
        spread.replace(",", QByteArray(30, ' ') + ",");
        QVERIFY(read(spread).ok());
    }

    // Millions of tiny values are refused from a count of them, before any is built; commas
    // inside strings are text, not values.
    void manyValuesAreRefusedFromTheirCount()
    {
        JsonReadLimits limits;
        limits.memoryPerByte = 3;
        limits.memoryAllowance = 0;
        const auto read = [&limits](const QByteArray &text) {
            return readJsonText(std::string_view(text.constData(), size_t(text.size())), limits);
        };
        // 100,001 zeros. The detail must say the values were "counted before", which shows the
        // count refused them before any was built.
        const QByteArray zeros = "[" + QByteArray("0,").repeated(100'000) + "0]";
        const JsonReadResult refused = read(zeros);
        QVERIFY(!refused.ok());
        QVERIFY(refused.error->kind == JsonReadError::Kind::TooLarge);
        QVERIFY(QByteArray::fromStdString(refused.error->detail).contains("counted before"));
        // 100,000 two-member objects plus an empty one, refused the same way.
        const JsonReadResult points =
            read("[" + QByteArray("{\"x\":0,\"y\":0},").repeated(100'000) + "{}]");
        QVERIFY(!points.ok());
        QVERIFY(QByteArray::fromStdString(points.error->detail).contains("counted before"));

        // A string of 100,000 commas, then a string holding an escaped quote and a comma. The
        // count must not end a string at the escaped quote, so only three values are seen.
        const QByteArray commasInText =
            "[\"" + QByteArray(",").repeated(100'000) + "\", \"\\\",\", 1]";
        const JsonReadResult read2 = read(commasInText);
        // If the read fails, the reader's own detail is printed.
        QVERIFY2(read2.ok(), read2.error ? read2.error->detail.c_str() : "");
        QCOMPARE(read2.value.size(), size_t(3));
    }

    // Where a fault stands: line, and column in bytes, both from 1.
    void faultsTellWhere_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::newRow("first line") << "[1, x]" << 1 << 5;
        QTest::newRow("third line") << "{\n  \"a\": 1,\n  \"b\" 2\n}" << 3 << 7;
        QTest::newRow("end of text") << "[1,\n" << 2 << 1;
        QTest::newRow("empty text") << "" << 1 << 1;
    }
    void faultsTellWhere()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(int, column);
        // toStdString() gives UTF-8, so columns count bytes of the encoded text.
        const JsonReadResult result = readJsonText(text.toStdString());
        QVERIFY(!result.ok());
        QVERIFY(result.error->kind == JsonReadError::Kind::Syntax);
        QCOMPARE(int(result.error->line), line);
        QCOMPARE(int(result.error->column), column);
        QVERIFY(!result.error->detail.empty());
    }
};

DUVUVED_TEST(JsonTextTest)
#include "tst_AnalysisFileJsonText.moc"
