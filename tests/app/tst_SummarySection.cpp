/*
 * Tests SummarySection against real holders: the fixture builds the message catalogue, language,
 * species, specimen, category, grid, selection and toast holders and gives five of them to the
 * section as Holders. Each test changes a holder and reads the section's summary, table or widgets
 * on the very next line, so the section must recompute synchronously on every change. The tests
 * cover category cell counts with copying to the clipboard, flora cover per quadrat once
 * calibration and a locked selection exist, and number formatting in English and French.
 */
#include "TestRegistry.h"

#include "app/sections/SummarySection.h"
#include "app/sections/SummaryTable.h"
#include "base/LanguageProvider.h"
#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "base/widgets/ActionButton.h"
#include "categories/CategoryProvider.h"
#include "categories/GridProvider.h"
#include "categories/SelectionProvider.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace duvuved;

namespace {

struct SummaryFixture
{
    Messages messages;
    // The comma expression loads the English catalogue before LanguageProvider receives the
    // messages; this works because `messages` is declared, and so constructed, first.
    LanguageProvider language{(messages.load(QStringLiteral("en")), messages)};
    SpeciesProvider species{language};
    SpecimenProvider specimens{species};
    CategoryProvider categories;
    GridProvider grid;
    SelectionProvider selection;
    ToastProvider toasts;
    // Holders takes references to the members declared above. Each test declares the section after
    // the fixture, so the section is destroyed before the holders it reads.
    SummarySection::Holders holders{categories, grid, selection, specimens, toasts};
};

// Builds a flora specimen in one fixed group; the id joins species and area, so "Kelp" with 25
// gives "Kelp25".
Specimen outline(const QString &species, double area)
{
    Specimen specimen;
    specimen.id = species + QString::number(area);
    specimen.type = SpecimenType::Flora;
    specimen.speciesId = species;
    specimen.speciesName = species;
    specimen.groupId = QStringLiteral("algae");
    specimen.group = QStringLiteral("Algae");
    specimen.groupColor = QStringLiteral("#4caf50");
    specimen.area = area;
    return specimen;
}

} // namespace

class SummarySectionTest : public QObject
{
    Q_OBJECT
private slots:
    // Each painted cell shows in the figures at once; Copy puts the table on the clipboard.
    void followsTheCellsAndCopies()
    {
        SummaryFixture f;
        // A 2 × 5 grid has 10 cells, so each painted cell is 10 % of the total.
        f.grid.setGrid(GridDimensions{2, 5});
        const Category sand{QStringLiteral("s"), QStringLiteral("Sand"), QStringLiteral("#ffeb3b")};
        f.categories.setCategories({sand});
        SummarySection section(SummaryKind::Categories, f.messages, f.holders);
        section.show();
        // With no painted cells the summary is empty and Copy stays disabled.
        QVERIFY(section.summary().isEmpty());
        QVERIFY(!section.copyButton()->isEnabled());

        CellCategories cells;
        cells.insert(3, sand);
        f.categories.setCellCategories(cells);
        QCOMPARE(section.summary().rows.size(), 1);
        // One Sand cell out of 10 gives 10.0.
        QCOMPARE(section.summary().rows[0].perQuadrat, 10.0);
        cells.insert(4, sand);
        f.categories.setCellCategories(cells);
        // Painting cell 4 as well raises Sand's count to 2 without a new row.
        QCOMPARE(section.summary().rows[0].amount, 2.0);
        QVERIFY(section.table()->height() > 0);

        QTest::mouseClick(section.copyButton(), Qt::LeftButton);
        // The copy is tab-separated, one line per row ending in a newline. The unpainted cells
        // make their own row (10 − 2 = 8, 80.0), and a total row follows. Percentages keep one
        // decimal.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Category\tCells\t% of cells\nSand\t2\t20.0\n"
                                "Uncategorised\t8\t80.0\nTotal\t10\t100.0\n"));
        QVERIFY(f.toasts.isOpen());
    }

    // Flora cover needs the locked quadrat and the calibration; until then a hint says so.
    void floraCoverOnceTheQuadratIsMeasured()
    {
        SummaryFixture f;
        SummarySection section(SummaryKind::Flora, f.messages, f.holders);
        section.show();
        f.specimens.setSpecimens({outline(QStringLiteral("Kelp"), 25)});
        // The total area is known without a quadrat, but cover per quadrat is not.
        QCOMPARE(section.summary().total, 25.0);
        QVERIFY(!section.summary().measuresQuadrat);
        QVERIFY(section.quadratHint()->isVisible());

        ScaleCalibration calibration;
        calibration.referenceLength = 1;
        calibration.pixelLength = 10;
        calibration.isCalibrated = true;
        f.specimens.setScaleCalibration(calibration);
        // With 1 unit per 10 pixels, the 100-pixel square measures 10 × 10. A selection alone is
        // not enough until it is locked.
        f.selection.setSelection(SelectionArea{0, 0, 100, 100}); // 10 cm × 10 cm
        QVERIFY(!section.summary().measuresQuadrat);
        f.selection.setIsLocked(true);
        QVERIFY(section.summary().measuresQuadrat);
        // 25 over a 100-unit quadrat is 25.0. perQuadrat is optional and is only dereferenced once
        // measuresQuadrat is true.
        QCOMPARE(*section.summary().rows[0].perQuadrat, 25.0);
        QVERIFY(!section.quadratHint()->isVisible());
    }

    // The table writes figures with a full stop in French as in English, as the lists do.
    void figuresKeepAFullStop_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("fr") << "fr";
    }
    void figuresKeepAFullStop()
    {
        QFETCH(QString, language);
        SummaryFixture f;
        QVERIFY(f.messages.load(language));
        SummarySection section(SummaryKind::Flora, f.messages, f.holders);
        section.show();
        ScaleCalibration calibration;
        calibration.referenceLength = 1;
        calibration.pixelLength = 10;
        calibration.isCalibrated = true;
        f.specimens.setScaleCalibration(calibration);
        f.selection.setSelection(SelectionArea{0, 0, 1000, 1000}); // 100 cm × 100 cm
        f.selection.setIsLocked(true);
        f.specimens.setSpecimens({outline(QStringLiteral("Kelp"), 4381.05)});
        // 1000 pixels at 10 per unit gives 100 × 100 = 10000; 4381.05 / 10000 gives 43.81 %, shown
        // as 43.8. The French row must produce the same strings, with no decimal comma.
        QCOMPARE(section.table()->figures(), (QStringList{"4381.05", "43.8", "4381.05", "43.8"}));
    }
};

DUVUVED_TEST(SummarySectionTest)
#include "tst_SummarySection.moc"
