#include "LayerConfigManager.h"

#include <initializer_list>

namespace duvuved {

namespace {

// How one layer behaves in one row of the table.
enum class Rule {
    Off,                     // not drawn, not offered the mouse
    Drawn,                   // drawn only
    DrawnCaptures,           // drawn and offered the mouse
    DrawnIfFauna,            // drawn while at least one fauna specimen exists
    DrawnIfFlora,            // drawn while at least one flora specimen exists
    DrawnCapturesIfScale,    // drawn; offered the mouse while a scale line is being drawn
    DrawnCapturesUnlessScale // drawn; offered the mouse unless a scale line is being drawn
};

struct Row
{
    AnalysisMode mode;
    std::initializer_list<WorkflowStep> steps;
    // image, selection, grid, fauna, flora, scaleCalibration
    std::array<Rule, 6> rules;
};

using M = AnalysisMode;
using S = WorkflowStep;
using R = Rule;

// Every pair not listed draws the image only; INITIAL draws nothing.
const Row kTable[] = {
    {M::Categories,
     {S::ImageLoaded, S::AreaSelected},
     {R::Drawn, R::DrawnCaptures, R::Off, R::Off, R::Off, R::Off}},
    {M::Categories, {S::AreaLocked}, {R::Drawn, R::Drawn, R::Off, R::Off, R::Off, R::Off}},
    {M::Categories,
     {S::GridConfigured, S::AnalysisComplete},
     {R::Drawn, R::Drawn, R::DrawnCaptures, R::Off, R::Off, R::Off}},
    {M::Fauna, {S::ImageLoaded}, {R::Drawn, R::Off, R::Off, R::DrawnIfFauna, R::Off, R::Off}},
    {M::Fauna,
     {S::SpeciesSelected, S::AnalysisComplete},
     {R::Drawn, R::Off, R::Off, R::DrawnCaptures, R::Off, R::Off}},
    {M::Flora,
     {S::ImageLoaded, S::ScaleCalibrated},
     {R::Drawn, R::Off, R::Off, R::Off, R::DrawnIfFlora, R::DrawnCapturesIfScale}},
    {M::Flora,
     {S::FloraSpeciesSelected, S::AnalysisComplete},
     {R::Drawn, R::Off, R::Off, R::Off, R::DrawnCapturesUnlessScale, R::DrawnCapturesIfScale}},
};

constexpr std::array<Rule, 6> kOtherPair{R::Drawn, R::Off, R::Off, R::Off, R::Off, R::Off};

} // namespace

LayerConfigManager::LayerConfigManager(WorkflowStep step, AnalysisMode mode)
    : m_analysisMode(mode), m_currentWorkflowStep(step)
{
    recompute();
}

LayerTable LayerConfigManager::calculateLayerState(WorkflowStep step, AnalysisMode mode) const
{
    LayerTable table{};
    for (const LayerName name : allLayerNames())
        table[std::size_t(name)].zIndex = layerZIndex(name);
    if (step == WorkflowStep::Initial)
        return table;

    std::array<Rule, 6> rules = kOtherPair;
    for (const Row &row : kTable) {
        if (row.mode != mode)
            continue;
        for (const WorkflowStep s : row.steps)
            if (s == step)
                rules = row.rules;
    }

    for (std::size_t i = 0; i < rules.size(); ++i) {
        LayerConfig &config = table[i];
        switch (rules[i]) {
        case Rule::Off:
            break;
        case Rule::Drawn:
            config.enabled = true;
            break;
        case Rule::DrawnCaptures:
            config.enabled = true;
            config.capturesMouse = true;
            break;
        case Rule::DrawnIfFauna:
            config.enabled = m_hasFaunaSpecimens;
            break;
        case Rule::DrawnIfFlora:
            config.enabled = m_hasFloraSpecimens;
            break;
        case Rule::DrawnCapturesIfScale:
            config.enabled = true;
            config.capturesMouse = m_isDrawingScale;
            break;
        case Rule::DrawnCapturesUnlessScale:
            config.enabled = true;
            config.capturesMouse = !m_isDrawingScale;
            break;
        }
    }
    return table;
}

void LayerConfigManager::updateSpecimens(bool hasFaunaSpecimens, bool hasFloraSpecimens)
{
    m_hasFaunaSpecimens = hasFaunaSpecimens;
    m_hasFloraSpecimens = hasFloraSpecimens;
    recompute();
}

void LayerConfigManager::updateScaleDrawingState(bool isDrawingScale)
{
    m_isDrawingScale = isDrawingScale;
    recompute();
}

void LayerConfigManager::updateWorkflowStep(WorkflowStep step, std::optional<AnalysisMode> mode)
{
    m_currentWorkflowStep = step;
    if (mode)
        m_analysisMode = *mode;
    recompute();
}

void LayerConfigManager::recompute()
{
    m_layers = calculateLayerState(m_currentWorkflowStep, m_analysisMode);
}

} // namespace duvuved
