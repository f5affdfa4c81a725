#pragma once

#include "WorkflowInputs.h"
#include "WorkflowTypes.h"

#include <optional>

namespace duvuved {

// The work flags of the inputs: in categories mode work means categorised cells, in fauna and
// flora mode any specimen of either kind.
WorkFlags workFlagsFor(const WorkflowInputs &inputs);

// One evaluation of the step rules over the current step: every rule whose condition holds
// proposes a step and the last proposal wins; nullopt when no rule proposes anything.
std::optional<WorkflowStep> proposeWorkflowStep(WorkflowStep step, const WorkflowInputs &inputs);

struct WorkflowSettlement
{
    WorkflowStep step = WorkflowStep::Initial;
    // False when the evaluations were cut off before the rules came to rest.
    bool settled = true;
    bool operator==(const WorkflowSettlement &) const = default;
};

// The rules always come to rest within a few evaluations; the bound only keeps a faulty rule
// from hanging the program.
constexpr int kMaxWorkflowEvaluations = 16;

// Evaluates repeatedly from `step` until no rule changes it, or the bound is reached.
WorkflowSettlement settleWorkflowStep(WorkflowStep step, const WorkflowInputs &inputs,
                                      int maxEvaluations = kMaxWorkflowEvaluations);

} // namespace duvuved
