#pragma once

#include "WorkflowTypes.h"

#include <QList>
#include <QString>

namespace duvuved {

class Messages;

// The steps of a mode in stepper order.
QList<WorkflowStep> getStepsForMode(AnalysisMode mode);

// Position of the step in the mode's list, -1 when the step does not belong to the mode.
int getStepIndex(WorkflowStep step, AnalysisMode mode);

// True when both steps belong to the mode and `step` does not come before `target`.
bool isStepAtOrAfter(WorkflowStep step, WorkflowStep target, AnalysisMode mode);

// Label and instruction of a step in a mode, in the active language; a step foreign to the
// mode gets the generic "unknown step" texts.
StepInfo getStepInfo(WorkflowStep step, AnalysisMode mode, const Messages &messages);
QString getStepMessage(WorkflowStep step, AnalysisMode mode, const Messages &messages);
QList<StepLabel> getStepsWithLabels(AnalysisMode mode, const Messages &messages);

// The hint shown under the step's instruction; empty when the step has none in the mode.
QString getStepTip(WorkflowStep step, AnalysisMode mode, const Messages &messages);

bool canCategorizeCells(WorkflowStep step, AnalysisMode mode);
bool canMarkSpecimens(WorkflowStep step, AnalysisMode mode);

// The step the analysis has reached according to the work flags alone; `step` is accepted
// for symmetry with the other rules but does not influence the result.
WorkflowStep deriveWorkflowStep(WorkflowStep step, AnalysisMode mode, const WorkFlags &flags);

StepValidation validateStepForMode(WorkflowStep step, AnalysisMode mode);

} // namespace duvuved
