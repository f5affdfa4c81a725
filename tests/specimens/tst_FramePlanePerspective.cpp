/*
 * Simulates a pinhole camera over a square quadrat and checks FramePlane, the mapping fixed by the
 * frame's four corners as they show in a photo. Camera::show projects seabed centimetres to
 * pixels, shownBy adds uniform click noise from a seeded generator, and measured takes photo
 * points back through toFrame and sums their enclosed area. The tests check four things: that
 * toPhoto and toFrame undo each other, that corner sets no frame could show as are refused, that
 * areas come out true at every tilt where one pixels-per-centimetre figure does not, and that grid
 * cells are equal on the seabed. Each test seeds its own generator, so its noise is the same on
 * every run.
 */
#include "TestRegistry.h"

#include "base/geometry/FramePlane.h"
#include "specimens/geometry/EnclosedArea.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <limits>

using namespace duvuved;

namespace {

// Also the frame size handed to FramePlane::fromCorners, and twice the offset that puts the camera
// over the frame's centre.
constexpr double kFrame = 31.62; // cm, the standard quadrat

// A camera 60 cm above the middle of the frame, its sensor 4000 × 3000 px with a focal length
// of 1500 px, looking at the seabed turned by `tilt` degrees about `axis` (in the seabed's
// plane). Takes a point of the seabed in centimetres (origin at the frame's top-left corner)
// to where it shows in the photo.
struct Camera
{
    double tilt = 0;
    // Need not be of unit length, since show divides it by its length, but it must not be zero.
    QPointF axis{1, 0};

    // Centres the point on the frame, turns it about the axis through the centre, sets it 60 cm
    // below the camera and divides by depth. Straight down, (0, 0) becomes (-15.81, -15.81, 60)
    // and shows at (2000 - 395.25, 1500 - 395.25) = (1604.75, 1104.75). The frame then spans about
    // 790.5 px, which is 25 px per cm.
    QPointF show(QPointF seabed) const
    {
        const double length = std::hypot(axis.x(), axis.y());
        const double ux = axis.x() / length;
        const double uy = axis.y() / length;
        const double px = seabed.x() - kFrame / 2;
        const double py = seabed.y() - kFrame / 2;
        // Rodrigues' turn of (px, py, 0) about (ux, uy, 0).
        const double angle = qDegreesToRadians(tilt);
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        const double along = ux * px + uy * py;
        const double x = px * c + ux * along * (1 - c);
        const double y = py * c + uy * along * (1 - c);
        // With the point and the axis both in the plane, their cross product has only a z part, so
        // the sine term only lifts or lowers the point.
        const double z = (ux * py - uy * px) * s + 60;
        // Focal length 1500 px over depth z, centred on the middle of the 4000 × 3000 sensor.
        return {2000 + 1500 * x / z, 1500 + 1500 * y / z};
    }
};

QList<QPointF> disk(QPointF centre, double radius, int vertices)
{
    QList<QPointF> points;
    for (int i = 0; i < vertices; ++i) {
        const double angle = 2 * M_PI * i / vertices;
        points.append(centre + QPointF(std::cos(angle), std::sin(angle)) * radius);
    }
    return points;
}

// Two random numbers are drawn per point even when noise is 0, so an exact call advances the
// generator just as a noisy one does and the later draws stay where they were.
QList<QPointF> shownBy(const Camera &camera, const QList<QPointF> &seabed, double noise,
                       QRandomGenerator &random)
{
    QList<QPointF> shown;
    for (const QPointF &point : seabed)
        shown.append(camera.show(point) + QPointF((random.generateDouble() * 2 - 1) * noise,
                                                  (random.generateDouble() * 2 - 1) * noise));
    return shown;
}

FrameCorners cornersShownBy(const Camera &camera, double noise, QRandomGenerator &random)
{
    const QList<QPointF> shown =
        shownBy(camera, {{0, 0}, {kFrame, 0}, {kFrame, kFrame}, {0, kFrame}}, noise, random);
    return {shown[0], shown[1], shown[2], shown[3]};
}

// Returns cm², because toFrame gives seabed centimetres; a perspective map keeps lines straight,
// so the mapped vertices bound the seabed polygon itself.
double measured(const FramePlane &plane, const QList<QPointF> &outline)
{
    QList<QPointF> onPlane;
    for (const QPointF &point : outline)
        onPlane.append(plane.toFrame(point));
    return enclosedArea(onPlane);
}

// Compares each axis on its own, a square tolerance rather than a distance.
bool nearPoint(QPointF a, QPointF b, double tolerance)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

} // namespace

