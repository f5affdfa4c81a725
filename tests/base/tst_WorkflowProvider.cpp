/*
 * Checks the WorkflowProvider on its own, without a controller. It must emit workflowStepChanged
 * only when the step really changes, and confirmGridSettings must act only from AreaLocked. When a
 * listener changes the step during a notification, later listeners must hear the steps in order
 * and end on the current one, and a change that is undone within one round must not be announced
 * again.
 */
#include "TestRegistry.h"

#include "base/WorkflowProvider.h"

#include <QSignalSpy>
#include <QTest>

#include "CompareByText.h"
#include "WorkflowStepNames.h"

using namespace duvuved;
using namespace duvuved::test;

namespace {
using S = WorkflowStep;

} // namespace

class WorkflowProviderTest : public QObject
{
    Q_OBJECT
private slots:
    // Setting the current step again emits nothing. handleImageLoaded moves Initial to ImageLoaded
    // once, and a second call leaves both the step and the signal count alone.
    void notifiesOnlyRealChanges()
    {
        WorkflowProvider workflow;
        QCOMPARE(workflow.workflowStep(), S::Initial);
        QSignalSpy spy(&workflow, &WorkflowProvider::workflowStepChanged);
        workflow.setWorkflowStep(S::Initial);
        QCOMPARE(spy.count(), 0);
        workflow.handleImageLoaded();
        QCOMPARE(workflow.workflowStep(), S::ImageLoaded);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<S>(), S::ImageLoaded);
        workflow.handleImageLoaded();
        QCOMPARE(spy.count(), 1);
    }

    void confirmGrid_data()
    {
        QTest::addColumn<S>("from");
        for (S step : allWorkflowSteps())
            QTest::addRow("%s", qPrintable(toString(step))) << step;
    }
    // Every step is tried as the start. Only AreaLocked moves to GridConfigured, and every other
    // step stays as it was.
    void confirmGrid()
    {
        QFETCH(S, from);
        WorkflowProvider workflow;
        workflow.setWorkflowStep(from);
        workflow.confirmGridSettings();
        QCOMPARE(workflow.workflowStep(), from == S::AreaLocked ? S::GridConfigured : from);
    }

    // A reader that moves the step while being told of a change must not leave the readers
    // after it believing the older step.
    void changeDuringNotification()
    {
        WorkflowProvider workflow;
        // This listener reacts to AreaSelected by locking the area while the notification is still
        // running. The listener connected after it must hear AreaSelected and then AreaLocked, in
        // that order.
        connect(&workflow, &WorkflowProvider::workflowStepChanged, this, [&workflow](S step) {
            if (step == S::AreaSelected)
                workflow.setWorkflowStep(S::AreaLocked);
        });
        QList<S> heard;
        connect(&workflow, &WorkflowProvider::workflowStepChanged, this,
                [&heard](S step) { heard << step; });
        workflow.setWorkflowStep(S::AreaSelected);
        QCOMPARE(workflow.workflowStep(), S::AreaLocked);
        QCOMPARE(stepNames(heard), stepNames({S::AreaSelected, S::AreaLocked}));

        // Moved and moved back within one round: nothing more to tell.
        heard.clear();
        QObject guard;
        // The guard object is the connection's context, so this listener is disconnected when the
        // guard is destroyed at the end of the function. It moves the step away and back while
        // Initial is being announced, and the second listener hears Initial only once.
        connect(&workflow, &WorkflowProvider::workflowStepChanged, &guard, [&workflow](S step) {
            if (step == S::Initial) {
                workflow.setWorkflowStep(S::ImageLoaded);
                workflow.setWorkflowStep(S::Initial);
            }
        });
        workflow.setWorkflowStep(S::Initial);
        QCOMPARE(stepNames(heard), stepNames({S::Initial}));
    }
};

DUVUVED_TEST(WorkflowProviderTest)
#include "tst_WorkflowProvider.moc"
