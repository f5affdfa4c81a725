/*
 * Table-driven checks of the colour helpers: rgba() text to #rrggbb and back, the random colour
 * generator, parsing to QColor, the choice of black or white label text, and the preview fill.
 * Most slots pair a _data table with a slot that fetches each row and compares one call against
 * it, and QTest runs each row as its own case. Text that cannot be read comes back as an empty
 * optional or an invalid QColor, not as an error. Two slots loop over every category of the
 * detailed set, tying the helpers to the built-in colours.
 */
#include "TestRegistry.h"

#include "categories/CategoryColors.h"
#include "categories/CategorySets.h"
#include "categories/CellColors.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

using namespace duvuved;

using OptionalText = std::optional<QString>;

class CategoryColorsTest : public QObject
{
    Q_OBJECT
private slots:
    void rgbaToHexTable_data()
    {
        QTest::addColumn<QString>("color");
        // The expected hex is optional: an empty optional in a row means the text must be
        // rejected.
        QTest::addColumn<OptionalText>("hex");
        // Each channel becomes two lower-case hex digits and the alpha is dropped: 139, 0, 21
        // gives 8b, 00, 15.
        QTest::newRow("alive maerl") << "rgba(139, 0, 21, 0.4)" << OptionalText("#8b0015");
        QTest::newRow("dead maerl") << "rgba(255, 187, 139, 0.5)" << OptionalText("#ffbb8b");
        // A zero channel still gives two digits, 00, so the result always keeps the #rrggbb
        // length.
        QTest::newRow("leading zero channel") << "rgba(0, 72, 93, 0.5)" << OptionalText("#00485d");
        // The rgb() form without alpha is accepted too, and the space after each comma is
        // optional.
        QTest::newRow("rgb without alpha") << "rgb(1,2,3)" << OptionalText("#010203");
        QTest::newRow("hex is not rgba") << "#ff0000" << OptionalText();
        QTest::newRow("two channels") << "rgba(1, 2)" << OptionalText();
        QTest::newRow("empty channel") << "rgba(, 2, 3, 1)" << OptionalText();
        // A channel outside 0..255 rejects the whole colour instead of being clamped.
        QTest::newRow("channel above 255") << "rgba(300, 0, 0, 1)" << OptionalText();
        // A channel too large for any integer type must also be rejected rather than wrap around.
        QTest::newRow("huge channel") << "rgba(99999999999999999999, 0, 0, 1)" << OptionalText();
        QTest::newRow("empty") << "" << OptionalText();
    }
    void rgbaToHexTable()
    {
        QFETCH(QString, color);
        QFETCH(OptionalText, hex);
        QCOMPARE(rgbaToHex(color), hex);
    }

