/*
 * Checks that a WorkflowController, fed WorkflowInputs through setInputs, moves the step held by a
 * WorkflowProvider to where the workflow rules come to rest, and that it settles the step before
 * any listener is told of it. The anonymous-namespace helpers build every combination of inputs
 * for a mode, plus an expected resting step written by hand for Categories mode. The restingPlaces
 * data test compares the controller against that expectation for every mode, step and combination.
 * Scripted runs per mode, mode switching and steps set from outside follow the provider's
 * workflowStepChanged emissions. Further tests pin settleWorkflowStep's evaluation limit, how
 * workFlagsFor counts work per mode, and when inputsChanged fires.
 */
#include "TestRegistry.h"

#include "base/WorkflowController.h"
#include "base/WorkflowProvider.h"
#include "base/WorkflowRules.h"
#include "base/WorkflowSettling.h"

#include <QSignalSpy>
#include <QTest>

#include "CompareByText.h"

using namespace duvuved;

namespace {

using S = WorkflowStep;
using M = AnalysisMode;

// Turns steps into their text names, so that comparing two lists of steps reports readable names
// when it fails.
QStringList names(const QList<WorkflowStep> &steps)
{
    QStringList out;
    for (WorkflowStep step : steps)
        out << toString(step);
    return out;
}

// Where the rules come to rest with an image loaded, written from the description of the
// settled states rather than from the rules themselves.
S restingStep(S from, const WorkflowInputs &in)
{
    // In Categories mode the expectation is spelled out here instead of asking the rules. The
    // tests therefore check the controller in that mode against an independent statement of the
    // resting places.
    if (in.mode == M::Categories) {
        // Only a selection that is drawn but not locked counts as unlocked. A lock without any
        // selection is treated like having no selection at all.
        const bool unlockedSelection = in.hasSelection && !in.isLocked;
        // GridConfigured is kept even with categorised cells and is left only when the selection
        // is unlocked. For example, from GridConfigured with a locked selection and 12 cells, the
        // expected step stays GridConfigured.
        if (from == S::GridConfigured)
            return unlockedSelection ? S::ImageLoaded : S::GridConfigured;
        // From any other step, a locked selection rests at AreaLocked, or at AnalysisComplete once
        // any cell is categorised. An unlocked selection, or none at all, falls through to
        // ImageLoaded.
        if (in.hasSelection && in.isLocked)
            return in.categorisedCellCount > 0 ? S::AnalysisComplete : S::AreaLocked;
        return S::ImageLoaded;
    }
    // For Fauna and Flora the expected step comes from the rules themselves, so in those modes
    // restingPlaces only confirms that the controller settles where deriveWorkflowStep points.
    return deriveWorkflowStep(from, in.mode, workFlagsFor(in));
}

// Builds a short comma-separated tag of the inputs that are set, or "-" when none are. It names
// the data rows and the failure output. Mode and image are left out because callers add the mode
// themselves.
QString describe(const WorkflowInputs &in)
{
    QStringList parts;
    if (in.hasSelection)
        parts << QStringLiteral("sel");
    if (in.isLocked)
        parts << QStringLiteral("lock");
    if (in.hasSpeciesSelected)
        parts << QStringLiteral("species");
    if (in.hasScale)
        parts << QStringLiteral("scale");
    // Each count only shows as set or unset; its size does not show.
    if (in.categorisedCellCount)
        parts << QStringLiteral("cells");
    if (in.faunaCount)
        parts << QStringLiteral("fauna");
    if (in.floraCount)
        parts << QStringLiteral("flora");
    return parts.isEmpty() ? QStringLiteral("-") : parts.join(u',');
}

// Every combination of the inputs that matter, for one mode and image state.
QList<WorkflowInputs> allInputs(M mode, bool hasImage)
{
    QList<WorkflowInputs> out;
    // Seven inputs, one bit each, give 128 combinations per mode and image state. For example,
    // bits = 19 (1 + 2 + 16) yields a locked selection with 12 categorised cells and nothing else.
    for (int bits = 0; bits < (1 << 7); ++bits) {
        WorkflowInputs in;
        in.mode = mode;
        in.hasImage = hasImage;
        in.hasSelection = bits & 1;
        in.isLocked = bits & 2;
        in.hasSpeciesSelected = bits & 4;
        in.hasScale = bits & 8;
        // Each count is either zero or one fixed nonzero value, so a combination only says whether
        // that kind of work exists.
        in.categorisedCellCount = (bits & 16) ? 12 : 0;
        in.faunaCount = (bits & 32) ? 1 : 0;
        in.floraCount = (bits & 64) ? 2 : 0;
        out.append(in);
    }
    return out;
}

// Starts from default-constructed inputs with only the mode and image set. Tests then switch on
// further inputs one at a time.
WorkflowInputs withImage(M mode)
{
    WorkflowInputs in;
    in.mode = mode;
    in.hasImage = true;
    return in;
}

} // namespace

