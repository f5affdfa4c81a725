/*
 * Checks the quadrat summaries. summariseCategories counts grid cells per category.
 * summariseSpecimens adds up fauna counts or flora areas per species, and gives a density per m²
 * or a percentage cover only when a locked quadrat and either a calibration or a frame size give
 * its real area. Each test builds plain Category or Specimen values with the helpers below,
 * summarises them, and compares rows, shares and totals. It then compares the tab-separated text
 * that summaryClipboardText makes from the same summary. The English messages are loaded once in
 * initTestCase, because the clipboard headers and the Uncategorised and Total rows compared below
 * come from them.
 */
#include "TestRegistry.h"

#include "base/Messages.h"
#include "files/CoverSummary.h"
#include "files/SummaryText.h"

#include <QTest>

using namespace duvuved;

namespace {

Category category(const QString &id, const QString &name, const QString &color)
{
    return {id, name, color};
}

// Sets the ids to the lower-cased names, so two calls with the same species name share a species
// id and merge into one row. An abundance of nullopt is kept as unset.
Specimen summaryFauna(const QString &species, const QString &group, std::optional<int> abundance)
{
    Specimen specimen;
    specimen.type = SpecimenType::Fauna;
    specimen.speciesId = species.toLower();
    specimen.speciesName = species;
    specimen.groupId = group.toLower();
    specimen.group = group;
    specimen.groupColor = QStringLiteral("#ff9800");
    specimen.abundance = abundance;
    return specimen;
}

// Starts from the fauna builder so that ids and names match it, then switches the type and colour
// and sets the area. The abundance stays unset.
Specimen summaryFlora(const QString &species, const QString &group, std::optional<double> area)
{
    Specimen specimen = summaryFauna(species, group, std::nullopt);
    specimen.type = SpecimenType::Flora;
    specimen.groupColor = QStringLiteral("#4caf50");
    specimen.area = area;
    return specimen;
}

// 100 canvas units per cm: a quadrat of 1000 × 500 units is 10 cm × 5 cm, 50 cm².
ScaleCalibration hundredPerCm()
{
    ScaleCalibration calibration;
    calibration.referenceLength = 1;
    calibration.pixelLength = 100;
    calibration.isCalibrated = true;
    return calibration;
}

// With hundredPerCm this quadrat is 10 cm × 5 cm = 50 cm², the area that the densities and covers
// below are divided by.
const SelectionArea kQuadrat{10, 20, 1000, 500};

} // namespace

class CoverSummaryTest : public QObject
{
    Q_OBJECT

    Messages m_messages;

private slots:
    // Every clipboard header compared below comes from this catalogue, so a failed load stops the
    // run here.
    void initTestCase() { QVERIFY(m_messages.load(QStringLiteral("en"))); }

    // A 2 × 2 grid: cells in list order of the categories, uncategorised cells, cells left from
    // a larger grid not counted, categories without cells left out.
    void categoriesOfASmallGrid()
    {
        const Category sand = category(QStringLiteral("a"), QStringLiteral("Sand"),
                                       QStringLiteral("rgba(255, 235, 59, 0.5)"));
        const Category rock =
            category(QStringLiteral("b"), QStringLiteral("Rock"), QStringLiteral("#795548"));
        const Category mud =
            category(QStringLiteral("c"), QStringLiteral("Mud"), QStringLiteral("#000000"));
        // Cells are numbered from 1, so a 2 × 2 grid has cells 1 to 4. Cell 9 must be ignored, and
        // cell 3, never inserted, counts as uncategorised.
        CellCategories cells;
        cells.insert(1, rock);
        cells.insert(2, sand);
        cells.insert(4, rock);
        cells.insert(9, mud); // outside a 2 × 2 grid
        // Rows follow the category list, not the cell numbers: Sand comes first though Rock owns
        // cell 1. Mud gets no row because its only cell is out of range.
        const CoverSummary summary =
            summariseCategories({sand, rock, mud}, cells, GridDimensions{2, 2}, m_messages);
        QCOMPARE(summary.rows.size(), 2);
        QCOMPARE(summary.rows[0].name, QStringLiteral("Sand"));
        QCOMPARE(summary.rows[0].amount, 1.0);
        // perQuadrat of a category is its percentage of the grid, 1 of 4 cells giving 25. share
        // stays a fraction, so Rock's 2 of 4 gives 0.5.
        QCOMPARE(summary.rows[0].perQuadrat, 25.0);
        QCOMPARE(summary.rows[1].name, QStringLiteral("Rock"));
        QCOMPARE(summary.rows[1].share, 0.5);
        QVERIFY(summary.uncategorised);
        QCOMPARE(summary.uncategorised->amount, 1.0);
        // The total counts every cell of the grid, 1 + 2 + 1 uncategorised = 4, not the four cells
        // stored, one of which lies outside.
        QCOMPARE(summary.total, 4.0);

        // Shares print as percentages with one decimal. The total reaches 100.0 here because the
        // uncategorised cell is included in it.
        QCOMPARE(summaryClipboardText(summary, m_messages),
                 QStringLiteral("Category\tCells\t% of cells\n"
                                "Sand\t1\t25.0\n"
                                "Rock\t2\t50.0\n"
                                "Uncategorised\t1\t25.0\n"
                                "Total\t4\t100.0\n"));

        // With no categorised cell the summary is empty, even though all four cells are
        // uncategorised.
        QVERIFY(summariseCategories({sand}, {}, GridDimensions{2, 2}, m_messages).isEmpty());
    }

