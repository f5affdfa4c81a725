#pragma once

#include "WorkflowTypes.h"

#include <QObject>

namespace duvuved {

// Holds the workflow step shared by all modes; INITIAL at start.
class WorkflowProvider : public QObject
{
    Q_OBJECT
public:
    explicit WorkflowProvider(QObject *parent = nullptr);

    WorkflowStep workflowStep() const { return m_step; }

    // Sets the step as given; the workflow controller then settles it for the current state.
    void setWorkflowStep(WorkflowStep step);
    void handleImageLoaded();
    // Confirms the grid: only moves AREA_LOCKED on to GRID_CONFIGURED.
    void confirmGridSettings();

Q_SIGNALS:
    void workflowStepChanged(WorkflowStep step);

private:
    WorkflowStep m_step = WorkflowStep::Initial;
    bool m_notifying = false;
    bool m_changedWhileNotifying = false;
};

} // namespace duvuved
