/*
 * Checks the R export. categoryFileText writes one tab-separated line per grid cell with its
 * category's R label. speciesFileText writes one line per species with its abundances or areas
 * summed, and thousandthsText rounds figures to three decimals. exportRFiles offers each ticked
 * kind through FileAccess and writes it. Most tests compare the lines made from smallExport or
 * from small hand-built RExportData values, and one compares whole files with reference files. The
 * file tests script FileDialogsScripted so that a cancelled, failed or missing dialog sends the
 * file to a temporary downloads folder, and they check names, order, name clashes and failures.
 */
#include "TestRegistry.h"

#include "FileTestIds.h"

#include "base/io/FileAccess.h"
#include "base/io/FileDialogsScripted.h"
#include "categories/CategorySets.h"
#include "files/RExport.h"
#include "files/RExportLabels.h"
#include "files/RExportNumbers.h"
#include "files/RExportText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <optional>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// Built-in category ids, looked up in the detailed set by builtIn.
const QString kSediment = QStringLiteral("affb99d9-656d-4095-8292-e499c3e5303d");
const QString kDeadMaerlSediment = QStringLiteral("7fd205e9-8e95-429a-bc40-851b817a5487");

// Returns a copy of the detailed set's category with this id, or a default-constructed Category
// when no entry matches.
Category builtIn(const QString &id)
{
    for (const Category &category : detailedCategorySet()) {
        if (category.id == id)
            return category;
    }
    return {};
}

// Gives each fauna specimen one coordinate point and leaves the species and group ids empty, so
// only names and the ROI tell specimens apart here. The abundance stays unset unless given.
Specimen fauna(const QString &name, const QString &group, int roi,
               std::optional<int> abundance = std::nullopt)
{
    Specimen s;
    s.type = SpecimenType::Fauna;
    s.speciesName = name;
    s.group = group;
    s.roiIndex = roi;
    s.abundance = abundance;
    s.coordinates = QList<QPointF>{{1, 2}};
    return s;
}

// Flora specimens get no coordinates. A missing area stays nullopt, which the tests below expect
// to add nothing to a sum.
Specimen flora(const QString &name, const QString &group, int roi,
               std::optional<double> area = std::nullopt)
{
    Specimen s;
    s.type = SpecimenType::Flora;
    s.speciesName = name;
    s.group = group;
    s.roiIndex = roi;
    s.area = area;
    return s;
}