// The frame's four corners in a photo fix the seabed's plane: what is measured through them is
// true on the seabed, however the camera was tilted.
class FramePlanePerspectiveTest : public QObject
{
    Q_OBJECT

private slots:
    void mapsTheFrameBothWays_data()
    {
        QTest::addColumn<double>("tilt");
        QTest::addColumn<QPointF>("axis");
        QTest::addColumn<double>("scale"); // 0: through the camera; else a plain scale
        // The two plain-scale rows check the affine case; 25 is also the pixels per centimetre the
        // straight-down camera gives.
        QTest::newRow("identity") << 0.0 << QPointF(1, 0) << 1.0;
        QTest::newRow("pure scale") << 0.0 << QPointF(1, 0) << 25.0;
        QTest::newRow("straight down") << 0.0 << QPointF(1, 0) << 0.0;
        QTest::newRow("50 degrees") << 50.0 << QPointF(1, 0) << 0.0;
        QTest::newRow("60 degrees about a diagonal") << 60.0 << QPointF(1, 1) << 0.0;
    }
    void mapsTheFrameBothWays()
    {
        QFETCH(double, tilt);
        QFETCH(QPointF, axis);
        QFETCH(double, scale);
        const Camera camera{tilt, axis};
        const auto show = [&](QPointF p) { return scale > 0 ? p * scale : camera.show(p); };
        const FrameCorners corners{show({0, 0}), show({kFrame, 0}), show({kFrame, kFrame}),
                                   show({0, kFrame})};
        const auto plane = FramePlane::fromCorners(corners, {kFrame, kFrame});
        QVERIFY(plane);
        // (-5, 40) lies outside the frame, so the mapping is checked beyond the four corners that
        // fixed it.
        for (const QPointF seabed : {QPointF(0, 0), QPointF(kFrame, kFrame), QPointF(3, 29),
                                     QPointF(15.81, 15.81), QPointF(-5, 40)}) {
            // Photo coordinates run into the thousands, so the pixel side gets a looser tolerance
            // than the centimetre side.
            QVERIFY2(nearPoint(plane->toPhoto(seabed), show(seabed), 1e-6),
                     qPrintable(QTest::toString(seabed)));
            QVERIFY(nearPoint(plane->toFrame(show(seabed)), seabed, 1e-9));
        }
    }

    void refusesWhatNoFrameShowsAs_data()
    {
        QTest::addColumn<QList<QPointF>>("corners");
        QTest::addColumn<bool>("usable");
        QTest::newRow("square, clockwise")
            << QList<QPointF>{{0, 0}, {100, 0}, {100, 100}, {0, 100}} << true;
        QTest::newRow("square, the other way")
            << QList<QPointF>{{0, 0}, {0, 100}, {100, 100}, {100, 0}} << true;
        QTest::newRow("a tilted frame")
            << QList<QPointF>{{40, 0}, {160, 0}, {200, 120}, {0, 120}} << true;
        QTest::newRow("a dart (not convex)")
            << QList<QPointF>{{0, 0}, {100, 0}, {30, 30}, {0, 100}} << false;
        QTest::newRow("crossed (corners out of order)")
            << QList<QPointF>{{0, 0}, {100, 100}, {100, 0}, {0, 100}} << false;
        QTest::newRow("three corners in a line")
            << QList<QPointF>{{0, 0}, {50, 0}, {100, 0}, {0, 100}} << false;
        // Convex and in order, yet 0.001 px high, so the test expects a frame this thin to be
        // refused as well.
        QTest::newRow("flat") << QList<QPointF>{{0, 0}, {100, 0}, {100, 0.001}, {0, 0.001}}
                              << false;
        QTest::newRow("two corners on one place")
            << QList<QPointF>{{0, 0}, {0, 0}, {100, 100}, {0, 100}} << false;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("not a number")
            << QList<QPointF>{{0, 0}, {100, 0}, {100, nan}, {0, 100}} << false;
    }
    void refusesWhatNoFrameShowsAs()
    {
        QFETCH(QList<QPointF>, corners);
        QFETCH(bool, usable);
        const FrameCorners frame{corners[0], corners[1], corners[2], corners[3]};
        QCOMPARE(isUsableFrame(frame), usable);
        // isUsableFrame and fromCorners must agree on every row.
        QCOMPARE(FramePlane::fromCorners(frame, {kFrame, kFrame}).has_value(), usable);
        // A usable shape is still refused when the frame's width is zero, negative or NaN.
        if (usable) {
            QVERIFY(!FramePlane::fromCorners(frame, {0, kFrame}));
            QVERIFY(!FramePlane::fromCorners(frame, {-1, kFrame}));
            QVERIFY(!FramePlane::fromCorners(frame, {qQNaN(), kFrame}));
        }
    }

