/*
 * Tests the pure geometry that turns window points into drawing-surface pixels and sizes the
 * surface to the window. A FakeSurface gives a fixed pixel size and displayed box, so
 * clientToCanvas can be checked against worked numbers: the surface is scaled to fit the box and
 * centred in it, and the surface point is then un-panned and divided by the zoom. A round trip
 * through SurfaceMapping checks that painting and clicking agree. Data rows check
 * fitSurfaceToWindow against limits of 80 % of the window.
 */
#include "TestLayers.h"
#include "TestRegistry.h"

#include "canvas/SurfaceFit.h"
#include "canvas/SurfaceMapping.h"

#include <QTest>

using namespace duvuved;
using duvuved::test::FakeSurface;

class CanvasGeometryTest : public QObject
{
    Q_OBJECT
private slots:
    void clientToCanvas_data()
    {
        QTest::addColumn<QPointF>("client");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPointF>("pan");
        QTest::addColumn<QPointF>("expected");
        // 1152 × 863 shown in 1000 × 800 at (300, 100): d = 0.868…, bands of 25.43 px.
        QTest::newRow("surface pixel")
            << QPointF(800, 500) << 1.0 << QPointF() << QPointF(576, 431.5);
        // Surface point (576, 431.5) less the pan (-100, -50) is (676, 481.5), and halved by zoom
        // 2 that gives (338, 240.75).
        QTest::newRow("zoom 2, pan (-100, -50)")
            << QPointF(800, 500) << 2.0 << QPointF(-100, -50) << QPointF(338, 240.75);
        // The corner rows put the client point on the shown photo's edge: x at 300 or 1300 and y
        // one band inside the box, so they land on the surface's corners.
        QTest::newRow("shown top-left corner")
            << QPointF(300, 100 + (800 - 863 * (1000.0 / 1152)) / 2) << 1.0 << QPointF()
            << QPointF(0, 0);
        QTest::newRow("shown bottom-right corner")
            << QPointF(1300, 900 - (800 - 863 * (1000.0 / 1152)) / 2) << 1.0 << QPointF()
            << QPointF(1152, 863);
    }

    void clientToCanvas()
    {
        QFETCH(QPointF, client);
        QFETCH(double, zoom);
        QFETCH(QPointF, pan);
        QFETCH(QPointF, expected);
        FakeSurface surface(QSize(1152, 863), QRectF(300, 100, 1000, 800));
        const QPointF result = duvuved::clientToCanvas(&surface, client.x(), client.y(), zoom, pan);
        QCOMPARE(result.x() + 1.0, expected.x() + 1.0); // +1: fuzzy compare near zero
        QCOMPARE(result.y() + 1.0, expected.y() + 1.0);
    }

    void clickInTheBandIsAboveTheSurface()
    {
        FakeSurface surface(QSize(1152, 863), QRectF(300, 100, 1000, 800));
        // 10 px below the box's top edge lies in the 25.43 px band above the photo.
        const QPointF point = duvuved::clientToCanvas(&surface, 800, 110);
        // A point in the band is not clamped: it gives a negative y, while x at the box's centre
        // still maps to the middle column, 576.
        QVERIFY(point.y() < 0);
        QCOMPARE(point.x(), 576.0);
        const double band = (800 - 863 * 1000.0 / 1152) / 2; // 25.43 px
        // 10 px into the box is 10 − 25.43 = −15.43 shown px, and at 1.152 surface px per shown px
        // that is about −17.77.
        QVERIFY(qAbs(point.y() - (10 - band) * (1152 / 1000.0)) < 1e-9);
    }

    void noSurfaceGivesOrigin()
    {
        // A null surface yields (0, 0) whatever the point, zoom or pan.
        QCOMPARE(duvuved::clientToCanvas(nullptr, 500, 500, 2, QPointF(10, 10)), QPointF(0, 0));
    }

    void mappingAgreesWithClientToCanvas()
    {
        // The widget paints through SurfaceMapping; clicks go through clientToCanvas. A point
        // painted at a surface pixel must come back as that pixel.
        FakeSurface surface(QSize(1152, 863), QRectF(300, 100, 1000, 800));
        const SurfaceMapping map{QSizeF(1152, 863), QRectF(300, 100, 1000, 800)};
        for (const QPointF surfacePoint : {QPointF(0, 0), QPointF(576, 431.5), QPointF(1000, 20)}) {
            const QPointF shown = map.mapFromSurface(surfacePoint);
            const QPointF back = duvuved::clientToCanvas(&surface, shown.x(), shown.y());
            QVERIFY(qAbs(back.x() - surfacePoint.x()) < 1e-9);
            QVERIFY(qAbs(back.y() - surfacePoint.y()) < 1e-9);
            QVERIFY(qAbs(map.mapToSurface(shown).x() - surfacePoint.x()) < 1e-9);
            QVERIFY(qAbs(map.mapToSurface(shown).y() - surfacePoint.y()) < 1e-9);
        }
        // The photo is bound by width (1000/1152 < 800/863), so it spans the full box width and
        // only its top is moved down by the band.
        QCOMPARE(map.shownRect().width(), 1000.0);
        QVERIFY(qAbs(map.shownRect().top() - (100 + (800 - 863 * 1000.0 / 1152) / 2)) < 1e-9);
    }

    void fitToWindow_data()
    {
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<QSize>("expected");
        // maxW 1536, maxH 864; 3000 × s is 863.999… in doubles, so 863.
        QTest::newRow("4000x3000 in 1920x1080")
            << QSize(4000, 3000) << QSizeF(1920, 1080) << QSize(1152, 863);
        // A photo already within both limits keeps its natural size and is not enlarged.
        QTest::newRow("smaller than 80 %")
            << QSize(1000, 600) << QSizeF(1920, 1080) << QSize(1000, 600);
        QTest::newRow("exactly 80 %") << QSize(1536, 864) << QSizeF(1920, 1080) << QSize(1536, 864);
        // The limits are 800 × 800. Height needs a scale of 0.4 and width only 0.8, so the smaller
        // 0.4 applies and gives 400 × 800.
        QTest::newRow("too tall") << QSize(1000, 2000) << QSizeF(1000, 1000) << QSize(400, 800);
    }

    void fitToWindow()
    {
        QFETCH(QSize, natural);
        QFETCH(QSizeF, window);
        QFETCH(QSize, expected);
        QCOMPARE(fitSurfaceToWindow(natural, window), expected);
    }
};

DUVUVED_TEST(CanvasGeometryTest)
#include "tst_CanvasGeometry.moc"