    // Counts per species in order of first marking; the density only with a locked quadrat and
    // a completed calibration.
    void faunaCountsAndDensity()
    {
        // The kelp must be left out of a fauna summary. The two urchins merge into one row placed
        // first, because an urchin was marked first.
        const QList<Specimen> specimens{
            summaryFauna(QStringLiteral("Urchin"), QStringLiteral("Echinoderms"), 1),
            summaryFauna(QStringLiteral("Limpet"), QStringLiteral("Molluscs"), std::nullopt),
            summaryFauna(QStringLiteral("Urchin"), QStringLiteral("Echinoderms"), 3),
            summaryFlora(QStringLiteral("Kelp"), QStringLiteral("Brown algae"), 12.5)};
        const CoverSummary plain =
            summariseSpecimens(specimens, SpecimenType::Fauna, std::nullopt, hundredPerCm());
        QCOMPARE(plain.rows.size(), 2);
        QCOMPARE(plain.rows[0].name, QStringLiteral("Urchin"));
        QCOMPARE(plain.rows[0].amount, 4.0);
        QCOMPARE(plain.rows[1].amount, 1.0); // no abundance counts as one animal
        QCOMPARE(plain.total, 5.0);
        // share is 4 of 5 animals.
        QCOMPARE(plain.rows[0].share, 0.8);
        QVERIFY(!plain.measuresQuadrat);
        QVERIFY(!plain.rows[0].perQuadrat);
        // A locked quadrat with a default calibration still gives no density, because its canvas
        // size has no real area.
        QVERIFY(!summariseSpecimens(specimens, SpecimenType::Fauna, kQuadrat, ScaleCalibration())
                     .measuresQuadrat);

        // 50 cm² is 0.005 m²: 4 urchins make 800 per m².
        const CoverSummary measured =
            summariseSpecimens(specimens, SpecimenType::Fauna, kQuadrat, hundredPerCm());
        QVERIFY(measured.measuresQuadrat);
        QCOMPARE(*measured.rows[0].perQuadrat, 800.0);
        // Densities print with two decimals: Limpet's 1 animal over 0.005 m² gives 200. The total
        // row leaves the species column empty.
        QCOMPARE(summaryClipboardText(measured, m_messages),
                 QStringLiteral("Group\tSpecies\tCount\tPer m²\n"
                                "Echinoderms\tUrchin\t4\t800.00\n"
                                "Molluscs\tLimpet\t1\t200.00\n"
                                "Total\t\t5\t1000.00\n"));
    }