namespace QTest {
// These QTest::toString specialisations make QCOMPARE print a settlement as its step followed by
// "(at rest)" or "(cut off)", and inputs as the mode followed by describe's tags. QTest takes
// ownership of the qstrdup copy.
template <> inline char *toString(const WorkflowSettlement &s)
{
    return qstrdup(
        qPrintable(duvuved::toString(s.step) +
                   (s.settled ? QStringLiteral(" (at rest)") : QStringLiteral(" (cut off)"))));
}

template <> inline char *toString(const WorkflowInputs &in)
{
    return qstrdup(qPrintable(duvuved::toString(in.mode) + u' ' + describe(in)));
}
} // namespace QTest

// Each private slot is one test. A slot ending in _data supplies the rows for the slot of the same
// name without the suffix.
class WorkflowControllerTest : public QObject
{
    Q_OBJECT
private slots:
    // The controller, fed a state and a step, ends where the settled-state description says,
    // for every mode, every step and every combination of inputs.
    void restingPlaces_data()
    {
        // Adds one row per mode, starting step and input combination with an image loaded: the
        // number of modes × the number of steps × 128.
        QTest::addColumn<S>("from");
        QTest::addColumn<WorkflowInputs>("inputs");
        QTest::addColumn<S>("expected");
        for (M mode : allAnalysisModes()) {
            const QList<WorkflowInputs> inputs = allInputs(mode, true);
            for (S from : allWorkflowSteps()) {
                for (const WorkflowInputs &in : inputs) {
                    // The row name combines mode, starting step and input tags, so a failing row
                    // shows exactly which case broke.
                    QTest::addRow("%s %s %s", qPrintable(toString(mode)),
                                  qPrintable(toString(from)), qPrintable(describe(in)))
                        << from << in << restingStep(from, in);
                }
            }
        }
    }
    void restingPlaces()
    {
        QFETCH(S, from);
        QFETCH(WorkflowInputs, inputs);
        QFETCH(S, expected);
        WorkflowProvider workflow;
        WorkflowController controller(workflow);
        // The inputs are set first, so the step set next is judged against them.
        controller.setInputs(inputs);
        // Setting the step from outside must already leave the settled step in place, because it
        // is read right after this call without any further input.
        workflow.setWorkflowStep(from);
        QCOMPARE(workflow.workflowStep(), expected);
        // At rest: a further evaluation leaves the step alone.
        QCOMPARE(settleWorkflowStep(expected, inputs), (WorkflowSettlement{expected, true}));
    }

    // With no image, every combination must keep Initial and must reach rest from whichever step
    // is forced.
    void withoutImage()
    {
        for (M mode : allAnalysisModes()) {
            const QList<WorkflowInputs> inputs = allInputs(mode, false);
            for (const WorkflowInputs &in : inputs) {
                // Nothing leaves the start before an image is there.
                QCOMPARE(settleWorkflowStep(S::Initial, in).step, S::Initial);
                // Whatever step is set, the rules still come to rest.
                for (S from : allWorkflowSteps())
                    QVERIFY(settleWorkflowStep(from, in).settled);
            }
        }
    }

    void evaluationBound()
    {
        // Locking a drawn selection needs three evaluations: IMAGE_LOADED proposes
        // AREA_SELECTED, which derives AREA_LOCKED, which stays.
        WorkflowInputs in = withImage(M::Categories);
        in.hasSelection = in.isLocked = true;
        QVERIFY(proposeWorkflowStep(S::ImageLoaded, in) == S::AreaSelected);
        // The third argument limits the number of evaluations. With 1 the walk stops at
        // AreaSelected and reports it cut off; with 2 it reaches AreaLocked and reports rest; with
        // 0 nothing is evaluated and the starting step comes back unsettled.
        QCOMPARE(settleWorkflowStep(S::ImageLoaded, in, 1),
                 (WorkflowSettlement{S::AreaSelected, false}));
        QCOMPARE(settleWorkflowStep(S::ImageLoaded, in, 2),
                 (WorkflowSettlement{S::AreaLocked, true}));
        QCOMPARE(settleWorkflowStep(S::ImageLoaded, in, 0),
                 (WorkflowSettlement{S::ImageLoaded, false}));
    }

