/*
 * Checks ScaleState::measuresOtherwiseThan, which decides whether a change of scale state makes
 * every flora outline be measured again. It does so on pairs of states, before and after.
 */
#include "TestRegistry.h"

#include "specimens/ScaleState.h"

#include <QTest>

using namespace duvuved;

namespace {

// The line runs from (0, 0) to (pixelLength, 0), so its points agree with the pixel length. Every
// call here expects withCalibration to give a state.
ScaleState stateWith(bool calibrated, double pixelLength, double referenceLength = 31.62)
{
    ScaleCalibration calibration;
    calibration.isCalibrated = calibrated;
    calibration.pixelLength = pixelLength;
    calibration.referenceLength = referenceLength;
    calibration.scaleLinePoints = {{0, 0}, {pixelLength, 0}};
    return *ScaleState().withCalibration(calibration);
}

} // namespace

// Needed so that ScaleState can be a QTest data column.
Q_DECLARE_METATYPE(duvuved::ScaleState)

// When a change of the scale makes the store measure every flora outline again.
class ScaleStateTest : public QObject
{
    Q_OBJECT
private slots:
    void onlyAScaleInForceThatMeasuresOtherwiseCounts_data()
    {
        // Only an after state in force counts. It remeasures when the before state was not in
        // force, or when its pixel or reference length differs. It does not remeasure for the unit
        // alone, for drawing starting, or for a line not yet completed.
        QTest::addColumn<ScaleState>("before");
        QTest::addColumn<ScaleState>("after");
        QTest::addColumn<bool>("remeasures");
        const ScaleState inForce = stateWith(true, 100);
        ScaleCalibration inMillimetres = inForce.calibration();
        inMillimetres.unit = QStringLiteral("mm");
        const ScaleState otherUnit = *inForce.withCalibration(inMillimetres);
        QTest::newRow("comes into force") << stateWith(false, 100) << inForce << true;
        QTest::newRow("pixel length changes") << inForce << stateWith(true, 200) << true;
        QTest::newRow("reference length changes") << inForce << stateWith(true, 100, 20) << true;
        QTest::newRow("nothing changes") << inForce << inForce << false;
        QTest::newRow("leaves force") << inForce << stateWith(false, 100) << false;
        QTest::newRow("out of force, lengths change")
            << stateWith(false, 100) << stateWith(false, 300, 5) << false;
        QTest::newRow("only the unit changes") << inForce << otherUnit << false;
        QTest::newRow("drawing starts") << inForce << inForce.withDrawing(true) << false;
        // A new point takes the calibration out of force until the line is completed again.
        QTest::newRow("a point is added") << inForce << *inForce.withPoint({0, 500}) << false;
        // Ending the line at (100, 0) keeps its 100 px, while ending it at (0, 50) gives a line of
        // another length.
        QTest::newRow("completed again with the same length")
            << inForce << *inForce.withPoint({100, 0})->completed() << false;
        QTest::newRow("completed with a new line")
            << inForce << *inForce.withPoint({0, 50})->completed() << true;
    }
    void onlyAScaleInForceThatMeasuresOtherwiseCounts()
    {
        QFETCH(ScaleState, before);
        QFETCH(ScaleState, after);
        QTEST(after.measuresOtherwiseThan(before), "remeasures");
    }
};

DUVUVED_TEST(ScaleStateTest)
#include "tst_ScaleState.moc"
