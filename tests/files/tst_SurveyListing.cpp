/*
 * Tests how a survey folder is turned into an ordered list of photos, and how each photo is paired
 * with its analysis file name. It also tests the SurveyScan worker, which reads each photo's
 * header, thumbnail and progress, and how saving and reading beside the photo behave. The helpers
 * are small: writePhoto writes a real 40 × 30 image in a given format, and namesOf reduces a
 * listing to file names for comparison. The scan tests rely on signals: entryRead carries an index
 * into the photo list, and finished ends a run. Stopping, restarting or destroying a scan must cut
 * off further entryRead reports.
 */
#include "TestRegistry.h"
#include "tst_AnalysisFileFixtures.h"

#include "files/SurveyListing.h"
#include "files/SurveyProgress.h"
#include "files/SurveySave.h"
#include "files/SurveyScan.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace duvuved;

namespace {

bool writePhoto(const QString &path, const char *format = "JPG")
{
    // These 40 × 30 pixels are the size theScanReadsEveryEntry expects back for quadrat_09.png.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image.save(path, format);
}

QStringList namesOf(const QList<SurveyPhoto> &photos)
{
    QStringList names;
    for (const SurveyPhoto &photo : photos)
        names.append(photo.fileName);
    return names;
}

} // namespace

// A survey is a folder of photos, each with its analysis file beside it: which files are its
// photos and in which order, which analysis file is each one's, and how far each has come.
class SurveyListingTest : public QObject
{
    Q_OBJECT

private slots:
    void naturalOrder_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("sorted");
        // Digit runs compare by value, so 2 comes before 10, where a plain string sort would put
        // P10 before P2.
        QTest::newRow("numbers by value") << QStringList{"P10.jpg", "P2.jpg", "P1.jpg"}
                                          << QStringList{"P1.jpg", "P2.jpg", "P10.jpg"};
        // Letters compare without case first, so A and a2 sort together before b.
        QTest::newRow("case does not lead")
            << QStringList{"b.jpg", "A.jpg", "a2.jpg"} << QStringList{"A.jpg", "a2.jpg", "b.jpg"};
        // 010 is 10 and so follows 9. The 21-digit run would overflow a 64-bit integer, yet still
        // sorts last.
        QTest::newRow("leading zeros and long numbers")
            << QStringList{"S1_010.jpg", "S1_9.jpg", "S1_123456789012345678901.jpg"}
            << QStringList{"S1_9.jpg", "S1_010.jpg", "S1_123456789012345678901.jpg"};
        // When one name is a prefix of the other, the shorter name sorts first.
        QTest::newRow("a name that starts another comes first")
            << QStringList{"P1_b.jpg", "P1.jpg"} << QStringList{"P1.jpg", "P1_b.jpg"};
    }
    void naturalOrder()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, sorted);
        // naturalLess must be a strict weak ordering to serve as the std::sort comparator.
        std::sort(names.begin(), names.end(), naturalLess);
        QCOMPARE(names, sorted);
    }

    // Only the folder's own photos, by their endings, in natural order, readable or not.
    void listsTheFoldersPhotos()
    {
        QTemporaryDir folder;
        const QDir dir(folder.path());
        // The ending decides what counts as a photo, in any case: .JPG counts, and so does P4.jpg,
        // whose bytes are not an image.
        QVERIFY(writePhoto(dir.filePath("P10_quadrat.jpg")));
        QVERIFY(writePhoto(dir.filePath("P2_quadrat.JPG")));
        QVERIFY(writePhoto(dir.filePath("P3.png"), "PNG"));
        QVERIFY(writeBytes(dir.filePath("P4.jpg"), "not a photo at all"));
        QVERIFY(writeBytes(dir.filePath("notes.txt"), "station log"));
        // An analysis file is neither a photo nor a reason to skip its photo.
        QVERIFY(writeBytes(dir.filePath("P2_quadrat_Output.json"), "{}"));
        // A folder whose name ends in .jpg is not a photo, and a subfolder's photos (older/P0.jpg)
        // are not listed.
        QVERIFY(dir.mkdir("P1_sub.jpg"));
        QVERIFY(dir.mkdir("older"));
        QVERIFY(writePhoto(dir.filePath("older/P0.jpg")));

        const QList<SurveyPhoto> photos = listSurveyPhotos(folder.path());
        // Natural order puts P2 before P10, and P4.jpg is listed even though it does not decode.
        QCOMPARE(namesOf(photos),
                 (QStringList{"P2_quadrat.JPG", "P3.png", "P4.jpg", "P10_quadrat.jpg"}));
        QCOMPARE(photos[0].analysisFileName, QStringLiteral("P2_quadrat_Output.json"));
        // The analysis name is derived for every photo, including P10, which has no analysis file
        // on disk.
        QCOMPARE(photos[3].analysisFileName, QStringLiteral("P10_quadrat_Output.json"));
    }

    // The worker reads each photo's header, thumbnail and analysis in the survey's order and
    // reports them one by one; a photo that does not open is reported unreadable.
    void theScanReadsEveryEntry()
    {
        QTemporaryDir folder;
        const QDir dir(folder.path());
        // The 800 × 400 image shows the thumbnail keeping its 2:1 shape: it comes back as 160 ×
        // 80.
        QImage wide(800, 400, QImage::Format_RGB32);
        wide.fill(Qt::darkGreen);
        QVERIFY(wide.save(dir.filePath("quadrat_07.jpg"), "JPG"));
        QVERIFY(writeBytes(dir.filePath("quadrat_08.jpg"), "not a photo at all"));
        QVERIFY(writePhoto(dir.filePath("quadrat_09.png"), "PNG"));
        QVERIFY(writeBytes(dir.filePath("quadrat_07_Output.json"),
                           writeText(smallAnalysis(), smallImage())));

        const QList<SurveyPhoto> photos = listSurveyPhotos(folder.path());
        QCOMPARE(photos.size(), 3);
        SurveyScan scan;
        QList<int> order;
        QList<SurveyEntry> entries(3);
        // Connected before start so no report is missed; entries is presized to 3 so each index
        // can be assigned directly.
        connect(&scan, &SurveyScan::entryRead, this, [&](int index, const SurveyEntry &entry) {
            order.append(index);
            entries[index] = entry;
        });
        QSignalSpy finished(&scan, &SurveyScan::finished);
        scan.start(folder.path(), photos);
        // Up to ten seconds for the worker to read all three photos.
        QVERIFY(finished.wait(10000));
        QCOMPARE(order, (QList<int>{0, 1, 2}));
        QVERIFY(entries[0].readable);
        QCOMPARE(entries[0].size, QSize(800, 400));
        QCOMPARE(entries[0].thumbnail.size(), QSize(160, 80));
        // Only quadrat_07 has an analysis beside it; its one fauna specimen comes from
        // smallAnalysis.
        QCOMPARE(entries[0].progress.file, SurveyProgress::File::Read);
        QCOMPARE(entries[0].progress.fauna, 1);
        // The undecodable quadrat_08.jpg is still reported, marked unreadable and with no
        // thumbnail.
        QVERIFY(!entries[1].readable);
        QVERIFY(entries[1].thumbnail.isNull());
        QVERIFY(entries[2].readable);
        QCOMPARE(entries[2].size, QSize(40, 30));
        QVERIFY(!entries[2].thumbnail.isNull());
        // A readable photo with no analysis file has progress File::None.
        QCOMPARE(entries[2].progress.file, SurveyProgress::File::None);
    }

    // A scan stopped, or started again, reports nothing more of what it was reading.
    void aStoppedScanReportsNothingMore()
    {
        QTemporaryDir folder;
        // Forty photos make it likely the scan is still reading when it is stopped.
        for (int i = 0; i < 40; ++i)
            QVERIFY(
                writePhoto(QDir(folder.path()).filePath(QStringLiteral("P%1.png").arg(i)), "PNG"));
        const QList<SurveyPhoto> photos = listSurveyPhotos(folder.path());
        int reports = 0;
        {
            SurveyScan scan;
            connect(&scan, &SurveyScan::entryRead, this, [&] { ++reports; });
            scan.start(folder.path(), photos);
            // After stop returns the worker is not running, and the 50 ms wait lets any queued
            // reports arrive before the count is checked again.
            scan.stop();
            QVERIFY(!scan.isRunning());
            const int atStop = reports;
            QTest::qWait(50);
            QCOMPARE(reports, atStop);
            // Restarted on two photos and destroyed at the end of the block. reports counts from
            // the first start, so the whole run may add no more than two.
            scan.start(folder.path(), photos.mid(0, 2));
        } // destroyed while reading
        QTest::qWait(50);
        QVERIFY(reports <= 2);
    }

    // Going on saves without asking, atomically, but never over a file that is not this
    // photo's analysis unless the user agreed.
    void savingBesideThePhoto()
    {
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath("quadrat_07_Output.json");
        const AnalysisData data = smallAnalysis();
        using Outcome = SurveySaveResult::Outcome;
        // The first save creates the file and the second overwrites it without asking, because the
        // file is this photo's own analysis.
        QCOMPARE(saveSurveyAnalysis(data, smallImage(), path, false).outcome, Outcome::Saved);
        QCOMPARE(readSurveyProgress(path, "quadrat_07.jpg").flora, 3);
        QCOMPARE(saveSurveyAnalysis(data, smallImage(), path, false).outcome, Outcome::Saved);

        AnalysisFileImage other = smallImage();
        other.fileName = QStringLiteral("quadrat_08.jpg");
        // The file on disk names quadrat_07.jpg, so saving quadrat_08.jpg over it needs consent.
        // The file is left as it was.
        QCOMPARE(saveSurveyAnalysis(data, other, path, false).outcome, Outcome::NeedsConsent);
        QCOMPARE(readSurveyProgress(path, "quadrat_07.jpg").file, SurveyProgress::File::Read);

        QVERIFY(writeBytes(path, "{ cut"));
        // A file that cannot be read also needs consent before it is replaced; with consent given
        // (true), the save goes through.
        QCOMPARE(saveSurveyAnalysis(data, smallImage(), path, false).outcome,
                 Outcome::NeedsConsent);
        QCOMPARE(readSurveyProgress(path, "quadrat_07.jpg").file, SurveyProgress::File::Unreadable);
        QCOMPARE(saveSurveyAnalysis(data, smallImage(), path, true).outcome, Outcome::Saved);
        QCOMPARE(readSurveyProgress(path, "quadrat_07.jpg").fauna, 1);

        const SurveySaveResult nowhere =
            saveSurveyAnalysis(data, smallImage(), folder.path() + "/gone/a.json", false);
        QCOMPARE(nowhere.outcome, Outcome::Failed);
        QVERIFY(!nowhere.error.isEmpty());
        QVERIFY(isSurveyFolderWritable(folder.path()));
        QVERIFY(!isSurveyFolderWritable(folder.path() + "/gone"));
    }

    void aFolderWithoutPhotosListsNone()
    {
        QTemporaryDir folder;
        QVERIFY(writeBytes(QDir(folder.path()).filePath("notes.txt"), "x"));
        QVERIFY(listSurveyPhotos(folder.path()).isEmpty());
        // A missing folder lists no photos, just as an empty one does.
        QVERIFY(listSurveyPhotos(folder.path() + "/missing").isEmpty());
    }

    // Two photos of one name with different endings never share an analysis file.
    void analysisFilesDoNotCollide()
    {
        const QStringList names{"P1.jpg", "P1.png", "P2.jpg"};
        // P1 has both a .jpg and a .png, so each one's ending goes into its analysis name. P2 is
        // alone and keeps the plain form.
        QCOMPARE(surveyAnalysisFileName("P1.jpg", names), QStringLiteral("P1_jpg_Output.json"));
        QCOMPARE(surveyAnalysisFileName("P1.png", names), QStringLiteral("P1_png_Output.json"));
        QCOMPARE(surveyAnalysisFileName("P2.jpg", names), QStringLiteral("P2_Output.json"));
    }

    void proposedStation_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("station");
        // The station is the part before the first underscore or dash, whichever comes first,
        // without the file ending.
        QTest::newRow("underscore") << "P12_quadrat.jpg"
                                    << "P12";
        QTest::newRow("dash first") << "S3-a_2.jpg"
                                    << "S3";
        QTest::newRow("neither") << "Glenan07.tif"
                                 << "Glenan07";
        // Only the last dot starts the ending, so St.4 keeps its dot.
        QTest::newRow("dots in the name") << "St.4_x.jpg"
                                          << "St.4";
        // A name that starts with a separator proposes an empty station.
        QTest::newRow("starts with one") << "_P1.jpg"
                                         << "";
    }
    void proposedStation()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, station);
        QCOMPARE(duvuved::proposedStation(fileName), station);
        // A 300-character base name is cut to 200 characters.
        QCOMPARE(duvuved::proposedStation(QString(300, 'x') + ".jpg").size(), 200);
    }

    // The states per mode and the counts come from the analysis file beside the photo.
    void progressFromTheAnalysisFile()
    {
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath("quadrat_07_Output.json");
        AnalysisData data = smallAnalysis(); // 3 of a 3 × 4 grid's cells, 1 fauna, 3 flora
        QVERIFY(writeBytes(path, writeText(data, smallImage())));

        SurveyProgress progress = readSurveyProgress(path, "quadrat_07.jpg");
        QCOMPARE(progress.file, SurveyProgress::File::Read);
        QCOMPARE(progress.station, QStringLiteral("Glénan-07"));
        // 3 of the 12 cells categorised leaves categories in progress, while one fauna and three
        // flora specimens are enough for those modes to count as done.
        QCOMPARE(progress.cellsCategorised, 3);
        QCOMPARE(progress.cells, 12);
        QCOMPARE(progress.fauna, 1);
        QCOMPARE(progress.flora, 3);
        QCOMPARE(progress.state(AnalysisMode::Categories), SurveyProgress::State::InProgress);
        QCOMPARE(progress.state(AnalysisMode::Fauna), SurveyProgress::State::Done);
        QCOMPARE(progress.state(AnalysisMode::Flora), SurveyProgress::State::Done);

        QMap<int, QString> every;
        for (int cell = 1; cell <= 12; ++cell)
            every.insert(cell, data.categories->first());
        // Cell 13 lies outside the 3 × 4 grid, so the count stays at 12 of 12 and categories
        // become done.
        every.insert(13, data.categories->first()); // beyond the grid: not one of its cells
        data.categories = every;
        // With no specimens left, fauna goes back to not started.
        data.specimens = QList<Specimen>{};
        QVERIFY(writeBytes(path, writeText(data, smallImage())));
        progress = readSurveyProgress(path, "quadrat_07.jpg");
        QCOMPARE(progress.cellsCategorised, 12);
        QCOMPARE(progress.state(AnalysisMode::Categories), SurveyProgress::State::Done);
        QCOMPARE(progress.state(AnalysisMode::Fauna), SurveyProgress::State::NotStarted);
    }

    void progressOfFaultyFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("photo");
        QTest::addColumn<int>("file");
        QTest::newRow("not JSON") << QByteArray("{ cut") << "quadrat_07.jpg"
                                  << int(SurveyProgress::File::Unreadable);
        QTest::newRow("not an analysis")
            << QByteArray("{\"fileType\": \"vodeza-deridezi-categories\"}") << "quadrat_07.jpg"
            << int(SurveyProgress::File::Unreadable);
        QTest::newRow("another photo's")
            << writeText(smallAnalysis(), smallImage()) << "quadrat_08.jpg"
            << int(SurveyProgress::File::OtherImage);
    }
    void progressOfFaultyFiles()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, photo);
        QFETCH(int, file);
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath("analysis.json");
        QVERIFY(writeBytes(path, text));
        const SurveyProgress progress = readSurveyProgress(path, photo);
        QCOMPARE(int(progress.file), file);
        // No faulty file gives a mode any progress.
        QCOMPARE(progress.state(AnalysisMode::Fauna), SurveyProgress::State::NotStarted);
        // A path with no file behind it is File::None, not unreadable.
        QCOMPARE(readSurveyProgress(path + ".none", photo).file, SurveyProgress::File::None);
    }
};

DUVUVED_TEST(SurveyListingTest)
#include "tst_SurveyListing.moc"
