/*
 * Converts analysis modes, workflow steps and drawing tools to and from their upper-case text
 * names, using three lookup tables and two generic searches. It also lists all modes and all steps
 * in table order.
 */
#include "WorkflowTypes.h"

#include <array>
#include <utility>

namespace duvuved {

namespace {

// The order of this table is the order allAnalysisModes returns.
constexpr std::array<std::pair<AnalysisMode, const char *>, 3> kModes{{
    {AnalysisMode::Categories, "CATEGORIES"},
    {AnalysisMode::Fauna, "FAUNA"},
    {AnalysisMode::Flora, "FLORA"},
}};

// These names appear in diagnostics such as validateStepForMode's message. This order is the one
// allWorkflowSteps returns, which is not any mode's stepper order.
constexpr std::array<std::pair<WorkflowStep, const char *>, 9> kSteps{{
    {WorkflowStep::Initial, "INITIAL"},
    {WorkflowStep::ImageLoaded, "IMAGE_LOADED"},
    {WorkflowStep::AreaSelected, "AREA_SELECTED"},
    {WorkflowStep::AreaLocked, "AREA_LOCKED"},
    {WorkflowStep::GridConfigured, "GRID_CONFIGURED"},
    {WorkflowStep::SpeciesSelected, "SPECIES_SELECTED"},
    {WorkflowStep::ScaleCalibrated, "SCALE_CALIBRATED"},
    {WorkflowStep::FloraSpeciesSelected, "FLORA_SPECIES_SELECTED"},
    {WorkflowStep::AnalysisComplete, "ANALYSIS_COMPLETE"},
}};

constexpr std::array<std::pair<DrawingTool, const char *>, 4> kTools{{
    {DrawingTool::Freehand, "FREEHAND"},
    {DrawingTool::Polygon, "POLYGON"},
    {DrawingTool::Circle, "CIRCLE"},
    {DrawingTool::Rectangle, "RECTANGLE"},
}};

// A linear search; a value missing from the table gives an empty string.
template <typename Enum, std::size_t N>
QString nameOf(const std::array<std::pair<Enum, const char *>, N> &table, Enum value)
{
    for (const auto &[e, name] : table)
        if (e == value)
            return QString::fromLatin1(name);
    return {};
}

// The match is exact and case-sensitive: "FAUNA" parses, while "fauna" and " FAUNA" give nullopt.
template <typename Enum, std::size_t N>
std::optional<Enum> valueOf(const std::array<std::pair<Enum, const char *>, N> &table,
                            QStringView text)
{
    for (const auto &[e, name] : table)
        if (text == QLatin1String(name))
            return e;
    return std::nullopt;
}

} // namespace

QString toString(AnalysisMode mode)
{
    return nameOf(kModes, mode);
}
QString toString(WorkflowStep step)
{
    return nameOf(kSteps, step);
}
QString toString(DrawingTool tool)
{
    return nameOf(kTools, tool);
}
std::optional<AnalysisMode> analysisModeFromString(QStringView t)
{
    return valueOf(kModes, t);
}
std::optional<WorkflowStep> workflowStepFromString(QStringView t)
{
    return valueOf(kSteps, t);
}
std::optional<DrawingTool> drawingToolFromString(QStringView t)
{
    return valueOf(kTools, t);
}

// Gives Categories, Fauna and Flora, in table order.
QList<AnalysisMode> allAnalysisModes()
{
    QList<AnalysisMode> out;
    for (const auto &entry : kModes)
        out.append(entry.first);
    return out;
}

// Gives all nine steps in table order, from Initial to AnalysisComplete.
QList<WorkflowStep> allWorkflowSteps()
{
    QList<WorkflowStep> out;
    for (const auto &entry : kSteps)
        out.append(entry.first);
    return out;
}

} // namespace duvuved
