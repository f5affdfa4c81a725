#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace duvuved {

// The three kinds of analysis; the text forms are "CATEGORIES", "FAUNA", "FLORA".
enum class AnalysisMode { Categories, Fauna, Flora };

// Steps in declaration order; a step names the state the analysis has reached.
enum class WorkflowStep {
    Initial,
    ImageLoaded,
    AreaSelected,
    AreaLocked,
    GridConfigured,
    SpeciesSelected,
    ScaleCalibrated,
    FloraSpeciesSelected,
    AnalysisComplete,
};

enum class DrawingTool { Freehand, Polygon, Circle, Rectangle };

QString toString(AnalysisMode mode);
QString toString(WorkflowStep step);
QString toString(DrawingTool tool);
std::optional<AnalysisMode> analysisModeFromString(QStringView text);
std::optional<WorkflowStep> workflowStepFromString(QStringView text);
std::optional<DrawingTool> drawingToolFromString(QStringView text);

QList<AnalysisMode> allAnalysisModes();
QList<WorkflowStep> allWorkflowSteps();

// What the user is told about a step: its short label (what to do next) and its instruction.
// Both are looked up in the active language when the record is made; never keep one around.
struct StepInfo
{
    QString label;
    QString message;
    bool operator==(const StepInfo &) const = default;
};

// One stepper entry of a mode.
struct StepLabel
{
    WorkflowStep step = WorkflowStep::Initial;
    QString label;
    bool operator==(const StepLabel &) const = default;
};

// The facts about the analysis that decide which step it has reached.
struct WorkFlags
{
    bool hasImage = false;
    bool hasSelection = false;
    bool isLocked = false;
    bool hasSpeciesSelected = false;
    bool hasScale = false;
    bool hasWork = false;
    bool operator==(const WorkFlags &) const = default;
};

// Whether a step belongs to a mode; when it does not, the step to fall back to and a
// diagnostic reason (English, for the log only).
struct StepValidation
{
    bool isValid = true;
    std::optional<WorkflowStep> suggestedStep;
    QString reason;
    bool operator==(const StepValidation &) const = default;
};

} // namespace duvuved
