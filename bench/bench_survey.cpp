// Opening a survey of 500 photos: listing the folder, then reading every photo's thumbnail and
// analysis state on the worker while the interface thread keeps turning. The photos are 24 MP
// JPEGs with an Exif thumbnail, as a camera writes them, hard links of one file (the disk is
// not what is measured); half of them have an analysis file of 200 specimens beside them.
//
// Targets: the strip's names listed within 300 ms; every thumbnail and state read within 5 s;
// no wait of the interface thread over 16 ms meanwhile. Each figure is printed with a ratio
// against a baseline measured in the same run: reading the folder's names alone, and reading
// every photo's header with QImageReader.
#include "BenchCommon.h"

#include "files/AnalysisFileWriter.h"
#include "files/SurveyListing.h"
#include "files/SurveyScan.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

using namespace duvuved;

namespace {

constexpr int kPhotos = 500;

QByteArray analysisOf(const QString &photo)
{
    AnalysisData data;
    data.station = QStringLiteral("S1");
    data.selectionArea = SelectionArea{100, 80, 600, 450};
    data.selectionMetadata = AnalysisData::SelectionMetadata{true};
    data.gridDimensions = GridDimensions{15, 15};
    QList<Specimen> specimens;
    for (int i = 0; i < 200; ++i) {
        Specimen specimen;
        specimen.id = QStringLiteral("5f0c6a57-3f1e-4c3a-9d59-%1").arg(i, 12, 10, QLatin1Char('0'));
        specimen.speciesName = QStringLiteral("Ophiocomina nigra");
        specimen.speciesId = QStringLiteral("sp-ophio");
        specimen.group = QStringLiteral("Echinoderms");
        specimen.groupId = QStringLiteral("grp-echino");
        specimen.groupColor = QStringLiteral("#ff9800");
        specimen.roiIndex = i + 1;
        specimen.abundance = 1;
        specimen.createdAt = QStringLiteral("2025-06-28T09:10:00.000Z");
        specimen.coordinates = QList<QPointF>{{100.0 + i, 100.0 + i}};
        specimens.append(specimen);
    }
    data.specimens = specimens;
    return analysisFileText(data, {photo, 6000, 4000, 800, 600}).text;
}

// Scans the survey once; the scan's time and the longest the event loop waited meanwhile.
std::pair<double, double> scanOnce(const QString &folder, const QList<SurveyPhoto> &photos)
{
    SurveyScan scan;
    QEventLoop loop;
    QObject::connect(&scan, &SurveyScan::finished, &loop, &QEventLoop::quit);
    int read = 0;
    QObject::connect(&scan, &SurveyScan::entryRead, &loop, [&] { ++read; });
    QElapsedTimer beat;
    double longestWait = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        longestWait = std::max(longestWait, beat.nsecsElapsed() / 1e6);
        beat.restart();
    });
    QElapsedTimer timer;
    timer.start();
    beat.start();
    ticker.start();
    scan.start(folder, photos);
    loop.exec();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (read != photos.size())
        qFatal("the scan read %d of %d photos", read, int(photos.size()));
    return {ms, longestWait};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString first = bench::writeBenchPhoto(folder.path());
    const QDir dir(folder.path());
    for (int i = 1; i <= kPhotos; ++i) {
        const QString name = QStringLiteral("P%1_quadrat.jpg").arg(i);
        if (::link(first.toLocal8Bit().constData(), dir.filePath(name).toLocal8Bit().constData()))
            qFatal("cannot link the benchmark photo");
        if (i % 2 == 0) {
            QFile analysis(dir.filePath(QStringLiteral("P%1_quadrat_Output.json").arg(i)));
            if (!analysis.open(QIODevice::WriteOnly) || analysis.write(analysisOf(name)) < 0)
                qFatal("cannot write the benchmark analysis");
        }
    }
    QFile::remove(first);
    std::printf("%d photos of 6000 x 4000, half with an analysis of 200 specimens\n", kPhotos);

    for (int run = 0; run < 3; ++run) {
        const double namesMs = bench::elapsedMs([&] { (void)dir.entryList(QDir::Files); });
        QList<SurveyPhoto> photos;
        const double listMs = bench::elapsedMs([&] { photos = listSurveyPhotos(folder.path()); });
        bench::report("survey listed with its names", listMs, "ms", 300);
        std::printf("  baseline, the folder's names alone: %.3f ms (ratio %.2f)\n", namesMs,
                    listMs / std::max(namesMs, 1e-3));

        const double headersMs = bench::elapsedMs([&] {
            for (const SurveyPhoto &photo : photos)
                (void)QImageReader(dir.filePath(photo.fileName)).size();
        });
        const auto [scanMs, longestWait] = scanOnce(folder.path(), photos);
        bench::report("every thumbnail and state read", scanMs, "ms", 5000);
        bench::report("  longest the interface waited meanwhile", longestWait, "ms", 16);
        std::printf("  baseline, every photo's header read: %.1f ms (ratio %.2f)\n", headersMs,
                    scanMs / std::max(headersMs, 1e-3));
    }
    return 0;
}
