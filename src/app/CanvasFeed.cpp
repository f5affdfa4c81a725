#include "CanvasFeed.h"

#include "AppState.h"
#include "base/WorkflowController.h"
#include "base/WorkflowProvider.h"
#include "canvas/AnalysisCanvas.h"
#include "canvas/RotationControl.h"
#include "categories/SelectionProvider.h"
#include "specimens/SpecimenProvider.h"

namespace duvuved {

CanvasFeed::CanvasFeed(AppState &state, AnalysisCanvas &canvas, QObject *parent)
    : QObject(parent), m_state(state), m_canvas(canvas)
{
    connect(&state.workflow(), &WorkflowProvider::workflowStepChanged, this, &CanvasFeed::update);
    connect(&state.workflowController(), &WorkflowController::inputsChanged, this,
            &CanvasFeed::update);
    SelectionProvider &selection = state.selection();
    connect(&selection, &SelectionProvider::isLockedChanged, this, &CanvasFeed::update);
    connect(&selection, &SelectionProvider::isDraggingChanged, this, &CanvasFeed::update);
    connect(&selection, &SelectionProvider::isSelectingChanged, this, &CanvasFeed::update);
    connect(&canvas.rotationControl(), &RotationControl::rotatedByUser, &selection,
            [&selection] { selection.clearSelection(); });
    connect(&state.specimens(), &SpecimenProvider::isDrawingScaleChanged, this,
            &CanvasFeed::update);
    update();
}

void CanvasFeed::update()
{
    const WorkflowInputs &inputs = m_state.workflowController().inputs();
    LayerSystem::Inputs layerInputs;
    layerInputs.mode = inputs.mode;
    layerInputs.step = m_state.workflow().workflowStep();
    layerInputs.isDrawingScale = m_state.specimens().isDrawingScale();
    layerInputs.hasFaunaSpecimens = inputs.faunaCount > 0;
    layerInputs.hasFloraSpecimens = inputs.floraCount > 0;
    m_canvas.setLayerInputs(layerInputs);
    const SelectionProvider &selection = m_state.selection();
    m_canvas.setSelectionState(selection.isLocked(),
                               selection.isDragging() || selection.isSelecting());
}

} // namespace duvuved
