/*
 * Settles the provider's step whenever the inputs record or the step changes. settle runs the
 * settling rules from the current step and writes the result back to the provider.
 */
#include "WorkflowController.h"

#include "WorkflowProvider.h"
#include "WorkflowSettling.h"

#include <QLoggingCategory>

namespace duvuved {

namespace {
Q_LOGGING_CATEGORY(lcWorkflow, "duvuved.workflow")
}

WorkflowController::WorkflowController(WorkflowProvider &workflow, QObject *parent)
    : QObject(parent), m_workflow(workflow)
{
    connect(&m_workflow, &WorkflowProvider::workflowStepChanged, this, &WorkflowController::settle);
    // Settling once at construction makes the step agree with the default inputs from the start.
    settle();
}

void WorkflowController::setInputs(const WorkflowInputs &inputs)
{
    if (inputs == m_inputs)
        return;
    m_inputs = inputs;
    // The step is settled before inputsChanged is emitted, so listeners already find the new step
    // stored.
    settle();
    Q_EMIT inputsChanged();
}

void WorkflowController::settle()
{
    const WorkflowStep current = m_workflow.workflowStep();
    const WorkflowSettlement result = settleWorkflowStep(current, m_inputs);
    if (!result.settled) {
        // Leave the step alone rather than chase rules that keep moving it.
        qCWarning(lcWorkflow).noquote()
            << QStringLiteral(
                   "Workflow rules did not come to rest: step %1 in %2 mode kept changing")
                   .arg(toString(current), toString(m_inputs.mode));
        return;
    }
    // A changed step emits workflowStepChanged, which calls settle again. That second run reaches
    // the same step, so setWorkflowStep returns at once and the chain stops.
    m_workflow.setWorkflowStep(result.step);
}

} // namespace duvuved
