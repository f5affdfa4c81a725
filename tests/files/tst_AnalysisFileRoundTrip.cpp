/*
 * Checks that analysis files survive repeated writing and reading without drift. Positions written
 * from one surface, read on another, written again and read back stay within a relative tolerance
 * of where they began, and areas measured on both surfaces agree. A second case builds files close
 * to the program's byte bound, one from a single long outline and one from many fauna marks, and
 * reads them back whole. Files come from writeText over fixtures; local helpers size the large
 * files and find the freehand specimen.
 */
#include "TestRegistry.h"
#include "tst_AnalysisFileFixtures.h"

#include "files/AnalysisFileLimits.h"
#include "specimens/geometry/ShapePath.h"

#include <QTest>

#include <cmath>
#include <functional>

using namespace duvuved;

namespace {

bool near(double a, double b, double relative = 1e-9)
{
    // The tolerance scales with the larger magnitude, with a floor of 1 so values near zero
    // compare absolutely. For 1000 against 1000.0000005 the limit is 1e-6, so the 5e-7 difference
    // passes.
    return std::abs(a - b) <= relative * std::max({1.0, std::abs(a), std::abs(b)});
}

// The freehand outline of the small analysis, at positions no surface maps to whole units.
AnalysisData fractionalAnalysis()
{
    AnalysisData data = smallAnalysis();
    // Fractions such as 100.3 on 800 × 600 become non-terminating relative values, so any rounding
    // on the way would show.
    data.selectionArea = SelectionArea{100.3, 50.7, 200.1, 150.9};
    QList<Specimen> specimens = *data.specimens;
    for (Specimen &specimen : specimens) {
        if (const ShapeCoordinates *shape = specimen.shape();
            shape && shape->shapeType == QLatin1String("freehand")) {
            // Only the freehand specimen's path is replaced. Its other members and all other
            // specimens stay as smallAnalysis gives them.
            ShapeCoordinates exact = *shape;
            exact.path = QStringLiteral("M 10.37 20.11 L 130.93 40.5 L 50.21 110.77 Z");
            specimen.coordinates = exact;
        }
    }
    data.specimens = specimens;
    return data;
}

// Writes a file of nine tenths of the program's size bound with `make(count)`: the count is
// found from the size of a small file.
QByteArray nearTheBound(const std::function<AnalysisData(int)> &make)
{
    // Files with 0 and 1024 items give a per-item cost by linear difference. For example, 51 200
    // extra bytes for 1024 items is 50 bytes per item.
    const qsizetype empty = writeText(make(0), smallImage()).size();
    const qsizetype small = writeText(make(1024), smallImage()).size();
    const double perItem = double(small - empty) / 1024;
    // The count fills nine tenths of the bound after the fixed part, leaving room for items whose
    // serialised length varies.
    const int count = int((0.9 * double(kAnalysisFileMaxBytes) - double(empty)) / perItem);
    const QByteArray text = writeText(make(count), smallImage());
    // qFatal ends the run, because a file over the bound would exercise refusal instead of
    // reading.
    if (qsizetype(text.size()) > qsizetype(kAnalysisFileMaxBytes))
        qFatal("the test file is larger than the bound");
    return text;
}

const Specimen &freehandOf(const AnalysisData &data)
{
    // Returns the first freehand specimen. When there is none, qFatal ends the run, so a caller
    // always gets one.
    for (const Specimen &specimen : *data.specimens)
        if (specimen.shape() && specimen.shape()->shapeType == QLatin1String("freehand"))
            return specimen;
    qFatal("no freehand outline");
}

} // namespace

