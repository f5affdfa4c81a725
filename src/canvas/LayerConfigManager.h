#pragma once

#include "LayerConfig.h"
#include "LayerName.h"
#include "base/WorkflowTypes.h"

#include <array>

namespace duvuved {

// One LayerConfig per layer, indexed by LayerName.
using LayerTable = std::array<LayerConfig, 6>;

// Decides from the mode and the step which layers are drawn and which are offered the mouse.
// Besides mode and step the answer depends on whether fauna and flora specimens exist and on
// whether a scale line is being drawn.
class LayerConfigManager
{
public:
    explicit LayerConfigManager(WorkflowStep step, AnalysisMode mode = AnalysisMode::Categories);

    LayerTable calculateLayerState(WorkflowStep step, AnalysisMode mode) const;

    // The specimen list matters only through whether it holds fauna and flora specimens.
    void updateSpecimens(bool hasFaunaSpecimens, bool hasFloraSpecimens);
    void updateScaleDrawingState(bool isDrawingScale);
    void updateWorkflowStep(WorkflowStep step, std::optional<AnalysisMode> mode = std::nullopt);

    LayerConfig getLayerConfig(LayerName name) const { return m_layers[std::size_t(name)]; }
    const LayerTable &layers() const { return m_layers; }
    AnalysisMode analysisMode() const { return m_analysisMode; }
    WorkflowStep currentWorkflowStep() const { return m_currentWorkflowStep; }

private:
    void recompute();

    LayerTable m_layers{};
    AnalysisMode m_analysisMode = AnalysisMode::Categories;
    WorkflowStep m_currentWorkflowStep = WorkflowStep::Initial;
    bool m_hasFaunaSpecimens = false;
    bool m_hasFloraSpecimens = false;
    bool m_isDrawingScale = false;
};

} // namespace duvuved
