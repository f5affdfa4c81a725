/*
 * Checks how SpecimenProvider builds and completes the reference line, and how flora areas follow
 * the resulting scale. Pixels per unit come from the line length divided by the reference length:
 * a 100 px line for 10 cm gives 10 px per cm, so a 100 px square is 100 cm². Most slots reach that
 * state through calibrate from the fixture. Signal spies and snapshot counts show that
 * re-measuring publishes once and records no undo step. Expected warnings are registered with
 * ignoreMessage before the call that logs them.
 */
#include "TestRegistry.h"

#include "tst_SpecimenFixture.h"

#include "specimens/geometry/ShapeArea.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <numbers>

using namespace duvuved;
using namespace duvuved::test;

// The reference line, completing and clearing the calibration, and flora areas kept in line
// with it.
class SpecimenScaleTest : public QObject
{
    Q_OBJECT
private slots:
    void aLineKeepsItsFirstAndLatestPoint()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        QSignalSpy lengths(&s, &SpecimenProvider::scaleLineLengthChanged);
        s.addScalePoint({0, 0});
        QCOMPARE(s.scaleLinePoints(), (QList<QPointF>{{0, 0}}));
        QCOMPARE(s.scaleLineLength(), 0.0);
        // A single point has no length yet, so no length signal.
        QCOMPARE(lengths.count(), 0);
        s.addScalePoint({30, 40});
        // The third point replaces the second: (0,0) to (60,80) is 100, a 3-4-5 triangle scaled by
        // 20.
        s.addScalePoint({60, 80});
        QCOMPARE(s.scaleLinePoints(), (QList<QPointF>{{0, 0}, {60, 80}}));
        QCOMPARE(s.scaleLineLength(), 100.0);
        // The length changed twice, to 50 and then to 100, one signal each.
        QCOMPARE(lengths.count(), 2);
        QCOMPARE(lengths.last().first().toDouble(), 100.0);