QStringList lines(const QString &text)
{
    // Splitting on line feeds leaves a final empty string only when the text ends with one, which
    // is how the tests check that no line feed follows the last line.
    return text.split(QLatin1Char('\n'));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A missing file reads as a marker text, so the comparison fails visibly instead of matching
    // another empty read.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A small analysis of every kind: a 2 × 3 grid with a built-in, a custom, a renamed built-in
// and a mixed category, a cell kept from a larger grid, and fauna and flora specimens whose
// totals need adding up, rounding and ordering.
RExportData smallExport()
{
    RExportData data;
    data.station = QStringLiteral("Baie 1");
    data.imageFilename = QStringLiteral("P12_quadrat.jpg");
    // Six cells numbered 1 to 6. Cells 3 and 5 stay empty, and cell 9 lies outside the grid.
    data.gridDimensions = {2, 3};
    Category sand = builtIn(kSediment);
    // Renaming a built-in must not change what it writes: the test below expects Sediment, not My
    // sand.
    sand.name = QStringLiteral("My sand");
    data.cellCategories.insert(1, builtIn(kAliveMaerl));
    // A custom id that the label table does not hold, so the category is written under its own
    // name.
    data.cellCategories.insert(2, {QStringLiteral("9b7e3c51-0f7e-4d55-9a43-0c3f2b1e6a10"),
                                   QStringLiteral("Posidonia"),
                                   QStringLiteral("rgba(0, 128, 0, 0.4)")});
    data.cellCategories.insert(4, sand);
    data.cellCategories.insert(6, builtIn(kDeadMaerlSediment));
    data.cellCategories.insert(9, builtIn(kAliveMaerl));
    const QString echinoderms = QStringLiteral("Échinodermes");
    const QString greens = QStringLiteral("Algues vertes");
    // Étoile de mer and Codium appear in two groups and ROIs, and Oursin violet appears twice in
    // one group. Abundances and areas include unset, zero and values that need rounding, such as
    // 1.2345 and 0.0625.
    data.specimens = {
        fauna(QStringLiteral("Oursin violet"), echinoderms, 1),
        flora(QStringLiteral("Ulva lactuca"), greens, 1, 0.0625),
        fauna(QStringLiteral("Étoile de mer"), echinoderms, 2, 2),
        flora(QStringLiteral("Codium"), greens, 2, 1.2345),
        fauna(QStringLiteral("ascidie rouge"), QStringLiteral("Ascidies"), 3, 0),
        flora(QStringLiteral("Zostera marina"), QStringLiteral("Phanérogames"), 3),
        fauna(QStringLiteral("Étoile de mer"), QStringLiteral("Other"), 7, 3),
        flora(QStringLiteral("Codium"), QStringLiteral("Other"), 4, 2.0),
        fauna(QStringLiteral("Oursin violet"), echinoderms, 4, 4),
    };
    return data;
}

// Export with every dialog cancelled, so every file lands in `downloads`.
struct ExportFixture
{
    QTemporaryDir downloads;
    FileDialogsScripted dialogs;
    // Declared after downloads and dialogs because members are built in declaration order, and
    // files needs both of them to exist.
    FileAccess files{dialogs, downloads.path()};

    QString downloaded(const QString &name) const { return downloads.filePath(name); }
};

} // namespace

class RExportTest : public QObject
{
    Q_OBJECT
private slots:
    void fullGridWithOneCategorisedCell()
    {
        RExportData data;
        data.station = QStringLiteral("  St 7 ");
        data.imageFilename = QStringLiteral("P12_quadrat.jpg");
        data.cellCategories.insert(1, builtIn(kAliveMaerl));
        const QStringList out = lines(categoryFileText(data));
        // A header plus 225 cell lines for the default grid. The station keeps its blanks exactly
        // as typed.
        QCOMPARE(out.size(), 226);
        QCOMPARE(out[0], QStringLiteral("Station\tIndex\tLabel\tQuadratName\tPrecision\tCatGrid"));
        // Index counts from 0 and Label from 1, so cell 1 is written as index 0, label 1.
        // Uncategorised cells write null.
        QCOMPARE(out[1], QStringLiteral("  St 7 \t0\t1\tP12_quadrat.jpg\tSimple\tMaerl vivant"));
        for (int i = 2; i < out.size(); ++i) {
            QCOMPARE(
                out[i],
                QStringLiteral("  St 7 \t%1\t%2\tP12_quadrat.jpg\tSimple\tnull").arg(i - 1).arg(i));
        }
        QVERIFY(!out.last().isEmpty()); // no line feed after the last line
    }

    void categoriesWrittenUnderTheirLabels()
    {
        // section from field 5 takes the CatGrid column of every line, the header included.
        const QStringList out = lines(categoryFileText(smallExport()));
        QStringList labels;
        for (const QString &line : out)
            labels.append(line.section(QLatin1Char('\t'), 5));
        // The custom category under its stored name, the renamed built-in under its R label,
        // cell 9 (outside the 2 × 3 grid) not at all.
        QCOMPARE(labels, (QStringList{QStringLiteral("CatGrid"), QStringLiteral("Maerl vivant"),
                                      QStringLiteral("Posidonia"), QStringLiteral("null"),
                                      QStringLiteral("Sediment"), QStringLiteral("null"),
                                      QStringLiteral("Maerl mort \u00d7 Sediment")}));
    }

