#include "TestRegistry.h"
#include "TiltedCamera.h"

#include "specimens/geometry/FrameArea.h"
#include "specimens/geometry/ShapeArea.h"
#include "specimens/geometry/ShapeBuilders.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace duvuved;
using duvuved::test::TiltedCamera;

namespace {

constexpr double kSide = 31.62; // cm

// A shape laid on the seabed, its outline in centimetres and its true area.
struct SeabedShape
{
    const char *name;
    QPolygonF outline;
    double area;
};

QPolygonF diskOutline(QPointF centre, double radius, int points)
{
    QPolygonF outline;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * std::numbers::pi * i / points;
        outline.append(centre + radius * QPointF(std::cos(angle), std::sin(angle)));
    }
    return outline;
}

QList<SeabedShape> seabedShapes()
{
    const QPolygonF irregular{{3, 18}, {11, 16}, {13, 24}, {9, 21}, {6, 29}, {2, 25}};
    return {
        {"disk r 5 cm", diskOutline({9, 9}, 5, 400), std::numbers::pi * 25},
        {"disk r 6.5 cm", diskOutline({23, 22}, 6.5, 400), std::numbers::pi * 6.5 * 6.5},
        {"square 6 cm", QPolygonF{{14, 3}, {20, 3}, {20, 9}, {14, 9}}, 36},
        {"irregular polygon", irregular, test::shoelaceArea(irregular)},
    };
}

// The photo the camera takes of the frame and the shapes on a mottled ground.
QImage photograph(const TiltedCamera &camera, const QList<SeabedShape> &shapes)
{
    QImage photo(1600, 1200, QImage::Format_RGB32);
    QRandomGenerator grain(5);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int g = int(grain.bounded(30));
            line[x] = qRgb(150 + g, 130 + g, 90 + g);
        }
    }
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(camera.view);
    painter.setPen(QPen(QColor(230, 230, 230), 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0, 0, kSide, kSide));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 120, 40));
    for (const SeabedShape &shape : shapes)
        painter.drawPolygon(shape.outline);
    return photo;
}

// Where a careful user clicks each point, `noise` pixels off at most in each direction.
QList<QPointF> clicked(const TiltedCamera &camera, const QPolygonF &seabed, double noise,
                       QRandomGenerator &random)
{
    QList<QPointF> points;
    for (const QPointF &point : seabed)
        points.append(camera.toPhoto(point) + QPointF((random.generateDouble() * 2 - 1) * noise,
                                                      (random.generateDouble() * 2 - 1) * noise));
    return points;
}

// The calibration through the frame whose corners the user clicked.
ScaleCalibration byFrame(const TiltedCamera &camera, double noise, QRandomGenerator &random)
{
    const QList<QPointF> corners =
        clicked(camera, QPolygonF{{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}}, noise, random);
    return *frameCalibration(ScaleCalibration{}, {corners[0], corners[1], corners[2], corners[3]},
                             {kSide, kSide});
}

// One line along the frame's near side (the longest it shows) for its 31.62 cm.
ScaleCalibration byNearSide(const TiltedCamera &camera)
{
    ScaleCalibration calibration;
    double longest = 0;
    for (int i = 0; i < 4; ++i) {
        const QPointF a = camera.corners[i];
        const QPointF b = camera.corners[(i + 1) % 4];
        if (const double length = std::hypot(b.x() - a.x(), b.y() - a.y()); length > longest) {
            longest = length;
            calibration.scaleLinePoints = {a, b};
        }
    }
    calibration.pixelLength = longest;
    calibration.isCalibrated = true;
    return calibration;
}

double relativeError(const ShapeCoordinates &shape, const ScaleCalibration &calibration,
                     double truth)
{
    const AreaResult result = calculateShapeArea(shape, calibration);
    return result.error ? 1e9 : result.area / truth - 1;
}

} // namespace

