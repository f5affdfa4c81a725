/*
 * Tests the conversion between doubles and text in both directions. numberText writes a double in
 * the ECMAScript number-to-string form, and readNumberText parses decimal text into an optional
 * double that is empty when the text is rejected. Table-driven cases pin the exact output where
 * the written-out form switches to exponent form, along with the accepted and rejected input
 * shapes. A randomized round trip checks that finite doubles read back bit for bit and carry the
 * shortest digit count, with std::to_chars scientific output as the reference.
 */
#include "TestRegistry.h"

#include "base/io/NumberText.h"

#include <QRandomGenerator>
#include <QTest>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

using namespace duvuved;

class NumberTextTest : public QObject
{
    Q_OBJECT
private slots:
    void writesAsEcmaScript_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("zero") << 0.0 << "0";
        // Negative zero is written without its sign, the same as zero.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("one") << 1.0 << "1";
        QTest::newRow("negative integer") << -42.0 << "-42";
        QTest::newRow("reference length") << 31.62 << "31.62";
        // The sum is not exactly 0.3, so the shortest digits that read back to it need 17
        // significant figures.
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("one third") << 1.0 / 3 << "0.3333333333333333";
        QTest::newRow("hundred thirds") << 100.0 / 3 << "33.333333333333336";
        QTest::newRow("negative fraction") << -1.5 << "-1.5";
        QTest::newRow("large integer") << 123456789012.0 << "123456789012";
        QTest::newRow("2^53") << 9007199254740992.0 << "9007199254740992";
        // Only the 16 shortest round-trip digits are kept, and the rest of the integer's length is
        // padded with zeros instead of the exact digits of 2^60.
        QTest::newRow("2^60 keeps shortest digits")
            << 1152921504606846976.0 << "1152921504606847000";
        // 1e20 is below the 1e21 threshold and is written in full; from 1e21 up the exponent form
        // is used, with an explicit plus sign.
        QTest::newRow("1e20 written out") << 1e20 << "100000000000000000000";
        QTest::newRow("1e21 in exponent form") << 1e21 << "1e+21";
        QTest::newRow("1.5e21") << 1.5e21 << "1.5e+21";
        // 1e-6 is the smallest magnitude still written with a point; 1e-7 and below switch to
        // exponent form, which has no plus sign for negative exponents.
        QTest::newRow("1e-6 written out") << 1e-6 << "0.000001";
        QTest::newRow("1.2345e-6 written out") << 1.2345e-6 << "0.0000012345";
        QTest::newRow("negative small") << -2.5e-5 << "-0.000025";
        QTest::newRow("1e-7 in exponent form") << 1e-7 << "1e-7";
        QTest::newRow("1.5e-7") << 1.5e-7 << "1.5e-7";
        QTest::newRow("1.23e-18") << 1.23e-18 << "1.23e-18";
        QTest::newRow("smallest subnormal") << 5e-324 << "5e-324";
        QTest::newRow("largest double") << 1.7976931348623157e308 << "1.7976931348623157e+308";
        QTest::newRow("negative largest") << -1.7976931348623157e308 << "-1.7976931348623157e+308";
        // Non-finite values use the ECMAScript names, although readNumberText rejects these names
        // below.
        QTest::newRow("NaN") << std::nan("") << "NaN";
        QTest::newRow("infinity") << inf << "Infinity";
        QTest::newRow("negative infinity") << -inf << "-Infinity";
    }
    void writesAsEcmaScript()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(numberText(value)), text);
    }

    // Any finite double reads back bit for bit, with no more digits than the shortest form.
    void randomDoublesRoundTrip()
    {
        // A fixed seed makes any failing value repeat on every run.
        QRandomGenerator random(20240611);
        for (int i = 0; i < 200000; ++i) {
            // Reinterpreting a random 64-bit pattern as a double reaches every exponent range,
            // subnormals included; NaN and infinity patterns are skipped below.
            const quint64 bits = random.generate64();
            double value;
            std::memcpy(&value, &bits, sizeof value);
            if (!std::isfinite(value))
                continue;
            const std::string text = numberText(value);
            const auto back = readNumberText(text);
            QVERIFY2(back.has_value(), text.c_str());
            QVERIFY2(*back == value, text.c_str());

            // Scientific to_chars with no precision gives the shortest digits that round-trip, and
            // 64 bytes leave ample room for any double.
            char shortest[64];
            const char *end = std::to_chars(shortest, shortest + sizeof shortest, value,
                                            std::chars_format::scientific)
                                  .ptr;
            // Counts digits up to the exponent, which in scientific form are exactly the
            // significant digits.
            const auto significant = [](const char *begin, const char *stop) {
                int count = 0;
                for (const char *p = begin; p != stop && *p != 'e'; ++p)
                    count += *p >= '0' && *p <= '9';
                return count;
            };
            // Counts the significant digits of numberText's output: zeros before the first nonzero
            // digit are skipped, and counting stops at 'e'; for example "0.0000012345" counts 5.
            int digits = 0;
            bool leading = true;
            for (char c : text) {
                if (c == 'e')
                    break;
                if (c >= '1' && c <= '9')
                    leading = false;
                if (c >= '0' && c <= '9' && !leading)
                    ++digits;
            }
            // Written-out forms may add trailing zeros (1e20), never significant digits.
            QVERIFY2(digits >= significant(shortest, end), text.c_str());
            // Only plain integers may carry padding zeros (1e20 counts 21 digits against 1
            // shortest), so any text with a point or exponent must match the shortest count
            // exactly.
            if (text.find('e') != std::string::npos || text.find('.') != std::string::npos)
                QVERIFY2(digits == significant(shortest, end), text.c_str());
        }
    }

    void readsDecimalText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("value");
        // Empty or blank text reads as 0 instead of being rejected.
        QTest::newRow("empty reads 0") << "" << true << 0.0;
        QTest::newRow("blank reads 0") << " \t" << true << 0.0;
        QTest::newRow("integer") << "12" << true << 12.0;
        QTest::newRow("blanks around") << " 12\n" << true << 12.0;
        QTest::newRow("negative") << "-1.5" << true << -1.5;
        QTest::newRow("plus sign") << "+2" << true << 2.0;
        QTest::newRow("no leading digit") << ".5" << true << 0.5;
        QTest::newRow("no fraction digit") << "1." << true << 1.0;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        QTest::newRow("capital exponent") << "1E-2" << true << 0.01;
        QTest::newRow("signed exponent") << "1e+2" << true << 100.0;
        // Underflow reads as 0, while overflow further down is rejected.
        QTest::newRow("underflow reads 0") << "1e-999" << true << 0.0;
        QTest::newRow("long underflow reads 0") << "0." + QString(400, u'0') + "1" << true << 0.0;
        QTest::newRow("comma") << "1,5" << false << 0.0;
        QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
        QTest::newRow("NaN") << "NaN" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("Infinity") << "Infinity" << false << 0.0;
        QTest::newRow("inf") << "-inf" << false << 0.0;
        QTest::newRow("overflow") << "1e999" << false << 0.0;
        QTest::newRow("negative overflow") << "-1e999" << false << 0.0;
        QTest::newRow("long overflow") << "1" + QString(400, u'0') << false << 0.0;
        QTest::newRow("huge exponent") << "1e99999999999999999999" << false << 0.0;
        QTest::newRow("bare exponent") << "1e" << false << 0.0;
        QTest::newRow("exponent alone") << "e5" << false << 0.0;
        QTest::newRow("point alone") << "." << false << 0.0;
        QTest::newRow("sign alone") << "-" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("trailing letters") << "12abc" << false << 0.0;
        QTest::newRow("inner blank") << "1 2" << false << 0.0;
    }
    void readsDecimalText()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(double, value);
        const auto read = readNumberText(text.toStdString());
        QCOMPARE(read.has_value(), readable);
        if (readable)
            QCOMPARE(*read, value);
    }

    void negativeZeroAndUnderflowKeepSign()
    {
        // The sign survives both on an explicit -0 and when a negative value underflows to zero.
        QVERIFY(std::signbit(*readNumberText("-0")));
        QVERIFY(std::signbit(*readNumberText("-1e-400")));
    }
};

DUVUVED_TEST(NumberTextTest)
#include "tst_NumberText.moc"