class AnalysisFileRoundTripTest : public QObject
{
    Q_OBJECT
private slots:
    // Saved on an 800 × 600 surface, loaded on 1000 × 750, saved there and loaded back on
    // 800 × 600: every position and area is where it was, with no drift from rounding.
    void savesAndLoadsOnAnotherSurfaceDoNotMoveAnything()
    {
        const AnalysisData original = fractionalAnalysis();
        const QByteArray first = writeText(original, smallImage());
        const AnalysisReadResult onLarger = readAnalysisFile(first, 1000, 750);
        QVERIFY(onLarger.ok());
        // The second write uses the 1000 × 750 surface the positions now live in, so its relative
        // values should match those of the first file.
        const QByteArray second = writeText(
            onLarger.record->data, {QStringLiteral("quadrat_07.jpg"), 4000, 3000, 1000, 750});
        const AnalysisReadResult back = readAnalysisFile(second, 800, 600);
        QVERIFY(back.ok());

        // The relative positions in the two files agree.
        const auto relativeSelection = [](const QByteArray &text) {
            return parsed(text)["selectionArea"];
        };
        for (const char *key : {"x", "y", "width", "height"})
            QVERIFY2(near(relativeSelection(first)[key].get<double>(),
                          relativeSelection(second)[key].get<double>()),
                     key);

        const SelectionArea &area = *back.record->data.selectionArea;
        const SelectionArea &was = *original.selectionArea;
        QVERIFY(near(area.x, was.x) && near(area.y, was.y) && near(area.width, was.width) &&
                near(area.height, was.height));

        const QList<QPointF> vertices = parsePath(freehandOf(back.record->data).shape()->path);
        const QList<QPointF> expected = parsePath(freehandOf(original).shape()->path);
        QCOMPARE(vertices.size(), expected.size());
        for (qsizetype i = 0; i < vertices.size(); ++i)
            QVERIFY2(near(vertices[i].x(), expected[i].x()) &&
                         near(vertices[i].y(), expected[i].y()),
                     qPrintable(QString::number(i)));

        // Areas measured on either surface under the file's calibration are the same.
        const QList<Specimen> &larger = *onLarger.record->data.specimens;
        const QList<Specimen> &again = *back.record->data.specimens;
        QCOMPARE(larger.size(), again.size());
        for (qsizetype i = 0; i < again.size(); ++i) {
            // Specimens without an area, such as fauna marks, are skipped.
            if (!again[i].area)
                continue;
            QVERIFY2(larger[i].area && near(*larger[i].area, *again[i].area),
                     qPrintable(again[i].id));
        }
    }

    // What the program writes, it reads: an outline of millions of vertices and hundreds of
    // thousands of specimens, in files close to the size bound, read back whole.
    void filesAtTheProgramsOwnLimitsReadBack()
    {
        const auto longOutline = [](int vertices) {
            AnalysisData data = smallAnalysis();
            QList<QPointF> points;
            points.reserve(vertices);
            // x drifts by i·1e-5 on top of a sine, and y cycles every 97 steps, so neighbouring
            // vertices always differ.
            for (int i = 0; i < vertices; ++i)
                points.append({100 + 300 * std::sin(i * 1e-3) + i * 1e-5, 300 + i % 97 * 0.37});
            Specimen freehand = freehandOf(data);
            ShapeCoordinates shape = *freehand.shape();
            shape.path = pointsToPath(points);
            freehand.coordinates = shape;
            data.specimens = QList<Specimen>{freehand};
            return data;
        };
        const QByteArray outlineFile = nearTheBound(longOutline);
        const AnalysisReadResult outline = readAnalysisFile(outlineFile, 800, 600);
        QVERIFY2(outline.ok(), qPrintable(outline.diagnostic));
        // More than a million vertices must come back out of the path text.
        QVERIFY(parsePath(outline.record->data.specimens->at(0).shape()->path).size() > 1'000'000);

        const auto manyMarks = [](int count) {
            AnalysisData data = smallAnalysis();
            const Specimen fauna = data.specimens->at(0);
            QList<Specimen> specimens;
            specimens.reserve(count);
            for (int i = 0; i < count; ++i) {
                Specimen mark = fauna;
                mark.roiIndex = i + 1;
                // Positions cycle over the 800 × 600 surface with quarter fractions, and roiIndex
                // counts from one.
                mark.coordinates = QList<QPointF>{{i % 800 + 0.25, i % 600 + 0.75}};
                specimens.append(mark);
            }
            data.specimens = specimens;
            return data;
        };
        const QByteArray marksFile = nearTheBound(manyMarks);
        const AnalysisReadResult marks = readAnalysisFile(marksFile, 800, 600);
        QVERIFY2(marks.ok(), qPrintable(marks.diagnostic));
        QVERIFY(marks.record->data.specimens->size() > 100'000);
    }
};

DUVUVED_TEST(AnalysisFileRoundTripTest)
#include "tst_AnalysisFileRoundTrip.moc"
