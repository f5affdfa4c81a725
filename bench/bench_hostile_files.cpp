// Reading hostile and large files: names of 50 MB, millions of empty values, and the largest
// real files the program writes. Each read runs in a child process of its own, started from a
// parent that holds none of the files, so that the peak memory the kernel counts for the child
// is the read's own plus the program's libraries (the baseline, a child that reads a small file).
//
// Targets: a file the readers take peaks at most at 4 × its size + 50 MB; a file refused for
// holding more values than a real file could is refused within 2 s. Each figure is printed with
// its target and its ratio to it.
#include "BenchCommon.h"

#include "base/io/FileAccess.h"
#include "files/AnalysisFileReader.h"
#include "files/AnalysisFileValidator.h"
#include "files/AnalysisFileWriter.h"
#include "files/CategorySetFile.h"
#include "files/SpeciesCatalogFile.h"
#include "specimens/geometry/ShapePath.h"

#include <QDir>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

using namespace duvuved;

namespace {

// Bytes in a mebibyte; it turns the sizes QFileInfo reports into the MB column and into the 4 ×
// size + 50 target.
constexpr double kMB = 1024.0 * 1024.0;

// Which reader a case goes through; readAs switches on it inside the child process.
enum class Kind { Category, Catalog, Analysis };

// Reads `path` as the program reads a file of `kind` when the user picks it, and says how that
// ended.
std::string readAs(Kind kind, const QString &path)
{
    switch (kind) {
    case Kind::Category: {
        // Only an error or the count of categories read comes back, and that text becomes the
        // outcome column.
        const auto read = categorysetfile::readFile(path, QStringLiteral("unreadable"));
        return read.error ? read.error->toStdString()
                          : "taken, " + std::to_string(read.categories.size()) + " categories";
    }
    case Kind::Catalog: {
        // A catalog comes back with its species inside content, and a taken file is reported by
        // the count of those species.
        const auto read = speciescatalogfile::readFile(path);
        return read.error ? read.error->toStdString()
                          : "taken, " + std::to_string(read.content.species.size()) + " species";
    }
    case Kind::Analysis: {
        QString error;
        // Reading stops at FileAccess::kMaxReadBytes; when bytes is empty, error holds the reason
        // and it goes into the outcome line.
        auto bytes = FileAccess::readFileBytes(path, FileAccess::kMaxReadBytes, &error);
        if (!bytes)
            return "not read: " + error.toStdString();
        // Handed over as the load flow hands it, so that the text is let go once it is read.
        const AnalysisReadResult read = readAnalysisFile(std::move(*bytes), 1600, 1200);
        // A parser refusal is reported by its error id rather than by a message.
        if (!read.ok())
            return read.error->id.toStdString();
        // A file that parses still goes through the validator, as in the load flow; the first
        // validation error's id is then the outcome.
        const AnalysisValidation validation = validateAnalysisData(*read.record);
        if (!validation.isValid)
            return validation.errors.first().id.toStdString();
        // Specimens is optional in the record, so a file without it counts as zero specimens.
        return "taken, " +
               std::to_string(read.record->data.specimens.value_or(QList<Specimen>()).size()) +
               " specimens";
    }
    }
    // The switch returns for each of the three kinds; this line only gives the function a return
    // on every path.
    return {};
}

// What the parent learns of one child: ms and result come from the line the child writes to the
// pipe, and peakMb from the kernel's usage record once the child has ended.
struct Outcome
{
    double ms = 0;
    // Peak resident memory of the whole child in MB, including what it inherited at the fork; main
    // subtracts the baseline child's figure.
    double peakMb = 0;
    std::string result;
};

// Runs the read in a child process: its wall time, its peak resident memory and its outcome.
Outcome inChild(Kind kind, const QString &path)
{
    // One pipe carries the child's single result line to the parent; if it cannot be made, the
    // Outcome comes back zeroed with an empty result.
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    // Buffered output is written out before the fork, so the child starts with an empty stdout
    // buffer.
    std::fflush(stdout);
    const pid_t child = fork();
    // In the child the read end is closed, only readAs is timed, and _exit ends it without running
    // the destructors of objects copied from the parent; exit status 1 marks a short write.
    if (child == 0) {
        close(channel[0]);
        QElapsedTimer timer;
        timer.start();
        const std::string result = readAs(kind, path);
        // The line is the elapsed milliseconds as std::to_string prints a double (six decimals), a
        // bar, then the outcome, e.g. "812.500000|taken, 1 categories".
        const std::string line = std::to_string(timer.nsecsElapsed() / 1e6) + "|" + result;
        const ssize_t written = write(channel[1], line.data(), line.size());
        _exit(written == ssize_t(line.size()) ? 0 : 1);
    }
    // The parent closes its write end, so read() returns 0 once the child's end closes at exit,
    // which ends the loop below.
    close(channel[1]);
    std::string line;
    char buffer[256];
    // Reads until end of file, so an outcome longer than the 256-byte buffer arrives in several
    // pieces.
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        line.append(buffer, size_t(n));
    close(channel[0]);
    int status = 0;
    rusage usage{};
    // wait4 reaps the child and fills usage; ru_maxrss is in kilobytes on Linux, hence the
    // division by 1024.
    wait4(child, &status, 0, &usage);
    Outcome outcome;
    const size_t bar = line.find('|');
    // No bar means the child wrote no line, for example because it crashed or was killed; its peak
    // memory is still reported.
    if (bar == std::string::npos)
        return {0, double(usage.ru_maxrss) / 1024.0, "child failed"};
    outcome.ms = std::stod(line.substr(0, bar));
    outcome.result = line.substr(bar + 1);
    outcome.peakMb = double(usage.ru_maxrss) / 1024.0;
    return outcome;
}

// Creates or truncates path and lets fill write the content; it succeeds only if the file opened
// and no write error was recorded.
bool writeFile(const QString &path, const std::function<void(QFile &)> &fill)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    fill(file);
    return file.error() == QFileDevice::NoError;
}

