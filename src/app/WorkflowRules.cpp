/*
 * Gives each analysis mode its ordered list of workflow steps, and from that list derives step
 * order, the label and message of each step, tips, what the user may do at a step, and the step
 * the current work flags imply. All texts come from Messages keys, with an unknown-step text for
 * any step outside a mode's list. Step order is judged only by position in getStepsForMode, never
 * by the enum's own values.
 */
#include "WorkflowRules.h"

#include "Messages.h"

namespace duvuved {

QList<WorkflowStep> getStepsForMode(AnalysisMode mode)
{
    using S = WorkflowStep;
    // Each list runs from Initial to AnalysisComplete. Fauna has no area or grid steps, and Flora
    // puts ScaleCalibrated before its own species step.
    switch (mode) {
    case AnalysisMode::Categories:
        return {S::Initial,    S::ImageLoaded,    S::AreaSelected,
                S::AreaLocked, S::GridConfigured, S::AnalysisComplete};
    case AnalysisMode::Fauna:
        return {S::Initial, S::ImageLoaded, S::SpeciesSelected, S::AnalysisComplete};
    case AnalysisMode::Flora:
        return {S::Initial, S::ImageLoaded, S::ScaleCalibrated, S::FloraSpeciesSelected,
                S::AnalysisComplete};
    }
    // Reached only for a mode outside the enum's named values; the empty list then makes every
    // index -1.
    return {};
}

int getStepIndex(WorkflowStep step, AnalysisMode mode)
{
    // Gives -1 when the step is not in the mode's list, for example ScaleCalibrated in Categories
    // mode.
    return static_cast<int>(getStepsForMode(mode).indexOf(step));
}

bool isStepAtOrAfter(WorkflowStep step, WorkflowStep target, AnalysisMode mode)
{
    const int stepIndex = getStepIndex(step, mode);
    const int targetIndex = getStepIndex(target, mode);
    // A step missing from either list is neither at nor after anything, so the answer is false
    // instead of a comparison with -1. For example, in Fauna, AnalysisComplete (3) is at or after
    // SpeciesSelected (2).
    return stepIndex >= 0 && targetIndex >= 0 && stepIndex >= targetIndex;
}

namespace {

StepInfo unknownStep(const Messages &m)
{
    return {m.text(QStringLiteral("workflow.unknown.label")),
            m.text(QStringLiteral("workflow.unknown.message"))};
}

StepInfo categoriesStep(WorkflowStep step, const Messages &m)
{
    switch (step) {
    case WorkflowStep::Initial:
        // Initial uses a label key shared by all modes with a mode-specific message, and
        // AnalysisComplete does the same.
        return {m.text(QStringLiteral("workflow.initial.label")),
                m.text(QStringLiteral("workflow.categories.initial.message"))};
    case WorkflowStep::ImageLoaded:
        return {m.text(QStringLiteral("workflow.categories.imageLoaded.label")),
                m.text(QStringLiteral("workflow.categories.imageLoaded.message"))};
    case WorkflowStep::AreaSelected:
        return {m.text(QStringLiteral("workflow.categories.areaSelected.label")),
                m.text(QStringLiteral("workflow.categories.areaSelected.message"))};
    case WorkflowStep::AreaLocked:
        return {m.text(QStringLiteral("workflow.categories.areaLocked.label")),
                m.text(QStringLiteral("workflow.categories.areaLocked.message"))};
    case WorkflowStep::GridConfigured:
        return {m.text(QStringLiteral("workflow.categories.gridConfigured.label")),
                m.text(QStringLiteral("workflow.categories.gridConfigured.message"))};
    case WorkflowStep::AnalysisComplete:
        return {m.text(QStringLiteral("workflow.analysisComplete.label")),
                m.text(QStringLiteral("workflow.categories.analysisComplete.message"))};
    default:
        return unknownStep(m);
    }
}

StepInfo faunaStep(WorkflowStep step, const Messages &m)
{
    switch (step) {
    case WorkflowStep::Initial:
        return {m.text(QStringLiteral("workflow.initial.label")),
                m.text(QStringLiteral("workflow.fauna.initial.message"))};
    case WorkflowStep::ImageLoaded:
        return {m.text(QStringLiteral("workflow.fauna.imageLoaded.label")),
                m.text(QStringLiteral("workflow.fauna.imageLoaded.message"))};
    case WorkflowStep::SpeciesSelected:
        return {m.text(QStringLiteral("workflow.fauna.speciesSelected.label")),
                m.text(QStringLiteral("workflow.fauna.speciesSelected.message"))};
    case WorkflowStep::AnalysisComplete:
        return {m.text(QStringLiteral("workflow.analysisComplete.label")),
                m.text(QStringLiteral("workflow.fauna.analysisComplete.message"))};
    default:
        return unknownStep(m);
    }
}

StepInfo floraStep(WorkflowStep step, const Messages &m)
{
    switch (step) {
    case WorkflowStep::Initial:
        return {m.text(QStringLiteral("workflow.initial.label")),
                m.text(QStringLiteral("workflow.flora.initial.message"))};
    case WorkflowStep::ImageLoaded:
        return {m.text(QStringLiteral("workflow.flora.imageLoaded.label")),
                m.text(QStringLiteral("workflow.flora.imageLoaded.message"))};
    case WorkflowStep::ScaleCalibrated:
        return {m.text(QStringLiteral("workflow.flora.scaleCalibrated.label")),
                m.text(QStringLiteral("workflow.flora.scaleCalibrated.message"))};
    case WorkflowStep::FloraSpeciesSelected:
        return {m.text(QStringLiteral("workflow.flora.floraSpeciesSelected.label")),
                m.text(QStringLiteral("workflow.flora.floraSpeciesSelected.message"))};
    case WorkflowStep::AnalysisComplete:
        return {m.text(QStringLiteral("workflow.analysisComplete.label")),
                m.text(QStringLiteral("workflow.flora.analysisComplete.message"))};
    default:
        return unknownStep(m);
    }
}

} // namespace

// Picks the table of the mode. A step valid only in another mode, such as AreaLocked asked for in
// Flora, gets the unknown-step text.
StepInfo getStepInfo(WorkflowStep step, AnalysisMode mode, const Messages &messages)
{
    switch (mode) {
    case AnalysisMode::Categories:
        return categoriesStep(step, messages);
    case AnalysisMode::Fauna:
        return faunaStep(step, messages);
    case AnalysisMode::Flora:
        return floraStep(step, messages);
    }
    return unknownStep(messages);
}

QString getStepMessage(WorkflowStep step, AnalysisMode mode, const Messages &messages)
{
    return getStepInfo(step, mode, messages).message;
}

// Labels follow the mode's step order with one entry per step, so the list is empty only for a
// mode outside the enum.
QList<StepLabel> getStepsWithLabels(AnalysisMode mode, const Messages &messages)
{
    QList<StepLabel> out;
    const QList<WorkflowStep> steps = getStepsForMode(mode);
    for (WorkflowStep step : steps)
        out.append({step, getStepInfo(step, mode, messages).label});
    return out;
}

QString getStepTip(WorkflowStep step, AnalysisMode mode, const Messages &messages)
{
    // Only ImageLoaded in every mode and AreaLocked in Categories have tips; every other pair
    // gives an empty string.
    if (step == WorkflowStep::ImageLoaded) {
        switch (mode) {
        case AnalysisMode::Categories:
            return messages.text(QStringLiteral("workflow.tip.categories.imageLoaded"));
        case AnalysisMode::Fauna:
            return messages.text(QStringLiteral("workflow.tip.fauna.imageLoaded"));
        case AnalysisMode::Flora:
            return messages.text(QStringLiteral("workflow.tip.flora.imageLoaded"));
        }
    }
    if (step == WorkflowStep::AreaLocked && mode == AnalysisMode::Categories)
        return messages.text(QStringLiteral("workflow.tip.categories.areaLocked"));
    return {};
}

// In Categories mode this holds for GridConfigured and AnalysisComplete, the steps at or after the
// grid step.
bool canCategorizeCells(WorkflowStep step, AnalysisMode mode)
{
    return mode == AnalysisMode::Categories &&
           isStepAtOrAfter(step, WorkflowStep::GridConfigured, mode);
}

// Fauna allows marking from SpeciesSelected and Flora from FloraSpeciesSelected, so a flora user
// at ScaleCalibrated cannot mark yet.
bool canMarkSpecimens(WorkflowStep step, AnalysisMode mode)
{
    switch (mode) {
    case AnalysisMode::Fauna:
        return isStepAtOrAfter(step, WorkflowStep::SpeciesSelected, mode);
    case AnalysisMode::Flora:
        return isStepAtOrAfter(step, WorkflowStep::FloraSpeciesSelected, mode);
    case AnalysisMode::Categories:
        return false;
    }
    return false;
}

// The previous step is ignored, so the result depends only on the mode and the flags. In
// Categories mode the result is Initial, ImageLoaded, AreaLocked or AnalysisComplete.
WorkflowStep deriveWorkflowStep(WorkflowStep /*step*/, AnalysisMode mode, const WorkFlags &flags)
{
    using S = WorkflowStep;
    if (!flags.hasImage)
        return S::Initial;
    switch (mode) {
    case AnalysisMode::Categories:
        // A selection that exists but is not locked still gives ImageLoaded.
        if (!flags.hasSelection || !flags.isLocked)
            return S::ImageLoaded;
        return flags.hasWork ? S::AnalysisComplete : S::AreaLocked;
    case AnalysisMode::Fauna:
        if (!flags.hasSpeciesSelected)
            return S::ImageLoaded;
        return flags.hasWork ? S::AnalysisComplete : S::SpeciesSelected;
    case AnalysisMode::Flora:
        // Flora needs the scale before the species: with a species chosen but no scale, the step
        // stays ImageLoaded.
        if (!flags.hasScale)
            return S::ImageLoaded;
        if (!flags.hasSpeciesSelected)
            return S::ScaleCalibrated;
        return flags.hasWork ? S::AnalysisComplete : S::FloraSpeciesSelected;
    }
    return S::ImageLoaded;
}

StepValidation validateStepForMode(WorkflowStep step, AnalysisMode mode)
{
    // A step in the mode's list gives a default StepValidation. Any other step gives false with
    // ImageLoaded and an English message naming the step and the mode.
    if (getStepIndex(step, mode) >= 0)
        return {};
    return {false, WorkflowStep::ImageLoaded,
            QStringLiteral("Step %1 is not valid for %2 mode").arg(toString(step), toString(mode))};
}

} // namespace duvuved
