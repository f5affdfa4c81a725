/*
 * Checks that the survey's R export joins the category, fauna and flora texts of each analysed
 * photo in list order, keeping only the first photo's header line. Photos with no analysis file
 * are counted as without analysis. Files that fail to read, or that belong to another photo, are
 * listed by name as unreadable. The expected text is built with the single-photo functions
 * categoryFileText and speciesFileText, fed by openedExportData, so the survey output is compared
 * line for line with what each photo alone would export. A second test checks that a progress
 * callback returning false stops the export after the photo in hand.
 */
#include "TestRegistry.h"
#include "tst_AnalysisFileFixtures.h"

#include "files/AnalysisFileReader.h"
#include "files/RExportData.h"
#include "files/RExportText.h"
#include "files/SurveyExport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace duvuved;

namespace {

// The R export data of one photo as the window gathers it when the analysis is open.
RExportData openedExportData(const QByteArray &analysisText, const QString &photo)
{
    const AnalysisReadResult read = readAnalysisFile(analysisText, 1000, 1000);
    // The record is used without checking ok(), so callers must pass text that reads as an
    // analysis, such as writeText output.
    const AnalysisData &data = read.record->data;
    RExportData out;
    out.station = data.station;
    out.imageFilename = photo;
    // The export gets each cell's category resolved through the file's definitions rather than the
    // bare ids stored in data.categories.
    out.cellCategories = cellCategoriesFromIds(*data.categories, *data.categoryDefinitions);
    out.specimens = *data.specimens;
    out.gridDimensions = *data.gridDimensions;
    return out;
}

QStringList linesOf(const QString &text)
{
    // Both sides of every comparison are split the same way, so a trailing newline would show up
    // equally in each.
    return text.split(QLatin1Char('\n'));
}

} // namespace

// The survey's R files hold the lines of every analysed photo's own files, under one header.
class SurveyExportTest : public QObject
{
    Q_OBJECT

private slots:
    void theSurveysFilesAreThePhotosFilesJoined()
    {
        QTemporaryDir folder;
        const QDir dir(folder.path());
        AnalysisData first = smallAnalysis();
        AnalysisData second = smallAnalysis();
        second.station = QStringLiteral("Glénan-08");
        // The second photo gets two copies of the first photo's only specimen; the new id on the
        // last one keeps them two distinct specimens.
        second.specimens = QList<Specimen>{first.specimens->at(0), first.specimens->at(0)};
        second.specimens->last().id = QStringLiteral("6f0c6a57-3f1e-4c3a-9d59-0d1e2f3a4b5c");
        AnalysisFileImage firstImage = smallImage();
        AnalysisFileImage secondImage = smallImage();
        secondImage.fileName = QStringLiteral("quadrat_08.jpg");
        const QByteArray firstText = writeText(first, firstImage);
        const QByteArray secondText = writeText(second, secondImage);
        QVERIFY(writeBytes(dir.filePath("quadrat_07_Output.json"), firstText));
        QVERIFY(writeBytes(dir.filePath("quadrat_08_Output.json"), secondText));
        // Truncated JSON, so this photo's file cannot be read and must be named among the
        // unreadable.
        QVERIFY(writeBytes(dir.filePath("quadrat_10_Output.json"), "{ cut"));
        // quadrat_11's file is quadrat_07's analysis: another photo's.
        QVERIFY(writeBytes(dir.filePath("quadrat_11_Output.json"), firstText));

        // List order is 07, 09, 08, 10, 11. 09 has no file, so withoutAnalysis is 1. 10 is
        // truncated and 11 names quadrat_07.jpg, so both are unreadable. The output follows this
        // order, so 07's lines come before 08's.
        const QList<SurveyExportPhoto> photos{
            {"quadrat_07.jpg", dir.filePath("quadrat_07_Output.json")},
            {"quadrat_09.jpg", dir.filePath("quadrat_09_Output.json")},
            {"quadrat_08.jpg", dir.filePath("quadrat_08_Output.json")},
            {"quadrat_10.jpg", dir.filePath("quadrat_10_Output.json")},
            {"quadrat_11.jpg", dir.filePath("quadrat_11_Output.json")}};
        const QLocale english(QLocale::English);
        const SurveyExportTexts texts = surveyExportTexts(photos, english);
        QCOMPARE(texts.analysed, 2);
        QCOMPARE(texts.withoutAnalysis, 1);
        QCOMPARE(texts.unreadable,
                 (QStringList{"quadrat_10_Output.json", "quadrat_11_Output.json"}));
        QVERIFY(!texts.cancelled);

        const RExportData one = openedExportData(firstText, "quadrat_07.jpg");
        const RExportData two = openedExportData(secondText, "quadrat_08.jpg");
        const auto joined = [](const QString &a, const QString &b) {
            // The whole first file, then the second without its first line, which is the shared
            // header.
            return linesOf(a) + linesOf(b).mid(1);
        };
        QCOMPARE(linesOf(texts.category), joined(categoryFileText(one), categoryFileText(two)));
        // One header, plus one line per cell of each photo's 3 × 4 grid, for the two analysed
        // photos.
        QCOMPARE(linesOf(texts.category).size(), 1 + 12 + 12);
        QVERIFY(texts.category.contains("Glénan-08\t11\t12\tquadrat_08.jpg\tSimple\tnull"));
        QCOMPARE(linesOf(texts.fauna), joined(speciesFileText(one, SpecimenType::Fauna, english),
                                              speciesFileText(two, SpecimenType::Fauna, english)));
        // The second photo has no flora: its flora file adds nothing.
        QCOMPARE(texts.flora, speciesFileText(one, SpecimenType::Flora, english));
        // The header names the Station column; it appearing once shows the second photo's header
        // was dropped.
        QCOMPARE(texts.category.count(QStringLiteral("Station\t")), 1);
    }

    void cancelStopsAfterThePhotoInHand()
    {
        QTemporaryDir folder;
        const QDir dir(folder.path());
        QVERIFY(writeBytes(dir.filePath("quadrat_07_Output.json"),
                           writeText(smallAnalysis(), smallImage())));
        // The same photo is listed twice so there are two steps to cancel between.
        const QList<SurveyExportPhoto> photos{
            {"quadrat_07.jpg", dir.filePath("quadrat_07_Output.json")},
            {"quadrat_07.jpg", dir.filePath("quadrat_07_Output.json")}};
        QList<int> told;
        const SurveyExportTexts texts =
            surveyExportTexts(photos, QLocale::c(), [&](int done, int total) {
                // Packs both arguments into one number: 12 means done 1 of total 2.
                told.append(done * 10 + total);
                return false;
            });
        QVERIFY(texts.cancelled);
        // The callback ran once, after the first photo, and returning false kept the second from
        // being read.
        QCOMPARE(told, QList<int>{12});
        QCOMPARE(texts.analysed, 1);
    }
};

DUVUVED_TEST(SurveyExportTest)
#include "tst_SurveyExport.moc"