    // In Categories mode only categorised cells count as work, and fauna or flora specimens do
    // not. In Flora mode categorised cells do not count, while a fauna specimen does.
    void workIsCountedPerMode()
    {
        WorkflowInputs in = withImage(M::Categories);
        in.faunaCount = 3;
        in.floraCount = 1;
        QVERIFY(!workFlagsFor(in).hasWork);
        in.categorisedCellCount = 1;
        QVERIFY(workFlagsFor(in).hasWork);
        in = withImage(M::Flora);
        in.categorisedCellCount = 225;
        QVERIFY(!workFlagsFor(in).hasWork);
        in.faunaCount = 1; // a fauna specimen is work in flora mode too
        QVERIFY(workFlagsFor(in).hasWork);
    }

    void categoriesRun()
    {
        WorkflowProvider workflow;
        WorkflowController controller(workflow);
        // Records every step the provider announces, so the sequence can be checked once the run
        // ends.
        QSignalSpy steps(&workflow, &WorkflowProvider::workflowStepChanged);
        WorkflowInputs in = withImage(M::Categories);

        controller.setInputs(in);
        QCOMPARE(workflow.workflowStep(), S::ImageLoaded);
        in.hasSelection = true;
        controller.setInputs(in);
        // A drawn but unlocked selection leaves the step at ImageLoaded; AreaSelected is never the
        // resting step.
        QCOMPARE(workflow.workflowStep(), S::ImageLoaded);
        in.isLocked = true;
        controller.setInputs(in);
        QCOMPARE(workflow.workflowStep(), S::AreaLocked);
        // Grid confirmation goes to the provider directly, not through the controller, and moves
        // AreaLocked to GridConfigured.
        workflow.confirmGridSettings();
        QCOMPARE(workflow.workflowStep(), S::GridConfigured);
        in.categorisedCellCount = 40;
        controller.setInputs(in);
        // Categorised cells do not take GridConfigured on to AnalysisComplete.
        QCOMPARE(workflow.workflowStep(), S::GridConfigured);
        in.isLocked = false;
        controller.setInputs(in);
        // Unlocking falls back to ImageLoaded, and the confirmed grid is not remembered.
        QCOMPARE(workflow.workflowStep(), S::ImageLoaded);
        in.isLocked = true; // locking again with categorised cells
        controller.setInputs(in);
        // Locking again with cells present goes straight to AnalysisComplete without a new grid
        // confirmation.
        QCOMPARE(workflow.workflowStep(), S::AnalysisComplete);
        in.categorisedCellCount = 0; // every categorisation undone
        controller.setInputs(in);
        QCOMPARE(workflow.workflowStep(), S::AreaLocked);
        in.categorisedCellCount = 225; // remaining cells filled from the toolbar
        controller.setInputs(in);
        QCOMPARE(workflow.workflowStep(), S::AnalysisComplete);

        // Settling happens before anyone hears of the step: no intermediate AREA_SELECTED.
        QList<S> heard;
        // The first argument of each recorded emission is the new step. The seven expected entries
        // match the seven step changes asserted above; calls that left the step unchanged emitted
        // nothing.
        for (const QList<QVariant> &args : steps)
            heard << args.at(0).value<S>();
        QCOMPARE(names(heard),
                 names({S::ImageLoaded, S::AreaLocked, S::GridConfigured, S::ImageLoaded,
                        S::AnalysisComplete, S::AreaLocked, S::AnalysisComplete}));
    }

    // Choosing a species reaches SpeciesSelected, and one fauna specimen completes the run.
    // Clearing the species drops back to ImageLoaded even though the specimen is still there.
    void faunaRun()
    {
        WorkflowProvider workflow;
        WorkflowController controller(workflow);
        WorkflowInputs in = withImage(M::Fauna);
        controller.setInputs(in);
        QCOMPARE(workflow.workflowStep(), S::ImageLoaded);
        in.hasSpeciesSelected = true;
        controller.setInputs(in);
        QCOMPARE(workflow.workflowStep(), S::SpeciesSelected);
        in.faunaCount = 1;
        controller.setInputs(in);
        QCOMPARE(workflow.workflowStep(), S::AnalysisComplete);
        in.hasSpeciesSelected = false; // the "custom" entry chosen, or the species cleared
        controller.setInputs(in);
        QCOMPARE(workflow.workflowStep(), S::ImageLoaded);
    }

    // Flora needs the scale before the species: ImageLoaded, then ScaleCalibrated, then
    // FloraSpeciesSelected, then AnalysisComplete. Removing the scale drops back to ImageLoaded
    // even though the species and specimen remain.
    void floraRun()
    {
        WorkflowProvider workflow;
        WorkflowController controller(workflow);
        WorkflowInputs in = withImage(M::Flora);
        controller.setInputs(in);
        QCOMPARE(workflow.workflowStep(), S::ImageLoaded);
        in.hasScale = true;
        controller.setInputs(in);
        QCOMPARE(workflow.workflowStep(), S::ScaleCalibrated);
        in.hasSpeciesSelected = true;
        controller.setInputs(in);
        QCOMPARE(workflow.workflowStep(), S::FloraSpeciesSelected);
        in.floraCount = 1;
        controller.setInputs(in);
        QCOMPARE(workflow.workflowStep(), S::AnalysisComplete);
        in.hasScale = false; // clearing the calibration, specimens still there
        controller.setInputs(in);
        QCOMPARE(workflow.workflowStep(), S::ImageLoaded);
    }