// `count` repeats of `piece`, comma-separated, between `head` and `tail`.
void repeated(QFile &file, const QByteArray &head, const QByteArray &piece, qint64 count,
              const QByteArray &tail)
{
    file.write(head);
    QByteArray block;
    // Pieces go out in blocks of 65 536, each piece followed by a comma, so tens of millions of
    // pieces take few write calls.
    const qint64 perBlock = 1 << 16;
    for (qint64 i = 0; i < perBlock; ++i)
        block += piece + ',';
    qint64 left = count;
    // Full blocks are written while more than one block remains; the rest goes piece by piece with
    // no comma after the last. E.g. 1 390 000 pieces give 21 blocks (1 376 256) and 13 744 single
    // pieces.
    while (left > perBlock) {
        file.write(block);
        left -= perBlock;
    }
    for (qint64 i = 0; i < left; ++i)
        file.write(i + 1 < left ? piece + ',' : piece);
    file.write(tail);
}

// A run of `size` 'X' bytes, used as one huge string value.
QByteArray xs(qint64 size)
{
    return QByteArray(size, 'X');
}

// A fauna specimen with fixed text fields and one point on a 1600 × 1200 surface; number, padded
// with zeros to twelve digits, ends the id, so each number gives a distinct id.
Specimen fauna(int number, QRandomGenerator &random)
{
    Specimen specimen;
    specimen.id =
        QStringLiteral("5f0c6a57-3f1e-4c3a-9d59-%1").arg(number, 12, 10, QLatin1Char('0'));
    specimen.type = SpecimenType::Fauna;
    specimen.speciesName = QStringLiteral("Ophiocomina nigra");
    specimen.speciesId = QStringLiteral("3d3c7f5e-8a52-4f6b-9f0e-2b7a1c9d4e11");
    specimen.group = QStringLiteral("Échinodermes");
    specimen.groupId = QStringLiteral("9b1f2a44-6c0d-4e8a-b3f5-7d2e1a0c9b88");
    specimen.groupColor = QStringLiteral("#ff9800");
    specimen.roiIndex = number;
    specimen.abundance = 1;
    specimen.createdAt = QStringLiteral("2025-06-28T09:10:00.000Z");
    specimen.coordinates =
        QList<QPointF>{{random.generateDouble() * 1600, random.generateDouble() * 1200}};
    return specimen;
}

// A flora specimen shaped as a freehand path: a random walk of `vertices` points from a random
// start, each step within ±2 pixels in x and in y; the shape's x and y are its first point, so
// vertices must be at least 1.
Specimen outline(int number, int vertices, QRandomGenerator &random)
{
    Specimen specimen = fauna(number, random);
    specimen.type = SpecimenType::Flora;
    // Outlines carry no abundance, so the value set by fauna is cleared.
    specimen.abundance.reset();
    QList<QPointF> points;
    double x = random.generateDouble() * 1600;
    double y = random.generateDouble() * 1200;
    for (int v = 0; v < vertices; ++v) {
        x += (random.generateDouble() - 0.5) * 4;
        y += (random.generateDouble() - 0.5) * 4;
        points.append({x, y});
    }
    ShapeCoordinates shape;
    shape.shapeType = QStringLiteral("freehand");
    shape.x = points.first().x();
    shape.y = points.first().y();
    shape.path = pointsToPath(points);
    specimen.coordinates = shape;
    return specimen;
}

