/*
 * Describes each analysis mode's stepper as an ordered list of steps, and derives from that list
 * the indexes, ordering checks, permissions and validation. Per-mode switches map steps to
 * translated labels, instructions and tips through the message catalog. deriveWorkflowStep maps
 * the work flags to the step the analysis has reached.
 */
#include "WorkflowRules.h"

#include "Messages.h"

namespace duvuved {

// The order matters, because getStepIndex and isStepAtOrAfter read progress from positions in
// these lists. Initial, ImageLoaded and AnalysisComplete appear in every mode, and each other step
// belongs to exactly one mode.
QList<WorkflowStep> getStepsForMode(AnalysisMode mode)
{
    using S = WorkflowStep;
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
    // Reached only for a mode value outside the three enumerators. The empty list makes every step
    // foreign to that mode.
    return {};
}

int getStepIndex(WorkflowStep step, AnalysisMode mode)
{
    // indexOf gives -1 for a step missing from the list. For example, AreaLocked in fauna mode
    // gives -1, and GridConfigured in categories mode gives 4.
    return static_cast<int>(getStepsForMode(mode).indexOf(step));
}

bool isStepAtOrAfter(WorkflowStep step, WorkflowStep target, AnalysisMode mode)
{
    const int stepIndex = getStepIndex(step, mode);
    const int targetIndex = getStepIndex(target, mode);
    // Both indexes must be found. In flora mode, FloraSpeciesSelected (3) checked against
    // ScaleCalibrated (2) gives true, while AreaLocked (-1) gives false against any target.
    return stepIndex >= 0 && targetIndex >= 0 && stepIndex >= targetIndex;
}

namespace {

StepInfo unknownStep(const Messages &messages)
{
    return {messages.text(QStringLiteral("workflow.unknown.label")),
            messages.text(QStringLiteral("workflow.unknown.message"))};
}

// Most steps use message keys of their own mode. The Initial and AnalysisComplete labels are
// shared by all modes, but their instructions stay per mode.
StepInfo categoriesStep(WorkflowStep step, const Messages &messages)
{
    switch (step) {
    case WorkflowStep::Initial:
        return {messages.text(QStringLiteral("workflow.initial.label")),
                messages.text(QStringLiteral("workflow.categories.initial.message"))};
    case WorkflowStep::ImageLoaded:
        return {messages.text(QStringLiteral("workflow.categories.imageLoaded.label")),
                messages.text(QStringLiteral("workflow.categories.imageLoaded.message"))};
    case WorkflowStep::AreaSelected:
        return {messages.text(QStringLiteral("workflow.categories.areaSelected.label")),
                messages.text(QStringLiteral("workflow.categories.areaSelected.message"))};
    case WorkflowStep::AreaLocked:
        return {messages.text(QStringLiteral("workflow.categories.areaLocked.label")),
                messages.text(QStringLiteral("workflow.categories.areaLocked.message"))};
    case WorkflowStep::GridConfigured:
        return {messages.text(QStringLiteral("workflow.categories.gridConfigured.label")),
                messages.text(QStringLiteral("workflow.categories.gridConfigured.message"))};
    case WorkflowStep::AnalysisComplete:
        return {messages.text(QStringLiteral("workflow.analysisComplete.label")),
                messages.text(QStringLiteral("workflow.categories.analysisComplete.message"))};
    // Steps belonging to the other modes fall through to the generic texts.
    default:
        return unknownStep(messages);
    }
}

StepInfo faunaStep(WorkflowStep step, const Messages &messages)
{
    switch (step) {
    case WorkflowStep::Initial:
        return {messages.text(QStringLiteral("workflow.initial.label")),
                messages.text(QStringLiteral("workflow.fauna.initial.message"))};
    case WorkflowStep::ImageLoaded:
        return {messages.text(QStringLiteral("workflow.fauna.imageLoaded.label")),
                messages.text(QStringLiteral("workflow.fauna.imageLoaded.message"))};
    case WorkflowStep::SpeciesSelected:
        return {messages.text(QStringLiteral("workflow.fauna.speciesSelected.label")),
                messages.text(QStringLiteral("workflow.fauna.speciesSelected.message"))};
    case WorkflowStep::AnalysisComplete:
        return {messages.text(QStringLiteral("workflow.analysisComplete.label")),
                messages.text(QStringLiteral("workflow.fauna.analysisComplete.message"))};
    default:
        return unknownStep(messages);
    }
}

StepInfo floraStep(WorkflowStep step, const Messages &messages)
{
    switch (step) {
    case WorkflowStep::Initial:
        return {messages.text(QStringLiteral("workflow.initial.label")),
                messages.text(QStringLiteral("workflow.flora.initial.message"))};
    case WorkflowStep::ImageLoaded:
        return {messages.text(QStringLiteral("workflow.flora.imageLoaded.label")),
                messages.text(QStringLiteral("workflow.flora.imageLoaded.message"))};
    case WorkflowStep::ScaleCalibrated:
        return {messages.text(QStringLiteral("workflow.flora.scaleCalibrated.label")),
                messages.text(QStringLiteral("workflow.flora.scaleCalibrated.message"))};
    case WorkflowStep::FloraSpeciesSelected:
        return {messages.text(QStringLiteral("workflow.flora.floraSpeciesSelected.label")),
                messages.text(QStringLiteral("workflow.flora.floraSpeciesSelected.message"))};
    case WorkflowStep::AnalysisComplete:
        return {messages.text(QStringLiteral("workflow.analysisComplete.label")),
                messages.text(QStringLiteral("workflow.flora.analysisComplete.message"))};
    default:
        return unknownStep(messages);
    }
}

} // namespace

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
    // Reached only for a mode value outside the enumerators.
    return unknownStep(messages);
}

