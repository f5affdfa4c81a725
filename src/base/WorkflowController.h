#pragma once

#include "WorkflowInputs.h"

#include <QObject>

namespace duvuved {

class WorkflowProvider;

// Keeps the workflow step in line with the analysis state: after every change of its inputs
// or of the step itself it applies the step rules until they come to rest and stores the
// result in the provider. Whoever owns the other holders fills the inputs record.
class WorkflowController : public QObject
{
    Q_OBJECT
public:
    explicit WorkflowController(WorkflowProvider &workflow, QObject *parent = nullptr);

    const WorkflowInputs &inputs() const { return m_inputs; }
    void setInputs(const WorkflowInputs &inputs);

Q_SIGNALS:
    void inputsChanged();

private:
    void settle();

    WorkflowProvider &m_workflow;
    WorkflowInputs m_inputs;
};

} // namespace duvuved