// An analysis of `specimens` as the program writes it; empty when the writer refuses it.
QByteArray analysisText(const QList<Specimen> &specimens, bool *tooLarge = nullptr)
{
    AnalysisData data;
    data.name = QStringLiteral("large_Output");
    data.station = QStringLiteral("S-12");
    // Fixed header sections surround the specimens, so the text has the shape of a saved analysis.
    data.selectionArea = SelectionArea{100, 80, 1200, 1000};
    data.gridDimensions = GridDimensions{15, 15};
    data.specimens = specimens;
    ScaleCalibration calibration;
    calibration.isCalibrated = true;
    calibration.pixelLength = 1000;
    calibration.scaleLinePoints = {{100, 1100}, {1100, 1100}};
    data.scaleCalibration = calibration;
    const AnalysisWriteResult written =
        analysisFileText(data, {QStringLiteral("large.jpg"), 4000, 3000, 1600, 1200});
    // A caller that passes tooLarge learns whether an empty text means the writer refused the
    // data.
    if (tooLarge)
        *tooLarge = written.tooLarge;
    return written.text;
}

// One benchmark row: make writes the file at the given path and returns false on failure, and main
// then prints "not written" and skips the read.
struct Case
{
    const char *name;
    Kind kind;
    std::function<bool(const QString &path)> make;
    bool refusedForItsValues = false; // held to the 2 s target
};

} // namespace