// Areas measured through the quadrat frame are true on the seabed however the camera was
// tilted: test photos of a frame and shapes of known area, seen straight down and tilted about
// a side and about a diagonal, with the corners and outlines placed as a careful user would,
// exactly and then 2 px off. One scale line along the near side is printed beside them.
class FrameAreaPerspectiveTest : public QObject
{
    Q_OBJECT
private slots:
    void areasThroughTheFrameAreTrue_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<int>("axis");
        for (const double degrees : {0.0, 20.0, 35.0, 50.0})
            for (const auto axis : {TiltedCamera::Axis::Horizontal, TiltedCamera::Axis::Diagonal})
                QTest::addRow("%g degrees %s", degrees,
                              axis == TiltedCamera::Axis::Horizontal ? "about a side"
                                                                     : "about a diagonal")
                    << degrees << int(axis);
    }
    void areasThroughTheFrameAreTrue()
    {
        QFETCH(double, degrees);
        QFETCH(int, axis);
        const TiltedCamera camera = TiltedCamera::tilted(degrees, TiltedCamera::Axis(axis));
        const QList<SeabedShape> shapes = seabedShapes();
        const QImage photo = photograph(camera, shapes);
        QRandomGenerator random(11);
        const ScaleCalibration exactFrame = byFrame(camera, 0, random);
        const ScaleCalibration clickedFrame = byFrame(camera, 2, random);
        const ScaleCalibration line = byNearSide(camera);
        for (const SeabedShape &shape : shapes) {
            // The photo shows the shape where the camera puts it.
            const QPointF inside = camera.toPhoto(shape.outline.boundingRect().center());
            if (shape.outline.containsPoint(shape.outline.boundingRect().center(), Qt::OddEvenFill))
                QCOMPARE(photo.pixelColor(inside.toPoint()), QColor(20, 120, 40));
            const QList<QPointF> outline = clicked(camera, shape.outline, 0, random);
            const QList<QPointF> noisy = clicked(camera, shape.outline, 2, random);
            const double exact =
                relativeError(createFreehandShape(outline), exactFrame, shape.area);
            const double withNoise =
                relativeError(createFreehandShape(noisy), clickedFrame, shape.area);
            const double scaleLine = relativeError(createFreehandShape(outline), line, shape.area);
            const QRectF across = QPolygonF(noisy).boundingRect();
            qInfo("%-18s %7.2f cm2 | frame %+8.4f %% | frame, 2 px noise %+7.3f %% | one scale "
                  "line %+7.2f %% | %.0f px across",
                  shape.name, shape.area, 100 * exact, 100 * withNoise, 100 * scaleLine,
                  std::min(across.width(), across.height()));
            QVERIFY2(std::abs(exact) <= 0.005, shape.name);
            if (std::min(across.width(), across.height()) >= 100)
                QVERIFY2(std::abs(withNoise) <= 0.02, shape.name);
        }
    }

    // Circles and rectangles drawn in the photo are measured as their outlines on the plane:
    // a rectangle exactly as the polygon of its corners, a circle as a fine polygon.
    void circlesAndRectanglesAreTheirOutlines()
    {
        const TiltedCamera camera = TiltedCamera::tilted(35, TiltedCamera::Axis::Diagonal);
        QRandomGenerator random(1);
        const ScaleCalibration frame = byFrame(camera, 0, random);
        const ShapeCoordinates rectangle = createRectangleShape({700, 500}, {900, 640});
        const double polygon =
            calculateShapeArea(createPathShape({{700, 500}, {900, 500}, {900, 640}, {700, 640}},
                                               ShapeType::Polygon),
                               frame)
                .area;
        QCOMPARE(calculateShapeArea(rectangle, frame).area, polygon);
        const ShapeCoordinates circle = createCircleShape({800, 600}, 80);
        const QList<QPointF> fine = diskOutline({800, 600}, 80, 4000);
        QVERIFY(std::abs(calculateShapeArea(circle, frame).area /
                             calculateShapeArea(createFreehandShape(fine), frame).area -
                         1) < 1e-4);
        // Without sizes, the errors of the scale line.
        ShapeCoordinates bare = circle;
        bare.radius.reset();
        QCOMPARE(calculateShapeArea(bare, frame).error->messageId,
                 QStringLiteral("shape.area.radiusRequired"));
    }
};

DUVUVED_TEST(FrameAreaPerspectiveTest)
#include "tst_FrameAreaPerspective.moc"
