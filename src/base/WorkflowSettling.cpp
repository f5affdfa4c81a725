/*
 * Settles the workflow step against the inputs. workFlagsFor condenses the inputs into work flags,
 * and proposeWorkflowStep applies the numbered rules once to a step. settleWorkflowStep feeds each
 * proposal back in until a step proposes itself or nothing, or until the evaluation budget runs
 * out.
 */
#include "WorkflowSettling.h"

#include "WorkflowRules.h"

namespace duvuved {

WorkFlags workFlagsFor(const WorkflowInputs &in)
{
    // In categories mode only categorised cells count as work. In fauna or flora mode a specimen
    // of either kind counts, so a fauna analysis holding only flora specimens still has work.
    const bool hasWork = in.mode == AnalysisMode::Categories
                             ? in.categorisedCellCount > 0
                             : in.faunaCount > 0 || in.floraCount > 0;
    return {in.hasImage, in.hasSelection, in.isLocked, in.hasSpeciesSelected, in.hasScale, hasWork};
}

std::optional<WorkflowStep> proposeWorkflowStep(WorkflowStep step, const WorkflowInputs &in)
{
    using S = WorkflowStep;
    const bool categories = in.mode == AnalysisMode::Categories;
    const bool fauna = in.mode == AnalysisMode::Fauna;
    const bool flora = in.mode == AnalysisMode::Flora;
    const bool unlockedSelection = in.hasSelection && !in.isLocked;
    const bool lockedSelection = in.hasSelection && in.isLocked;
    // Rules 9 and 11 move flora back only when there are no specimens of either kind, so marked
    // work keeps the later step.
    const bool noSpecimens = in.faunaCount <= 0 && in.floraCount <= 0;

    // The rules run in order and each assignment overwrites the one before, so the last rule that
    // holds wins. For example, in categories mode at ImageLoaded with a locked selection, rule 2
    // is skipped and rule 3 proposes AreaSelected. The next evaluation, from AreaSelected, derives
    // AreaLocked.
    std::optional<S> proposal;
    // 1. The first image moves the analysis off the start.
    if (in.hasImage && step == S::Initial)
        proposal = S::ImageLoaded;
    // 2. A step foreign to the mode falls back; otherwise the flags decide, except where
    //    categories mode waits for the user (drawing a selection, categorising on a grid).
    if (in.hasImage) {
        const StepValidation validation = validateStepForMode(step, in.mode);
        if (!validation.isValid) {
            // A foreign step takes validateStepForMode's suggestion, which is ImageLoaded.
            proposal = validation.suggestedStep;
        } else if (!(categories && (step == S::ImageLoaded || step == S::GridConfigured))) {
            const S derived = deriveWorkflowStep(step, in.mode, workFlagsFor(in));
            // Only a different step is proposed, so a step the flags agree with leaves the
            // proposal empty.
            if (derived != step)
                proposal = derived;
        }
    }
    // 3.
    if (categories && step == S::ImageLoaded && lockedSelection)
        proposal = S::AreaSelected;
    // 4.
    if (categories && step == S::AreaLocked && in.categorisedCellCount > 0)
        proposal = S::AnalysisComplete;
    // 5.
    if (categories && unlockedSelection &&
        (step == S::AreaSelected || step == S::AreaLocked || step == S::GridConfigured))
        proposal = S::ImageLoaded;
    // 6.
    if (fauna && step == S::ImageLoaded && in.hasSpeciesSelected)
        proposal = S::SpeciesSelected;
    // 7.
    if (fauna && step == S::SpeciesSelected && !in.hasSpeciesSelected)
        proposal = S::ImageLoaded;
    // 8.
    if (flora && step == S::ImageLoaded && in.hasScale)
        proposal = S::ScaleCalibrated;
    // 9.
    if (flora && !in.hasScale && (step == S::ScaleCalibrated || step == S::FloraSpeciesSelected) &&
        noSpecimens)
        proposal = S::ImageLoaded;
    // 10.
    if (flora && step == S::ScaleCalibrated && in.hasSpeciesSelected)
        proposal = S::FloraSpeciesSelected;
    // 11.
    if (flora && step == S::FloraSpeciesSelected && !in.hasSpeciesSelected && noSpecimens)
        proposal = S::ScaleCalibrated;
    // nullopt means no rule held. A rule may also propose the current step, and settleWorkflowStep
    // treats that as rest too.
    return proposal;
}

WorkflowSettlement settleWorkflowStep(WorkflowStep step, const WorkflowInputs &inputs,
                                      int maxEvaluations)
{
    // Example in categories mode, with an image, a locked selection and no cells: from Initial,
    // rule 1 proposes ImageLoaded, but rule 2 overwrites it with the derived AreaLocked. The next
    // evaluation, from AreaLocked, proposes nothing, so the result is AreaLocked.
    for (int i = 0; i < maxEvaluations; ++i) {
        const std::optional<WorkflowStep> next = proposeWorkflowStep(step, inputs);
        if (!next || *next == step)
            return {step, true};
        step = *next;
    }
    // Out of evaluations: settled only if one more evaluation would leave the step alone.
    const std::optional<WorkflowStep> next = proposeWorkflowStep(step, inputs);
    // After the budget, the step reached is returned together with whether it is already at rest.
    // When it is not, the controller keeps its old step.
    return {step, !next || *next == step};
}

} // namespace duvuved
