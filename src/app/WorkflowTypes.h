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

} // namespace duvuved