QString getStepMessage(WorkflowStep step, AnalysisMode mode, const Messages &messages)
{
    return getStepInfo(step, mode, messages).message;
}

// One entry per step, in the same order getStepIndex counts, with each label in the active
// language.
QList<StepLabel> getStepsWithLabels(AnalysisMode mode, const Messages &messages)
{
    QList<StepLabel> out;
    const QList<WorkflowStep> steps = getStepsForMode(mode);
    for (WorkflowStep step : steps)
        out.append({step, getStepInfo(step, mode, messages).label});
    return out;
}

// Only two cases have a tip: ImageLoaded in every mode, and AreaLocked in categories mode.
QString getStepTip(WorkflowStep step, AnalysisMode mode, const Messages &messages)
{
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
    // Every other combination falls through to an empty string, including ImageLoaded with a mode
    // outside the enumerators.
    return {};
}

bool canCategorizeCells(WorkflowStep step, AnalysisMode mode)
{
    // Allowed only in categories mode, from GridConfigured onward. AnalysisComplete therefore
    // qualifies, but AreaLocked does not.
    return mode == AnalysisMode::Categories &&
           isStepAtOrAfter(step, WorkflowStep::GridConfigured, mode);
}

// Fauna can mark from SpeciesSelected onward and flora from FloraSpeciesSelected onward, both
// including AnalysisComplete.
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

WorkflowStep deriveWorkflowStep(WorkflowStep /*step*/, AnalysisMode mode, const WorkFlags &flags)
{
    using S = WorkflowStep;
    // Without an image every mode is at Initial, whatever the other flags say.
    if (!flags.hasImage)
        return S::Initial;
    switch (mode) {
    case AnalysisMode::Categories:
        // Categories mode needs a selection that is locked. Derivation never yields AreaSelected
        // or GridConfigured; those are reached through the settling rules and confirmGridSettings.
        if (!flags.hasSelection || !flags.isLocked)
            return S::ImageLoaded;
        // For example, an image and a locked selection with no categorised cells give AreaLocked,
        // and one categorised cell gives AnalysisComplete.
        return flags.hasWork ? S::AnalysisComplete : S::AreaLocked;
    case AnalysisMode::Fauna:
        if (!flags.hasSpeciesSelected)
            return S::ImageLoaded;
        return flags.hasWork ? S::AnalysisComplete : S::SpeciesSelected;
    case AnalysisMode::Flora:
        // Flora needs the scale before the species: an image and a chosen species without a scale
        // still give ImageLoaded.
        if (!flags.hasScale)
            return S::ImageLoaded;
        if (!flags.hasSpeciesSelected)
            return S::ScaleCalibrated;
        return flags.hasWork ? S::AnalysisComplete : S::FloraSpeciesSelected;
    }
    // Reached only for a mode value outside the enumerators.
    return S::ImageLoaded;
}

StepValidation validateStepForMode(WorkflowStep step, AnalysisMode mode)
{
    // A step found in the mode's list gets the default StepValidation.
    if (getStepIndex(step, mode) >= 0)
        return {};
    // A foreign step is marked invalid and ImageLoaded is suggested, with an untranslated
    // diagnostic such as "Step AREA_LOCKED is not valid for FAUNA mode".
    return {false, WorkflowStep::ImageLoaded,
            QStringLiteral("Step %1 is not valid for %2 mode").arg(toString(step), toString(mode))};
}

} // namespace duvuved