    // A quadrat fitted to a frame of 50 × 40 cm measures 2000 cm², calibrated or not: 4
    // urchins make 20 per m², and 12.5 cm² of kelp covers 0.625 %.
    void aFrameMeasuresItsTrueArea()
    {
        const QList<Specimen> specimens{
            summaryFauna(QStringLiteral("Urchin"), QStringLiteral("Echinoderms"), 4),
            summaryFlora(QStringLiteral("Kelp"), QStringLiteral("Brown algae"), 12.5)};
        // The frame is 50 × 40 = 2000 cm² = 0.2 m², so 4 urchins make 20 per m². It takes the
        // place of the canvas size, since the calibrated 50 cm² would give 800.
        const QSizeF frame(50, 40);
        const CoverSummary fauna =
            summariseSpecimens(specimens, SpecimenType::Fauna, kQuadrat, ScaleCalibration(), frame);
        QVERIFY(fauna.measuresQuadrat);
        QCOMPARE(*fauna.rows[0].perQuadrat, 20.0);
        const CoverSummary flora =
            summariseSpecimens(specimens, SpecimenType::Flora, kQuadrat, hundredPerCm(), frame);
        // Cover also comes from the frame although a calibration is passed: 12.5 of 2000 cm² is
        // 0.625 %, not the 25 % that 50 cm² would give.
        QCOMPARE(*flora.rows[0].perQuadrat, 0.625);
        // No locked quadrat, no figure.
        QVERIFY(!summariseSpecimens(specimens, SpecimenType::Fauna, std::nullopt,
                                    ScaleCalibration(), frame)
                     .measuresQuadrat);
    }

    // Sums the areas of one species (12.5 + 2.5 = 15 cm² for Kelp), keeps a species whose outline
    // has no area as a zero row, and leaves the urchin out.
    void floraAreaAndCover()
    {
        const QList<Specimen> specimens{
            summaryFlora(QStringLiteral("Kelp"), QStringLiteral("Brown algae"), 12.5),
            summaryFlora(QStringLiteral("Sea lettuce"), QStringLiteral("Green\talgae"),
                         std::nullopt),
            summaryFlora(QStringLiteral("Kelp"), QStringLiteral("Brown algae"), 2.5),
            summaryFauna(QStringLiteral("Urchin"), QStringLiteral("Echinoderms"), 7)};
        const CoverSummary plain =
            summariseSpecimens(specimens, SpecimenType::Flora, std::nullopt, hundredPerCm());
        QCOMPARE(plain.rows.size(), 2);
        QCOMPARE(plain.rows[0].amount, 15.0);
        QCOMPARE(plain.rows[1].amount, 0.0); // an outline without an area adds nothing
        QCOMPARE(plain.total, 15.0);
        // The tab inside Green\talgae comes out as a blank, so the clipboard columns stay aligned.
        // Areas print with two decimals.
        QCOMPARE(summaryClipboardText(plain, m_messages),
                 QStringLiteral("Group\tSpecies\tArea (cm²)\n"
                                "Brown algae\tKelp\t15.00\n"
                                "Green algae\tSea lettuce\t0.00\n"
                                "Total\t\t15.00\n"));

        // 15 cm² of a 50 cm² quadrat is 30 % cover.
        const CoverSummary measured =
            summariseSpecimens(specimens, SpecimenType::Flora, kQuadrat, hundredPerCm());
        QCOMPARE(*measured.rows[0].perQuadrat, 30.0);
        // Cover prints as a percentage with one decimal after the area's two; section picks the
        // Kelp line just below the header.
        QCOMPARE(summaryClipboardText(measured, m_messages).section(QLatin1Char('\n'), 1, 1),
                 QStringLiteral("Brown algae\tKelp\t15.00\t30.0"));
    }

    // Figures keep a full stop and no grouping on screen and on the clipboard, in French too.
    void figuresKeepAFullStopInBothLanguages()
    {
        const QList<Specimen> specimens{
            summaryFlora(QStringLiteral("Kelp"), QStringLiteral("Brown algae"), 1234.5)};
        const CoverSummary summary =
            summariseSpecimens(specimens, SpecimenType::Flora, kQuadrat, hundredPerCm());
        // summaryAmount formats one figure the way this flora summary shows it, with two decimals.
        QCOMPARE(summaryAmount(summary, 1234.5), QStringLiteral("1234.50"));
        Messages frenchMessages;
        QVERIFY(frenchMessages.load(QStringLiteral("fr")));
        QVERIFY(summaryClipboardText(summary, frenchMessages).contains(QStringLiteral("1234.50")));
    }
};

DUVUVED_TEST(CoverSummaryTest)
#include "tst_CoverSummary.moc"