    // Pairs each built-in id with the label it must write in R files, whatever the category's name
    // is.
    void labelTable_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("label");
        const auto row = [](const char *id, const QString &label) {
            QTest::newRow(id) << QString::fromLatin1(id) << label;
        };
        row("110b59d0-3d2f-4b18-b0af-31c67785627f", QStringLiteral("Maerl vivant"));
        row("b02d2a12-655d-4b50-8907-9bfda7ccf065", QStringLiteral("Maerl mort"));
        row("affb99d9-656d-4095-8292-e499c3e5303d", QStringLiteral("Sediment"));
        row("32078791-758a-4aa6-90e6-26ef1a8b1f07", QStringLiteral("Autre"));
        row("0f518aea-4242-452f-ac66-8fb8a9c10326", QStringLiteral("Faune"));
        row("ffa3d682-48bf-409e-9e1e-9333bf0115b8", QStringLiteral("Algues"));
        row("1dd8a9aa-270e-45e6-bba7-da0e772bb8e9", QStringLiteral("Corallines encroutantes"));
        row("5b2e267a-cbca-4ad4-adcb-1f219ed5c59a", QStringLiteral("Maerl vivant × Maerl mort"));
        row("de540994-a71c-4415-8c57-d3b530f34d75", QStringLiteral("Maerl vivant × Sediment"));
        row("7fd205e9-8e95-429a-bc40-851b817a5487", QStringLiteral("Maerl mort × Sediment"));
        row("d0794d6b-e4fa-4958-86bc-863b90e01758", QStringLiteral("Coquilles vides"));
        row("aaf19d1c-cb27-4bd6-9dc3-4f7980842002", QStringLiteral("Coquilles vides × Sediment"));
        row("4e898420-04ec-462b-8241-0b0eee32baf6", QStringLiteral("Cyanobacteries"));
    }
    void labelTable()
    {
        QFETCH(QString, id);
        QFETCH(QString, label);
        // Whatever the category is called, a built-in id writes its label.
        QCOMPARE(rCategoryLabel({id, QStringLiteral("Renamed"), QString()}), label);
    }

    void faunaAbundanceAddsUp()
    {
        RExportData data;
        data.station = QStringLiteral("S");
        data.imageFilename = QStringLiteral("img.png");
        // Three crabs in three ROIs and two groups with abundances 1, 0 and 3 merge into one line.
        // The line shows ROI 4 and Crustacés from the first specimen, and the value 1 + 0 + 3 = 5.
        data.specimens = {fauna(QStringLiteral("Crabe"), QStringLiteral("Crustacés"), 4, 1),
                          fauna(QStringLiteral("Crabe"), QStringLiteral("Autres"), 9, 0),
                          fauna(QStringLiteral("Crabe"), QStringLiteral("Autres"), 11, 3)};
        QCOMPARE(lines(speciesFileText(data, SpecimenType::Fauna, QLocale(QLocale::French))),
                 (QStringList{QStringLiteral("Station\tQuadratName\tRoiNumber\tType\tSpeciesName\t"
                                             "Group\tVariable\tValue\tUnit"),
                              QStringLiteral("S\timg.png\t4\tFaune\tCrabe\tCrustacés\tAbondance\t5"
                                             "\tind")}));
    }

    void floraAreasAddUp_data()
    {
        QTest::addColumn<QList<double>>("areas"); // NaN: no area
        QTest::addColumn<QString>("value");
        const double none = std::numeric_limits<double>::quiet_NaN();
        // 1.2346 + 2 = 3.2346 rounds to 3.235. The NaN is a specimen without area and adds
        // nothing.
        QTest::newRow("1.2346 + 2 + none") << QList<double>{1.2346, 2, none} << "3.235";
        // With no area at all the line is still written, with 0.000.
        QTest::newRow("no areas") << QList<double>{none, none} << "0.000";
        // The sum 1.2345 + 2 is stored just below 3.2345, so it rounds down to 3.234.
        QTest::newRow("sum stored below the half") << QList<double>{1.2345, 2} << "3.234";
        // 0.0625 is exact in binary, so this is a true tie, and it rounds up to 0.063.
        QTest::newRow("exact tie") << QList<double>{0.0625} << "0.063";
    }
    void floraAreasAddUp()
    {
        QFETCH(QList<double>, areas);
        QFETCH(QString, value);
        RExportData data;
        for (double area : areas) {
            data.specimens.append(
                flora(QStringLiteral("Ulva"), QStringLiteral("Algues"), 1,
                      std::isnan(area) ? std::nullopt : std::optional<double>(area)));
        }
        // A header plus one line, since the Ulva specimens share a name and merge.
        const QStringList out = lines(speciesFileText(data, SpecimenType::Flora, QLocale::c()));
        QCOMPARE(out.size(), 2);
        QCOMPARE(
            out[1].split(QLatin1Char('\t')).mid(3),
            (QStringList{QStringLiteral("Flore"), QStringLiteral("Ulva"), QStringLiteral("Algues"),
                         QStringLiteral("Area"), value, QStringLiteral("cm2")}));
    }

    // Rounding follows the exact binary value of the double. 0.0065 is stored just below the half
    // and rounds down, although 0.0065 × 1000 would round up. Exact ties such as 0.0625 and 2.0625
    // go up, not to an even digit. Carries move into the units or a new digit, no exponent is
    // written even for 1e21, and -0.0004 gives 0.000 without a minus sign. NaN and infinity write
    // NA, R's missing value.
    void thousandths_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.5") << 0.5 << "0.500";
        QTest::newRow("exact tie goes up") << 0.0625 << "0.063";
        QTest::newRow("exact tie above an even digit") << 2.0625 << "2.063";
        QTest::newRow("sum stored below the half") << 3.2344999999999997 << "3.234";
        QTest::newRow("3.2345 is stored above the half") << 3.2345 << "3.235";
        QTest::newRow("0.0065 stored below, though x1000 rounds up") << 0.0065 << "0.006";
        QTest::newRow("1.0005 stored below") << 1.0005 << "1.000";
        QTest::newRow("1.0015 stored above") << 1.0015 << "1.002";
        QTest::newRow("carry into the units") << 0.9995 << "1.000";
        QTest::newRow("carry into a new digit") << 999.9995 << "1000.000";
        QTest::newRow("zero") << 0.0 << "0.000";
        QTest::newRow("smallest double") << 5e-324 << "0.000";
        QTest::newRow("large") << 123456789.1234 << "123456789.123";
        QTest::newRow("no exponent") << 1e21 << "1000000000000000000000.000";
        QTest::newRow("negative") << -1.2345 << "-1.234";
        QTest::newRow("negative rounding to zero") << -0.0004 << "0.000";
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "NA";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "NA";
    }
    void thousandths()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(thousandthsText(value), text);
    }

    void speciesInNaturalOrder()
    {
        RExportData data;
        // Mixed case and accented first letters. The expected order puts bryozoaire before
        // Bryozoaire, as listed.
        for (const char *name : {"zostère", "Éponge", "Ascidie", "bryozoaire", "Bryozoaire"})
            data.specimens.append(fauna(QString::fromUtf8(name), QStringLiteral("G"), 1));
        QStringList names;
        for (const QString &line :
             lines(speciesFileText(data, SpecimenType::Fauna, QLocale(QLocale::French))).mid(1))
            names.append(line.section(QLatin1Char('\t'), 4, 4));
        // Not code-point order, which puts capitals first and accented letters last.
        QCOMPARE(names, (QStringList{QStringLiteral("Ascidie"), QStringLiteral("bryozoaire"),
                                     QStringLiteral("Bryozoaire"), QStringLiteral("Éponge"),
                                     QStringLiteral("zostère")}));
    }

    void tabsAndLineBreaksBecomeBlanks()
    {
        RExportData data;
        // Tab, carriage return and line feed each become one blank, so St\t1\r\n is written as St
        // 1 followed by two blanks. The U+2028 in the category name becomes a blank too.
        data.station = QStringLiteral("St\t1\r\n");
        data.imageFilename = QStringLiteral("a\nb.jpg");
        data.gridDimensions = {1, 1};
        data.cellCategories.insert(
            1, {QStringLiteral("custom"), QStringLiteral("Sand\tand\u2028mud"), QString()});
        data.specimens = {fauna(QStringLiteral("Crab\tred"), QStringLiteral("Crust\nacea"), 1)};
        QCOMPARE(lines(categoryFileText(data))[1],
                 QStringLiteral("St 1  \t0\t1\ta b.jpg\tSimple\tSand and mud"));
        const QStringList fauna = lines(speciesFileText(data, SpecimenType::Fauna, QLocale::c()));
        QCOMPARE(fauna.size(), 2);
        // Nine fields show that no tab inside a value was left to add a column.
        QCOMPARE(fauna[1].split(QLatin1Char('\t')).size(), 9);
        QCOMPARE(fauna[1].section(QLatin1Char('\t'), 4, 5), QStringLiteral("Crab red\tCrust acea"));
    }

    void defaultBaseName_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("base");
        // Only the last extension is removed. A trailing dot stays, a dot in a folder name is not
        // taken for an extension, and with no image the station is used untrimmed.
        QTest::newRow("jpg") << "P12_quadrat.jpg"
                             << "S"
                             << "P12_quadrat_Output";
        QTest::newRow("no extension") << "photo"
                                      << "S"
                                      << "photo_Output";
        QTest::newRow("last extension only") << "a.b.tar.gz"
                                             << "S"
                                             << "a.b.tar_Output";
        QTest::newRow("trailing dot") << "photo."
                                      << "S"
                                      << "photo._Output";
        QTest::newRow("dot in a folder name") << "v1.2/photo"
                                              << "S"
                                              << "v1.2/photo_Output";
        QTest::newRow("no image: station as typed") << ""
                                                    << " St 4 "
                                                    << " St 4 _Output";
    }
    void defaultBaseName()
    {
        QFETCH(QString, image);
        QFETCH(QString, station);
        QFETCH(QString, base);
        QCOMPARE(defaultExportBaseName(image, station), base);
    }

    void exportWritesTickedFilesInOrder()
    {
        ExportFixture f;
        // One cancelled answer for each ticked kind, so each file falls back to downloads under
        // its suggested name.
        for (int i = 0; i < 3; ++i)
            f.dialogs.answerSave(FileDialogs::Result::cancelled());
        // The station is left empty because the image name alone decides the base name.
        const QString base = defaultExportBaseName(QStringLiteral("P12_quadrat.jpg"), {});
        // The kinds are ticked as categorisation, fauna, flora, and the dialogs, suggested names
        // and written paths follow that order.
        const RExportResult result = exportRFiles(f.files, smallExport(), {true, true, true}, base,
                                                  QLocale(QLocale::French, QLocale::France));
        QVERIFY(result.succeeded());
        QStringList suggested;
        for (const auto &call : f.dialogs.calls()) {
            QCOMPARE(call.type, FileType::TEXT);
            suggested.append(call.suggestedName);
        }
        const QStringList names{QStringLiteral("categorisation_P12_quadrat_Output.txt"),
                                QStringLiteral("faune_P12_quadrat_Output.txt"),
                                QStringLiteral("flore_P12_quadrat_Output.txt")};
        QCOMPARE(suggested, names);
        QCOMPARE(result.writtenPaths.size(), 3);
        // Byte for byte: UTF-8 without byte-order mark, tabs, line feeds, nothing at the end.
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(result.writtenPaths[i], f.downloaded(names[i]));
            // The reference files hold the exact bytes expected for smallExport with the French
            // locale. Any change to labels, rounding or order must be reflected in them.
            QCOMPARE(fileBytes(result.writtenPaths[i]),
                     fileBytes(QStringLiteral(DUVUVED_TEST_DATA "/rexport/") + names[i]));
        }
    }

    void onlyKindsWithDataAreWritten()
    {
        ExportFixture f;
        // With no native dialogs, the files go straight to downloads without any scripted answer.
        f.dialogs.setNativeDialogsAvailable(false);
        RExportData data = smallExport();
        data.cellCategories.clear();
        // Only flora data remains, so of three ticked kinds only the flora file is written, and
        // nothing else appears in downloads.
        data.specimens.removeIf([](const Specimen &s) { return s.type == SpecimenType::Fauna; });
        const RExportResult result =
            exportRFiles(f.files, data, {true, true, true}, QStringLiteral("B"));
        QCOMPARE(result.writtenPaths, QStringList{f.downloaded(QStringLiteral("flore_B.txt"))});
        QCOMPARE(QDir(f.downloads.path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("flore_B.txt")});

        // Unticked kinds are not written either, whatever data there is.
        ExportFixture g;
        g.dialogs.setNativeDialogsAvailable(false);
        // Only fauna is ticked; categories and flora have data but are not written.
        QCOMPARE(exportRFiles(g.files, smallExport(), {false, true, false}, QStringLiteral("B"))
                     .writtenPaths,
                 QStringList{g.downloaded(QStringLiteral("faune_B.txt"))});
    }

    void downloadsNameClashKeepsTheOldFile()
    {
        ExportFixture f;
        // A failed dialog also falls back to downloads.
        f.dialogs.answerSave(FileDialogs::Result::failed(QStringLiteral("no portal")));
        {
            // Prewrites a file under the name the export will suggest.
            QFile old(f.downloaded(QStringLiteral("categorisation_P12_Output.txt")));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("earlier export");
        }
        const RExportResult result = exportRFiles(f.files, smallExport(), {true, false, false},
                                                  QStringLiteral("P12_Output"));
        // The clash is resolved by adding (1) before the extension, and the earlier file keeps its
        // content.
        QCOMPARE(result.writtenPaths,
                 QStringList{f.downloaded(QStringLiteral("categorisation_P12_Output (1).txt"))});
        QCOMPARE(fileBytes(f.downloaded(QStringLiteral("categorisation_P12_Output.txt"))),
                 QByteArray("earlier export"));
        QVERIFY(fileBytes(result.writtenPaths.first()).startsWith("Station\tIndex"));
    }

    void chosenFilesAreWrittenWhereTheUserSaid()
    {
        ExportFixture f;
        QTemporaryDir elsewhere;
        const QString chosen = elsewhere.filePath(QStringLiteral("my fauna.txt"));
        // The chosen path lies in another folder and differs from the suggested name.
        f.dialogs.answerSave(FileDialogs::Result::chosen(chosen));
        const RExportResult result =
            exportRFiles(f.files, smallExport(), {false, true, false}, QStringLiteral("B"));
        QCOMPARE(result.writtenPaths, QStringList{chosen});
        // Nothing falls back to downloads when a path is chosen.
        QVERIFY(QDir(f.downloads.path()).isEmpty());
    }

    void failedWriteIsReported()
    {
        ExportFixture f;
        f.dialogs.setNativeDialogsAvailable(false);
        // The downloads folder cannot be made: a file stands where it should be.
        const QString blocked = f.downloaded(QStringLiteral("blocked"));
        QFile blocker(blocked);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A second FileAccess over the same dialogs, aimed at the folder that cannot be made.
        FileAccess files(f.dialogs, blocked + QStringLiteral("/downloads"));
        const RExportResult result =
            exportRFiles(files, smallExport(), {true, false, true}, QStringLiteral("B"));
        QVERIFY(!result.succeeded());
        // Both ticked kinds are reported by file name in tick order, so a failure does not stop
        // the files after it from being tried.
        QCOMPARE(result.failedFileNames, (QStringList{QStringLiteral("categorisation_B.txt"),
                                                      QStringLiteral("flore_B.txt")}));
    }
};

DUVUVED_TEST(RExportTest)
#include "tst_RExport.moc"