    // Because a fauna specimen counts as flora work, the scale alone gives ScaleCalibrated, and
    // adding the species then goes straight to AnalysisComplete.
    void faunaSpecimenIsFloraWork()
    {
        WorkflowProvider workflow;
        WorkflowController controller(workflow);
        WorkflowInputs in = withImage(M::Flora);
        in.faunaCount = 1;
        in.hasScale = true;
        controller.setInputs(in);
        QCOMPARE(workflow.workflowStep(), S::ScaleCalibrated);
        in.hasSpeciesSelected = true;
        controller.setInputs(in);
        QCOMPARE(workflow.workflowStep(), S::AnalysisComplete);
    }

    // The same inputs are replayed with only the mode changed, so each mode reads the shared
    // fields its own way.
    void modeSwitching()
    {
        WorkflowProvider workflow;
        WorkflowController controller(workflow);
        WorkflowInputs in = withImage(M::Categories);
        in.hasSelection = in.isLocked = true;
        controller.setInputs(in);
        workflow.confirmGridSettings();
        in.categorisedCellCount = 8;
        controller.setInputs(in);
        QCOMPARE(workflow.workflowStep(), S::GridConfigured);

        // Fauna without a species rests at ImageLoaded.
        in.mode = M::Fauna; // switching clears the species choice
        controller.setInputs(in);
        QCOMPARE(workflow.workflowStep(), S::ImageLoaded);
        in.mode = M::Categories;
        controller.setInputs(in);
        // Returning to Categories with a locked selection and 8 cells rests at AnalysisComplete,
        // not at the earlier GridConfigured, because that step was lost on leaving.
        QCOMPARE(workflow.workflowStep(), S::AnalysisComplete);

        in.mode = M::Flora;
        controller.setInputs(in);
        QCOMPARE(workflow.workflowStep(), S::ImageLoaded);
        in.mode = M::Categories;
        in.categorisedCellCount = 0;
        controller.setInputs(in);
        // With no cells, the locked selection rests at AreaLocked, so the grid has to be confirmed
        // again.
        QCOMPARE(workflow.workflowStep(), S::AreaLocked); // the grid must be confirmed again
    }

    // A step set from outside (analysis loading) is settled at once, and a reader connected
    // after the controller still hears the standing step last.
    void stepSetFromOutside()
    {
        WorkflowProvider workflow;
        WorkflowController controller(workflow);
        WorkflowInputs in = withImage(M::Categories);
        in.hasSelection = in.isLocked = true;
        in.categorisedCellCount = 3;
        controller.setInputs(in);
        QCOMPARE(workflow.workflowStep(), S::AnalysisComplete);

        QList<S> heard;
        connect(&workflow, &WorkflowProvider::workflowStepChanged, this,
                [&heard](S step) { heard << step; });
        // GridConfigured is itself a resting place for a locked selection, so it stays.
        workflow.setWorkflowStep(S::GridConfigured);
        QCOMPARE(workflow.workflowStep(), S::GridConfigured);
        // SpeciesSelected is not a resting place here, so it is settled immediately to
        // AnalysisComplete because 3 cells are categorised.
        workflow.setWorkflowStep(S::SpeciesSelected);
        QCOMPARE(workflow.workflowStep(), S::AnalysisComplete);
        QVERIFY(!heard.isEmpty());
        // This listener was connected after the controller, yet the last step it hears is the
        // standing one.
        QCOMPARE(heard.last(), workflow.workflowStep());
    }

    void inputsChangedOnlyOnChange()
    {
        WorkflowProvider workflow;
        WorkflowController controller(workflow);
        QSignalSpy spy(&controller, &WorkflowController::inputsChanged);
        // Default inputs equal the controller's starting inputs, so no signal follows.
        controller.setInputs(WorkflowInputs{});
        QCOMPARE(spy.count(), 0);
        WorkflowInputs in = withImage(M::Fauna);
        controller.setInputs(in);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(controller.inputs(), in);
        controller.setInputs(in);
        // Setting equal inputs again emits nothing; equality is decided by WorkflowInputs'
        // comparison.
        QCOMPARE(spy.count(), 1);
    }
};

DUVUVED_TEST(WorkflowControllerTest)
#include "tst_WorkflowController.moc"
