#include "WorkflowProvider.h"

namespace duvuved {

WorkflowProvider::WorkflowProvider(QObject *parent) : QObject(parent) {}

void WorkflowProvider::setWorkflowStep(WorkflowStep step)
{
    if (step == m_step)
        return;
    m_step = step;
    // A reader that changes the step while being notified (the workflow controller settling
    // it) must not have its change delivered before the older one to the readers after it:
    // the newer value is sent once the current round is over, so every reader's last
    // notification is the step that stands.
    if (m_notifying) {
        m_changedWhileNotifying = true;
        return;
    }
    m_notifying = true;
    WorkflowStep notified;
    do {
        m_changedWhileNotifying = false;
        notified = m_step;
        Q_EMIT workflowStepChanged(notified);
    } while (m_changedWhileNotifying && m_step != notified);
    m_notifying = false;
}

void WorkflowProvider::handleImageLoaded()
{
    setWorkflowStep(WorkflowStep::ImageLoaded);
}

void WorkflowProvider::confirmGridSettings()
{
    if (m_step == WorkflowStep::AreaLocked)
        setWorkflowStep(WorkflowStep::GridConfigured);
}

} // namespace duvuved
