#include "TestRegistry.h"

#include "FloraLayerRig.h"
#include "app/WorkRefit.h"
#include "categories/SelectionProvider.h"
#include "files/AnalysisFileGeometry.h"
#include "specimens/geometry/ShapePath.h"

#include <QTest>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// A 1600 × 1200 photo on the surface an 800 × 600 window gives it, and loaded again on the
// one a 1600 × 1000 window gives: 640 × 480, then 1066 × 800 with the photo a third of a pixel
// wider than the surface.
const ImageInfo kSmall{640, 480, 1600, 1200, QStringLiteral("station.png")};
const ImageInfo kLarge{1066, 800, 1600, 1200, QStringLiteral("station.png")};

AnalysisFileGeometry fileGeometry(const ImageInfo &info)
{
    return AnalysisFileGeometry::fitted(info.naturalWidth, info.naturalHeight, info.width,
                                        info.height);
}

// Every point of the specimens, relative to the photo as an analysis file keeps it.
QList<QPointF> relativePoints(const QList<Specimen> &specimens, const ImageInfo &info)
{
    const AnalysisFileGeometry geometry = fileGeometry(info);
    QList<QPointF> points;
    for (const Specimen &specimen : specimens) {
        if (const ShapeCoordinates *shape = specimen.shape()) {
            points.append(geometry.relativePoint({shape->x, shape->y}));
            for (const QPointF &vertex : parsePath(shape->path))
                points.append(geometry.relativePoint(vertex));
            // Sizes as the file keeps them: across the photo, or down it.
            const double across = shape->radius.value_or(shape->width.value_or(0));
            points.append(
                {across / geometry.width(), shape->height.value_or(0) / geometry.height()});
        } else {
            for (const QPointF &point : std::get<QList<QPointF>>(specimen.coordinates))
                points.append(geometry.relativePoint(point));
        }
    }
    return points;
}

bool nearPoints(const QList<QPointF> &a, const QList<QPointF> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (std::abs(a[i].x() - b[i].x()) > 1e-9 || std::abs(a[i].y() - b[i].y()) > 1e-9)
            return false;
    return true;
}

} // namespace

// Work moved with the photo when a photo is loaded on a surface of another size: the store's
// specimens, its undo history and its scale line, and a gesture in progress on the canvas.
class SpecimenRefitTest : public QObject
{
    Q_OBJECT
private slots:
    void storeKeepsItsWorkOnThePhoto()
    {
        StoreFixture f;
        SpecimenProvider &store = f.store;
        calibrate(store, 200);
        store.addSpecimen(faunaSpecimen({101.5, 47.25}));
        const QString removed = store.addSpecimen(faunaSpecimen({620, 470}));
        store.addSpecimen(floraSpecimen(createCircleShape({320, 240}, 20.5)));
        store.addSpecimen(floraSpecimen(createRectangleShape({10, 20}, {70, 61})));
        store.addSpecimen(
            floraSpecimen(createFreehandShape({{100, 100}, {160, 160}, {160, 100}, {100, 160}})));
        store.removeSpecimen(removed);
        const QList<Specimen> before = store.specimens();
        const ScaleCalibration calibration = store.scaleCalibration();
        const qsizetype faunaSteps = store.history(SpecimenType::Fauna).snapshots().size();
        const qsizetype floraSteps = store.history(SpecimenType::Flora).snapshots().size();

        store.refit(*CanvasRefit::between(kSmall, kLarge));

        QVERIFY(
            nearPoints(relativePoints(store.specimens(), kLarge), relativePoints(before, kSmall)));
        // The areas stay as they were: the line moved with the outlines.
        for (qsizetype i = 0; i < before.size(); ++i)
            QCOMPARE(store.specimens()[i].area, before[i].area);
        const ScaleCalibration moved = store.scaleCalibration();
        QVERIFY(moved.isCalibrated);
        QVERIFY(nearPoints({fileGeometry(kLarge).relativePoint(moved.scaleLinePoints[1])},
                           {fileGeometry(kSmall).relativePoint(calibration.scaleLinePoints[1])}));
        QCOMPARE(moved.pixelLength, moved.scaleLinePoints[1].x() - moved.scaleLinePoints[0].x());
        // No step of its own, and an undo brings back the removed marker where it belongs now.
        QCOMPARE(store.history(SpecimenType::Fauna).snapshots().size(), faunaSteps);
        QCOMPARE(store.history(SpecimenType::Flora).snapshots().size(), floraSteps);
        store.setAnalysisMode(AnalysisMode::Fauna);
        store.undo();
        QCOMPARE(store.specimenCount(SpecimenType::Fauna), 2);
        const QPointF marker =
            std::get<QList<QPointF>>(
                store.recordedSpecimens(SpecimenType::Fauna)[1]->value().coordinates)
                .first();
        QVERIFY(nearPoints({fileGeometry(kLarge).relativePoint(marker)},
                           {fileGeometry(kSmall).relativePoint({620, 470})}));
    }

    // A polygon half drawn when the photo comes again in a smaller window goes on where it was
    // on the photo: the click on its first vertex, now half as far from the corner, closes it.
    void halfDrawnOutlineMovesWithThePhoto()
    {
        FloraLayerRig rig;
        SelectionProvider selection;
        WorkRefit refit(rig.image, rig.canvas->layerSystem(), selection, rig.store);
        rig.readyToDraw(DrawingTool::Polygon);
        rig.click({100, 100});
        rig.click({300, 100});
        rig.click({300, 300});

        rig.window.resize(500, 375);
        QVERIFY(rig.image.handleImageLoad(rig.dir.filePath(QStringLiteral("station.png"))));
        QCOMPARE(rig.image.imageInfo()->width, 400);
        const QPoint first = rig.canvas->mapping().mapFromSurface({50, 50}).toPoint();
        QTest::mouseClick(rig.canvas, Qt::LeftButton, {}, first);

        QCOMPARE(rig.store.specimenCount(SpecimenType::Flora), 1);
        const ShapeCoordinates *shape = rig.store.specimens().constLast().shape();
        QVERIFY(shape);
        QCOMPARE(parsePath(shape->path), (QList<QPointF>{{50, 50}, {150, 50}, {150, 150}}));
    }
};

DUVUVED_TEST(SpecimenRefitTest)
#include "tst_SpecimenRefit.moc"