    // Disks, a square and an irregular polygon of known area on the seabed, seen at each tilt:
    // measured through the frame within 0.5 % (2 % with every clicked point 2 px off), where one
    // scale line along the frame's near side is far off.
    void areasAreTrueAtEveryTilt_data()
    {
        QTest::addColumn<double>("tilt");
        QTest::addColumn<QPointF>("axis");
        for (const double tilt : {0.0, 20.0, 35.0, 50.0}) {
            QTest::addRow("%g degrees about a side", tilt) << tilt << QPointF(1, 0);
            QTest::addRow("%g degrees about a diagonal", tilt) << tilt << QPointF(1, 1);
        }
    }
    void areasAreTrueAtEveryTilt()
    {
        QFETCH(double, tilt);
        QFETCH(QPointF, axis);
        const Camera camera{tilt, axis};
        const QList<QList<QPointF>> shapes{
            disk({9, 9}, 5, 360),
            disk({23, 22}, 6.5, 360),
            {{14, 3}, {20, 3}, {20, 9}, {14, 9}},
            {{3, 18}, {11, 16}, {13, 24}, {9, 21}, {6, 29}, {2, 25}},
        };
        QRandomGenerator random(7);
        const FrameCorners exact = cornersShownBy(camera, 0, random);
        // The noisy plane is used only with noisy outlines, so the 2 % bound covers noise in the
        // corners and in the outline together.
        const FrameCorners clicked = cornersShownBy(camera, 2, random);
        const auto exactPlane = FramePlane::fromCorners(exact, {kFrame, kFrame});
        const auto clickedPlane = FramePlane::fromCorners(clicked, {kFrame, kFrame});
        QVERIFY(exactPlane && clickedPlane);
        // One pixels-per-centimetre figure, taken from the side between corners 2 and 3, the
        // seabed's y = kFrame edge. Straight down that side is 790.5 px, 25 px per cm, and the
        // scale-line error is about zero. Tilted, the scale changes with depth across the photo.
        const double nearSide =
            std::hypot(exact[2].x() - exact[3].x(), exact[2].y() - exact[3].y());
        const double pixelsPerCm = nearSide / kFrame;
        for (const QList<QPointF> &shape : shapes) {
            // The truth is the sampled polygon's own area, so a disk's 360-sided outline falling a
            // little short of πr² is not counted as error.
            const double truth = enclosedArea(shape);
            const double error =
                measured(*exactPlane, shownBy(camera, shape, 0, random)) / truth - 1;
            const QList<QPointF> noisy = shownBy(camera, shape, 2, random);
            const double noisyError = measured(*clickedPlane, noisy) / truth - 1;
            // Photo area in px² divided by (px per cm)² gives cm². This figure is only printed,
            // not checked.
            const double scaleLineError = enclosedArea(shownBy(camera, shape, 0, random)) /
                                              (pixelsPerCm * pixelsPerCm) / truth -
                                          1;
            qInfo("%5.1f cm2: through the frame %+.4f %% (%+.3f %% with 2 px noise), one scale "
                  "line %+.2f %%",
                  truth, 100 * error, 100 * noisyError, 100 * scaleLineError);
            QVERIFY2(std::abs(error) <= 0.005, qPrintable(QString::number(error)));
            QVERIFY2(std::abs(noisyError) <= 0.02, qPrintable(QString::number(noisyError)));
        }
    }

    // Every cell of a grid laid through the frame covers the same area of seabed.
    void gridCellsAreEqualOnTheSeabed()
    {
        // The steepest tilt used for areas, about a diagonal, so both directions of the grid are
        // foreshortened.
        const Camera camera{50, {1, 1}};
        QRandomGenerator random(3);
        const auto plane =
            FramePlane::fromCorners(cornersShownBy(camera, 0, random), {kFrame, kFrame});
        QVERIFY(plane);
        const int cells = 15;
        const double side = kFrame / cells;
        double smallest = 1e9;
        double largest = 0;
        for (int row = 0; row < cells; ++row) {
            for (int col = 0; col < cells; ++col) {
                // The cell's corners in the photo, as the grid draws them, measured back.
                QList<QPointF> shown;
                // Corners in frame units times side give seabed centimetres, which toPhoto places
                // in the photo as a drawn grid would.
                for (const QPointF corner : {QPointF(col, row), QPointF(col + 1, row),
                                             QPointF(col + 1, row + 1), QPointF(col, row + 1)})
                    shown.append(plane->toPhoto(corner * side));
                const double area = measured(*plane, shown);
                smallest = std::min(smallest, area);
                largest = std::max(largest, area);
            }
        }
        QVERIFY(largest / smallest - 1 <= 0.005);
        QVERIFY(std::abs(smallest / (side * side) - 1) <= 0.005);
    }
};

DUVUVED_TEST(FramePlanePerspectiveTest)
#include "tst_FramePlanePerspective.moc"