    void hexToRgbaTable_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<double>("alpha");
        QTest::addColumn<OptionalText>("color");
        // hexToRgba writes the channels in decimal, separated by a comma and a space, followed by
        // the alpha as given.
        QTest::newRow("alpha 0.4") << "#8b0015" << 0.4 << OptionalText("rgba(139, 0, 21, 0.4)");
        QTest::newRow("upper case") << "#FFBB8B" << 0.5 << OptionalText("rgba(255, 187, 139, 0.5)");
        // An alpha of 1.0 is written as 1, without a decimal point.
        QTest::newRow("alpha 1") << "#000000" << 1.0 << OptionalText("rgba(0, 0, 0, 1)");
        QTest::newRow("alpha 0.45") << "#0a0b0c" << 0.45 << OptionalText("rgba(10, 11, 12, 0.45)");
        // An alpha outside 0..1 is clamped: 7 becomes 1 here, and -1 becomes 0 in the next row.
        QTest::newRow("alpha held to 1")
            << "#ffffff" << 7.0 << OptionalText("rgba(255, 255, 255, 1)");
        QTest::newRow("alpha held to 0")
            << "#ffffff" << -1.0 << OptionalText("rgba(255, 255, 255, 0)");
        // Both the leading hash and exactly six hex digits are required.
        QTest::newRow("no hash") << "8b0015" << 0.5 << OptionalText();
        QTest::newRow("too short") << "#8b001" << 0.5 << OptionalText();
        QTest::newRow("not hex") << "#gg0000" << 0.5 << OptionalText();
        QTest::newRow("rgba") << "rgba(1, 2, 3, 0.5)" << 0.5 << OptionalText();
    }
    void hexToRgbaTable()
    {
        QFETCH(QString, hex);
        QFETCH(double, alpha);
        QFETCH(OptionalText, color);
        QCOMPARE(hexToRgba(hex, alpha), color);
    }

    void defaultAlphaIsHalf()
    {
        // Called without an alpha, hexToRgba uses 0.5.
        QCOMPARE(hexToRgba(QStringLiteral("#010203")), OptionalText("rgba(1, 2, 3, 0.5)"));
    }

    // The chooser goes through #rrggbb and back; the built-in colours survive the trip.
    void builtInColoursRoundTrip()
    {
        for (const Category &category : detailedCategorySet()) {
            const std::optional<QString> hex = rgbaToHex(category.color);
            QVERIFY(hex);
            const double alpha = category.color.section(u',', 3).chopped(1).toDouble();
            // The result is compared with the stored text itself, so the built-in colours must
            // already use the exact spacing and alpha form that hexToRgba writes.
            QCOMPARE(hexToRgba(*hex, alpha), OptionalText(category.color));
        }
    }

    void randomColours()
    {
        // The pattern accepts only the canonical spacing and a literal 0.5 alpha, so the alpha
        // passed in must come out unchanged.
        static const QRegularExpression form(
            QStringLiteral(R"(^rgba\((\d+), (\d+), (\d+), 0\.5\)$)"));
        // A fixed seed gives the same 500 draws on every run, so the range checks below cannot
        // fail at random.
        QRandomGenerator generator(20240611);
        int lowest = 255, highest = 0;
        for (int i = 0; i < 500; ++i) {
            const QString color = randomCategoryColor(0.5, &generator);
            const QRegularExpressionMatch match = form.match(color);
            QVERIFY2(match.hasMatch(), qPrintable(color));
            for (int c = 1; c <= 3; ++c) {
                const int channel = match.captured(c).toInt();
                // Every channel must fall between 55 and 254 inclusive.
                QVERIFY2(channel >= 55 && channel <= 254, qPrintable(color));
                lowest = std::min(lowest, channel);
                highest = std::max(highest, channel);
            }
        }
        // The whole range is drawn from, not a corner of it.
        QVERIFY(lowest <= 60);
        // Together with the lowest check, this means the 1500 channels drawn must reach within 5
        // of each end of the 55..254 range.
        QVERIFY(highest >= 249);
        // The alpha argument is written through as given, here 0.3.
        QCOMPARE(randomCategoryColor(0.3, &generator).endsWith(QLatin1String(", 0.3)")), true);
    }

    void painterColours_data()
    {
        QTest::addColumn<QString>("color");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("rgba") << "rgba(139, 0, 21, 0.4)"
                              << QColor::fromRgbF(139 / 255.f, 0, 21 / 255.f, 0.4f);
        QTest::newRow("rgb") << "rgb(1, 2, 3)" << QColor(1, 2, 3);
        QTest::newRow("hex") << "#FF6B6B" << QColor(255, 107, 107);
        QTest::newRow("name") << "yellow" << QColor(Qt::yellow);
        // Text that cannot be parsed gives an invalid QColor, so only its validity is checked.
        QTest::newRow("nonsense") << "rgba(oops)" << QColor();
    }
    void painterColours()
    {
        QFETCH(QString, color);
        QFETCH(QColor, expected);
        const QColor parsed = categoryQColor(color);
        // Validity is compared first, because the channels of an invalid QColor say nothing. rgb()
        // always reports full alpha, so alpha() is compared on its own.
        QCOMPARE(parsed.isValid(), expected.isValid());
        if (expected.isValid()) {
            QCOMPARE(parsed.rgb(), expected.rgb());
            QCOMPARE(parsed.alpha(), expected.alpha());
        }
    }

    // Black or white, whichever contrasts more: the colour alone (a cell over the photo), or
    // laid over the white panel, as the buttons and swatches show it.
    void contrastText_data()
    {
        QTest::addColumn<QString>("color");
        QTest::addColumn<bool>("onPaper");
        QTest::addColumn<QString>("text");
        QTest::newRow("alive maerl") << "rgba(139, 0, 21, 0.4)" << false << "white";
        // The same colour flips: alone it is a dark red that needs white text, but at alpha 0.4
        // over white it blends to about (209, 153, 161), light enough for black.
        QTest::newRow("alive maerl on paper") << "rgba(139, 0, 21, 0.4)" << true << "black";
        QTest::newRow("dead maerl x sediment") << "rgba(255, 253, 185, 0.5)" << false << "black";
        QTest::newRow("hex") << "#FF6B6B" << false << "black";
        QTest::newRow("dark hex") << "#000080" << false << "white";
        QTest::newRow("black rgb") << "rgb(0, 0, 0)" << false << "white";
        // At alpha 1 none of the paper shows through, so black stays black and takes white text.
        QTest::newRow("black, opaque on paper") << "rgba(0, 0, 0, 1)" << true << "white";
        QTest::newRow("white") << "rgba(255,255,255,1)" << false << "black";
        // The light pink and orange of the detailed set took white text before.
        QTest::newRow("encrusting corallines") << "rgba(255, 139, 243, 0.5)" << false << "black";
        QTest::newRow("orange") << "rgba(255, 105, 0, 0.5)" << false << "black";
        QTest::newRow("mid grey") << "rgba(128, 128, 128, 0.5)" << false << "black";
        // Either side of the crossover, near luminance 0.18.
        QTest::newRow("grey 117") << "rgb(117, 117, 117)" << false << "white";
        // One step of grey changes the answer, so any change to the luminance formula or the
        // cut-off shows up here.
        QTest::newRow("grey 118") << "rgb(118, 118, 118)" << false << "black";
        QTest::newRow("name") << "navy" << false << "white";
        // Unreadable, empty and overflowing colours all fall back to black text, with or without
        // paper.
        QTest::newRow("unreadable") << "rgba(oops)" << true << "black";
        QTest::newRow("empty") << "" << false << "black";
        QTest::newRow("huge channel") << "rgb(99999999999999999999, 0, 0)" << false << "black";
    }
    void contrastText()
    {
        QFETCH(QString, color);
        QFETCH(bool, onPaper);
        QFETCH(QString, text);
        // Passing white as the paper colour blends the category colour over it; std::nullopt
        // judges the colour as it is.
        QCOMPARE(
            contrastTextColor(color, onPaper ? std::optional<QColor>(Qt::white) : std::nullopt),
            text);
    }

    // Every built-in category's name is readable on its colour wherever it is shown: a
    // contrast ratio of at least 4.5, alone and over the panel.
    void builtInColoursReachReadableContrast()
    {
        for (const Category &category : detailedCategorySet()) {
            const QColor color = categoryQColor(category.color);
            for (const bool onPaper : {false, true}) {
                // Alone, the colour counts as opaque. Over the panel, each channel is mixed with
                // white by its alpha: 139 at 0.4 shows as 139 × 0.4 + 255 × 0.6, about 209.
                const double alpha = onPaper ? color.alphaF() : 1.0;
                const auto shown = [&](int channel) { return channel * alpha + 255 * (1 - alpha); };
                const double background = relativeLuminance(
                    shown(color.red()), shown(color.green()), shown(color.blue()));
                const QString text = contrastTextColor(
                    category.color, onPaper ? std::optional<QColor>(Qt::white) : std::nullopt);
                // The ratio is taken against a luminance of 1 for white text and 0 for black.
                const double ratio =
                    contrastRatio(background, text == QLatin1String("white") ? 1.0 : 0.0);
                QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 %2: %3 at %4")
                                                      .arg(category.name, category.color, text)
                                                      .arg(ratio)));
            }
        }
    }

    void previewFill_data()
    {
        QTest::addColumn<QString>("color");
        QTest::addColumn<int>("alpha"); // 0..255, -1 for an unreadable colour
        // The preview adds 0.3 to an rgba alpha: 0.4 becomes 0.7, which qRound turns into 179 of
        // 255.
        QTest::newRow("rgba gains 0.3") << "rgba(139, 0, 21, 0.4)" << qRound(0.7 * 255);
        QTest::newRow("rgba held to 1") << "rgba(139, 0, 21, 0.9)" << 255;
        // A colour without alpha gets 0.8; the hex row's 0xCC is 204, which is 0.8 × 255.
        QTest::newRow("rgb becomes 0.8") << "rgb(1, 2, 3)" << qRound(0.8 * 255);
        QTest::newRow("hex gets CC") << "#FF6B6B" << 0xCC;
        QTest::newRow("unreadable") << "rgba(oops)" << -1;
    }
    void previewFill()
    {
        QFETCH(QString, color);
        QFETCH(int, alpha);
        const QColor fill = previewFillColor(color);
        if (alpha < 0) {
            QVERIFY(!fill.isValid());
            return;
        }
        // Only the alpha may differ; red, green and blue must match the plain parsed colour.
        QCOMPARE(fill.rgb(), categoryQColor(color).rgb());
        // One unit of slack absorbs rounding between the alpha as a fraction and as an integer
        // from 0 to 255.
        QVERIFY2(qAbs(fill.alpha() - alpha) <= 1, qPrintable(QString::number(fill.alpha())));
    }
};

DUVUVED_TEST(CategoryColorsTest)
#include "tst_CategoryColors.moc"