        // A point that is not finite would poison every later area.
        s.addScalePoint({std::numeric_limits<double>::quiet_NaN(), 1});
        s.addScalePoint({1, std::numeric_limits<double>::infinity()});
        // Both points were refused, so the line is as it was.
        QCOMPARE(s.scaleLinePoints(), (QList<QPointF>{{0, 0}, {60, 80}}));
    }

    void addingAPointTakesTheCalibrationOutOfForce()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        calibrate(s, 100, 10);
        QVERIFY(s.scaleCalibration().isCalibrated);
        s.addScalePoint({500, 0});
        QVERIFY(!s.scaleCalibration().isCalibrated);
        // The 500 px line is not in force until completed, so areas still use 100 px for 10.
        QCOMPARE(s.scaleCalibration().pixelLength, 100.0); // kept until completed again
        QCOMPARE(s.scaleLineLength(), 500.0);
    }

    void completing()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        s.setIsDrawingScale(true);
        s.addScalePoint({10, 10});
        s.addScalePoint({10, 642.4});
        QSignalSpy calibrations(&s, &SpecimenProvider::scaleCalibrationChanged);
        QSignalSpy drawing(&s, &SpecimenProvider::isDrawingScaleChanged);
        // One completion sets the calibration and ends drawing, with one signal for each.
        s.completeScaleCalibration();
        QCOMPARE(calibrations.count(), 1);
        QCOMPARE(drawing.count(), 1);
        QVERIFY(!s.isDrawingScale());
        const ScaleCalibration c = s.scaleCalibration();
        QVERIFY(c.isCalibrated);
        // 642.4 - 10 = 632.4 px. With the fresh store's 31.62 reference this gives 20 px per cm.
        QCOMPARE(c.pixelLength, 632.4);
        QCOMPARE(c.referenceLength, 31.62);
        QCOMPARE(c.unit, QStringLiteral("cm"));
        QCOMPARE(c.scaleLinePoints.size(), 2);
    }

    void completingWithoutAUsableLineOrLengthDoesNothing_data()
    {
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<double>("referenceLength");
        QTest::newRow("no point") << QList<QPointF>{} << 31.62;
        QTest::newRow("one point") << QList<QPointF>{{5, 5}} << 31.62;
        // Two equal points give a zero-length line, which cannot be a scale.
        QTest::newRow("zero length") << QList<QPointF>{{5, 5}, {5, 5}} << 31.62;
        // A reference length must be positive, so 0 and -2 are refused.
        QTest::newRow("reference 0") << QList<QPointF>{{0, 0}, {100, 0}} << 0.0;
        QTest::newRow("negative reference") << QList<QPointF>{{0, 0}, {100, 0}} << -2.0;
    }

    void completingWithoutAUsableLineOrLengthDoesNothing()
    {
        QFETCH(QList<QPointF>, points);
        QFETCH(double, referenceLength);
        StoreFixture f;
        SpecimenProvider &s = f.store;
        ScaleCalibration calibration;
        calibration.referenceLength = referenceLength;
        calibration.scaleLinePoints = points;
        s.setScaleCalibration(calibration);
        s.setIsDrawingScale(true);
        QSignalSpy calibrations(&s, &SpecimenProvider::scaleCalibrationChanged);
        QSignalSpy drawing(&s, &SpecimenProvider::isDrawingScaleChanged);
        s.completeScaleCalibration();
        // A refused completion leaves the calibration and the drawing flag as set, and emits no
        // signal.
        QCOMPARE(s.scaleCalibration(), calibration);
        QVERIFY(s.isDrawingScale());
        QCOMPARE(calibrations.count() + drawing.count(), 0);
    }

    void clearingKeepsTheReferenceLengthAndTheAreas()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        calibrate(s, 100, 25);
        s.addSpecimen(floraSpecimen(squareShape(40)));
        const QList<Specimen> measured = s.specimens();
        s.setIsDrawingScale(true);
        s.clearScaleLine();
        const ScaleCalibration c = s.scaleCalibration();
        QVERIFY(c.scaleLinePoints.isEmpty());
        QCOMPARE(c.pixelLength, 0.0);
        QVERIFY(!c.isCalibrated);
        QCOMPARE(c.referenceLength, 25.0);
        QVERIFY(!s.isDrawingScale());
        QCOMPARE(s.scaleLineLength(), 0.0);
        // Clearing the line does not re-measure, so the areas found under the cleared scale stay.
        QCOMPARE(s.specimens(), measured);
    }

    void aCalibrationThatIsNotFiniteIsIgnored()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        ScaleCalibration bad;
        bad.pixelLength = std::numeric_limits<double>::infinity();
        bad.isCalibrated = true;
        // The warning must be registered before the call, and the pattern matches any warning
        // containing "not finite".
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not finite")));
        s.setScaleCalibration(bad);
        // The bad value is refused whole, so the fresh default calibration stays.
        QCOMPARE(s.scaleCalibration(), ScaleCalibration());
    }

    void completingMeasuresEveryOutline()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        s.setAnalysisMode(AnalysisMode::Flora);
        // 10 px per cm once calibrated: the 100 px square is 100 cm².
        s.addSpecimen(floraSpecimen(squareShape(100), 100.0005));    // within 0.001: kept
        // 99.9 is 0.1 off, so it is replaced by 100.
        s.addSpecimen(floraSpecimen(squareShape(100), 99.9));        // replaced
        // A 10 px radius is 1 cm, so the area becomes π cm².
        s.addSpecimen(floraSpecimen(createCircleShape({0, 0}, 10))); // missing: counts as 0
        // 0.05 px is 0.005 cm, so the area is within 0.001 of 0, which the missing area counts as.
        s.addSpecimen(floraSpecimen(squareShape(0.05)));             // 0.000025 cm²: stays missing
        ShapeCoordinates noRadius = createCircleShape({0, 0}, 10);
        noRadius.radius.reset();
        // Without a radius the circle cannot be measured, so a warning is logged and 7 stays.
        s.addSpecimen(floraSpecimen(noRadius, 7.0)); // cannot be measured: kept
        Specimen points = floraSpecimen(squareShape(1), 3.0);
        // A point list has no outline, so its area of 3 is never looked at.
        points.coordinates = QList<QPointF>{{1, 1}}; // not an outline: left alone
        s.addSpecimen(points);
        const qsizetype steps = s.history(SpecimenType::Flora).snapshots().size();

        QSignalSpy published(&s, &SpecimenProvider::specimensChanged);
        // Index 4 is the circle without a radius, whose id appears in the expected warning.
        const QString id = s.specimens()[4].id;
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("^Error recalculating area for specimen: %1 "
                                              "shape\\.area\\.radiusRequired$")
                                   .arg(id)));
        calibrate(s, 100, 10);
        // All the areas changed by completing are published together, once.
        QCOMPARE(published.count(), 1);
        const QList<std::optional<double>> areas = areasOf(s.specimens());
        QCOMPARE(areas[0], std::optional<double>(100.0005));
        QCOMPARE(areas[1], std::optional<double>(100.0));
        QVERIFY(std::abs(*areas[2] - std::numbers::pi) < 1e-12);
        QVERIFY(!areas[3]);
        QCOMPARE(areas[4], std::optional<double>(7.0));
        QCOMPARE(areas[5], std::optional<double>(3.0));
        // The new areas follow the calibration without an undo step of their own.
        QCOMPARE(s.history(SpecimenType::Flora).snapshots().size(), steps);
    }

    void areasFollowEveryChangeOfTheScale()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        calibrate(s, 100, 10);
        s.addSpecimen(floraSpecimen(squareShape(100)));
        QCOMPARE(s.specimens()[0].area, std::optional<double>(100.0));

        ScaleCalibration calibration = s.scaleCalibration();
        // The 100 px line now stands for 20 cm, so 5 px per cm: the 100 px square is 20 cm wide,
        // so 400 cm².
        calibration.referenceLength = 20; // 5 px per cm
        s.setScaleCalibration(calibration);
        QCOMPARE(s.specimens()[0].area, std::optional<double>(400.0));

        // Recalibrating keeps the old areas until the new line is completed.
        s.clearScaleLine();
        s.addScalePoint({0, 0});
        // The 40 px line is not completed, so the 5 px per cm scale still holds.
        s.addScalePoint({0, 40});
        QCOMPARE(s.specimens()[0].area, std::optional<double>(400.0));
        // 40 px for 20 cm gives 2 px per cm, so the square is 50 cm wide and 2500 cm².
        s.completeScaleCalibration(); // 2 px per cm
        QCOMPARE(s.specimens()[0].area, std::optional<double>(2500.0));
    }

    void updatingMeasuresOnlyWhileCalibrated()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        const QString id = s.addSpecimen(floraSpecimen(squareShape(10), 5.0));
        // Not yet calibrated, so the new outline keeps the old area of 5.
        s.updateSpecimen(id, {.coordinates = SpecimenCoordinates(squareShape(20))});
        QCOMPARE(*s.specimens()[0].shape(), squareShape(20));
        QCOMPARE(s.specimens()[0].area, std::optional<double>(5.0));

        calibrate(s, 100, 10);
        // At 10 px per cm the 20 px square is 2 cm wide, so 4 cm².
        QCOMPARE(s.specimens()[0].area, std::optional<double>(4.0));
        // The store measures new coordinates itself, whatever area the change carries.
        s.updateSpecimen(id, {.coordinates = SpecimenCoordinates(squareShape(30)), .area = 1.0});
        // The 30 px square is 3 cm wide, so 9 cm², and the given 1.0 is overridden.
        QCOMPARE(s.specimens()[0].area, std::optional<double>(9.0));
        // Without new coordinates the given area stands until the next upkeep finds it wrong.
        s.updateSpecimen(id, {.speciesName = QStringLiteral("Other")});
        QCOMPARE(s.specimens()[0].area, std::optional<double>(9.0));

        ShapeCoordinates noPath = squareShape(30);
        noPath.path.clear();
        // An outline without a path logs two warnings, one from the update and one from the later
        // re-measure, so both are registered.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^Error calculating area during specimen update: "
                                               "shape\\.area\\.pathRequired$")));
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(
                QStringLiteral("^Error recalculating area for specimen: %1 ").arg(id)));
        s.updateSpecimen(id, {.coordinates = SpecimenCoordinates(noPath)});
        QCOMPARE(s.specimens()[0].shape()->path, QString());
        // The empty path is stored, and the area stays at the last value that could be measured.
        QCOMPARE(s.specimens()[0].area, std::optional<double>(9.0));
    }

    void areasMatchTheGeometryExactly()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        // 632.4 px for the default 31.62 cm gives 20 px per cm.
        calibrate(s, 632.4);
        const QList<ShapeCoordinates> shapes{
            createFreehandShape({{0.3, 0.7}, {120.25, 3.5}, {97.125, 88.75}, {12.5, 60.1}}),
            squareShape(33.3, 7, 9), createCircleShape({3, 4}, 17.5),
            createRectangleShape({1, 2}, {40.5, 70.25})};
        for (const ShapeCoordinates &shape : shapes)
            s.addSpecimen(floraSpecimen(shape));
        // Bit for bit, not merely close: the stored area is what the geometry gives.
        for (const Specimen &specimen : s.specimens()) {
            const double expected =
                calculateShapeArea(*specimen.shape(), s.scaleCalibration()).area;
            // Exact equality; the 17-digit message shows the last bits if the two values differ.
            QVERIFY2(*specimen.area == expected, qPrintable(QStringLiteral("%1 != %2")
                                                                .arg(*specimen.area, 0, 'g', 17)
                                                                .arg(expected, 0, 'g', 17)));
        }
    }

    void undoAcrossARecalibrationReachesEveryStep()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        s.setAnalysisMode(AnalysisMode::Flora);
        calibrate(s, 100, 10);
        s.addSpecimen(floraSpecimen(squareShape(100)));
        s.addSpecimen(floraSpecimen(squareShape(50)));
        s.clearScaleLine();
        s.addScalePoint({0, 0});
        s.addScalePoint({200, 0});
        // 200 px for 10 cm is 20 px per cm, so the 100 px square is 5 cm wide (25 cm²) and the 50
        // px square is 2.5 cm wide (6.25 cm²).
        s.completeScaleCalibration(); // 20 px per cm: the areas are re-measured, no step
        QCOMPARE(areasOf(s.specimens()), (QList<std::optional<double>>{25.0, 6.25}));
        // Three snapshots: the empty start and the two adds.
        QCOMPARE(s.history(SpecimenType::Flora).snapshots().size(), 3);

        // Snapshots made under the old scale come back measured under the scale in force;
        // every undo shows a change, and the history still goes all the way back and forth.
        s.undo();
        // That snapshot was recorded at 100 cm² under 10 px per cm, and it comes back as 25 under
        // the scale now in force.
        QCOMPARE(areasOf(s.specimens()), (QList<std::optional<double>>{25.0}));
        s.undo();
        QVERIFY(s.specimens().isEmpty());
        QVERIFY(!s.canUndo());
        s.redo();
        QCOMPARE(areasOf(s.specimens()), (QList<std::optional<double>>{25.0}));
        s.redo();
        QVERIFY(!s.canRedo());
        QCOMPARE(areasOf(s.specimens()), (QList<std::optional<double>>{25.0, 6.25}));
        QCOMPARE(s.history(SpecimenType::Flora).snapshots().size(), 3);

        // A change after the recalibration undoes to the re-measured list, not to one that
        // looks the same.
        s.addSpecimen(floraSpecimen(squareShape(20)));
        s.undo();
        // The undo restores both squares at their re-measured areas.
        QCOMPARE(areasOf(s.specimens()), (QList<std::optional<double>>{25.0, 6.25}));
    }

    void anUnbatchedChangeWithAStaleAreaIsOneStep()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        s.setAnalysisMode(AnalysisMode::Flora);
        calibrate(s, 100, 10);
        s.addSpecimen(floraSpecimen(squareShape(100), 1.0));
        // The stale 1.0 is replaced as the specimen is added, inside the same step.
        QCOMPARE(s.specimens()[0].area, std::optional<double>(100.0));
        s.undo();
        QVERIFY(s.specimens().isEmpty());
        // A single undo removes the add, so the re-measure made no step of its own.
        QVERIFY(!s.canUndo());
    }

    void loadingMeasuresWithoutAStep()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        s.setAnalysisMode(AnalysisMode::Flora);
        calibrate(s, 100, 10);
        s.setSpecimens({floraSpecimen(squareShape(100), 50.0)});
        // The loaded area of 50 is re-measured to 100 cm², and loading leaves nothing to undo.
        QCOMPARE(s.specimens()[0].area, std::optional<double>(100.0));
        QVERIFY(!s.canUndo());
    }
};

DUVUVED_TEST(SpecimenScaleTest)
#include "tst_SpecimenScale.moc"