int main()
{
    // Turns off the program's own logging categories, so readers that refuse a file do not fill
    // the table with log lines.
    QLoggingCategory::setFilterRules(QStringLiteral("duvuved.*=false"));
    QTemporaryDir folder;
    // Each kind's header ends where the value array begins; many() adds "[", the pieces and "]}".
    const QByteArray category = "{\"fileType\": \"vodeza-deridezi-categories\", \"categories\": ";
    const QByteArray catalog = "{\"fileType\": \"vodeza-deridezi-fauna-species\", \"groups\": [], "
                               "\"species\": ";
    const QByteArray analysis = "{\"fileType\": \"vodeza-deridezi-data\", \"schemaVersion\": "
                                "\"3.0.0\", \"specimens\": ";
    const qint64 emptyStrings = 32'500'000; // 97.5 MB of "",
    // bytes() turns a fixed text into a Case maker; the lambda holds its own copy of the text, so
    // it outlives this expression.
    const auto bytes = [](const QByteArray &text) {
        return [text](const QString &path) {
            return writeFile(path, [&](QFile &file) { file.write(text); });
        };
    };
    // many() writes head, "[", count comma-separated pieces and "]}" through repeated, without
    // building the whole file in memory.
    const auto many = [&](const QByteArray &head, const QByteArray &piece, qint64 count) {
        return [=](const QString &path) {
            return writeFile(path,
                             [&](QFile &file) { repeated(file, head + "[", piece, count, "]}"); });
        };
    };
    // written() makes the file with the program's own writer, with seed 3 so each run produces the
    // same specimens; when the writer refuses them the text is empty and the case is reported as
    // not written.
    const auto written = [](int count, bool outlines) {
        return [=](const QString &path) {
            QRandomGenerator random(3);
            QList<Specimen> specimens;
            for (int i = 0; i < count; ++i)
                specimens.append(outlines ? outline(i + 1, 10'000, random) : fauna(i + 1, random));
            bool tooLarge = false;
            const QByteArray text = analysisText(specimens, &tooLarge);
            if (tooLarge)
                std::printf("  (the writer refuses %d %s: too large to read back)\n", count,
                            outlines ? "outlines" : "fauna specimens");
            return !text.isEmpty() && writeFile(path, [&](QFile &file) { file.write(text); });
        };
    };
    // The first row must be the small baseline, because main takes the first child's peak as the
    // memory every child starts with; rows ending in true are also held to the 2 s target.
    const QList<Case> cases = {
        {"baseline: category file of one category", Kind::Category,
         bytes(category + "[{\"id\": \"a\", \"name\": \"A\", \"color\": \"#102030\"}]}")},
        {"category file, one name of 50 MB", Kind::Category,
         bytes(category + "[{\"id\": \"a\", \"name\": \"" + xs(50'000'000) +
               "\", \"color\": \"#102030\"}]}")},
        {"category file, one name of 4 MB", Kind::Category,
         bytes(category + "[{\"id\": \"a\", \"name\": \"" + xs(4'000'000) +
               "\", \"color\": \"#102030\"}]}")},
        {"category file, 97.5 MB of empty strings", Kind::Category,
         many(category, "\"\"", emptyStrings)},
        {"category file, 4 MB of empty strings", Kind::Category, many(category, "\"\"", 1'390'000),
         true},
        {"catalog file, one species name of 50 MB", Kind::Catalog,
         bytes(catalog + "[{\"id\": \"s\", \"groupId\": \"g\", \"name\": \"" + xs(50'000'000) +
               "\"}]}")},
        {"catalog file, one species name of 4 MB", Kind::Catalog,
         bytes(catalog + "[{\"id\": \"s\", \"groupId\": \"g\", \"name\": \"" + xs(4'000'000) +
               "\"}]}")},
        {"catalog file, 4 MB of empty strings", Kind::Catalog, many(catalog, "\"\"", 1'390'000),
         true},
        {"catalog file, 10 000 species (real, 1 MB)", Kind::Catalog,
         many(catalog,
              "{\"id\": \"0b6f2f7e-8c9d-4a1b-9e2f-3c4d5e6f7a8b\", \"groupId\": "
              "\"9b1f2a44-6c0d-4e8a-b3f5-7d2e1a0c9b88\", \"name\": \"Ophiocomina nigra\"}",
              10'000)},
        {"analysis, 97.5 MB of empty strings", Kind::Analysis, many(analysis, "\"\"", emptyStrings),
         true},
        {"analysis, 120 MB of empty lists", Kind::Analysis, many(analysis, "[]", 40'000'000), true},
        {"analysis, 120 MB of empty objects", Kind::Analysis, many(analysis, "{}", 40'000'000),
         true},
        {"analysis, 120 MB of zeros", Kind::Analysis, many(analysis, "0", 60'000'000), true},
        {"analysis, 120 MB of points", Kind::Analysis,
         many(analysis, "{\"x\":0,\"y\":0}", 8'500'000), true},
        {"analysis, station name of 100 MB", Kind::Analysis,
         bytes("{\"fileType\": \"vodeza-deridezi-data\", \"schemaVersion\": \"3.0.0\", "
               "\"station\": \"" +
               xs(100'000'000) + "\"}")},
        {"analysis, 20 000 fauna specimens (written)", Kind::Analysis, written(20'000, false)},
        {"analysis, 80 000 fauna specimens (written)", Kind::Analysis, written(80'000, false)},
        {"analysis, 300 000 fauna specimens (written)", Kind::Analysis, written(300'000, false)},
        {"analysis, 500 outlines of 10 000 points (written)", Kind::Analysis, written(500, true)},
    };

    std::printf("%-50s %8s %9s %9s %9s %7s  %s\n", "file", "size MB", "time ms", "read MB",
                "target MB", "ratio", "outcome");
    // Zero until the first child has run, and that child's peak becomes the baseline.
    double baselineMb = 0;
    for (const Case &c : cases) {
        // Each case reuses the same path; the old file is removed first, so a failed make cannot
        // leave the previous case's file to be read.
        const QString path = folder.filePath(QStringLiteral("case.json"));
        QFile::remove(path);
        if (!c.make(path)) {
            std::printf("%-50s not written\n", c.name);
            continue;
        }
        const double sizeMb = double(QFileInfo(path).size()) / kMB;
        const Outcome outcome = inChild(c.kind, path);
        if (baselineMb == 0)
            baselineMb = outcome.peakMb;
        // The child starts with what the parent held at the fork: the read's own memory is
        // its peak above the baseline child's.
        const double ownMb = std::max(0.0, outcome.peakMb - baselineMb);
        // For a 50 000 000-byte name file (47.7 MB) this gives 4 × 47.7 + 50 = 240.7 MB.
        const double targetMb = 4 * sizeMb + 50;
        std::printf("%-50s %8.1f %9.0f %9.1f %9.1f %7.2f  %s\n", c.name, sizeMb, outcome.ms, ownMb,
                    targetMb, ownMb / targetMb, outcome.result.c_str());
        // Only rows marked refusedForItsValues are held to the time target.
        if (c.refusedForItsValues)
            bench::report("  refused within", outcome.ms, "ms", 2000);
        bench::report("  memory of the read", ownMb, "MB", targetMb);
    }
    std::printf("baseline peak (a child reading a one-category file): %.1f MB\n", baselineMb);
    return 0;
}
