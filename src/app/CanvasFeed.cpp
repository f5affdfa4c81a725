/*
 * Pushes holder state into the canvas. The constructor connects every signal whose value update
 * reads to update, so the layer inputs and selection flags follow each change. It then calls
 * update once to seed the canvas. A rotation made by the user clears the selection directly rather
 * than going through update.
 */
#include "CanvasFeed.h"

#include "base/WorkflowController.h"
#include "base/WorkflowProvider.h"
#include "canvas/AnalysisCanvas.h"
#include "canvas/RotationControl.h"
#include "categories/SelectionProvider.h"
#include "specimens/SpecimenProvider.h"

namespace duvuved {

CanvasFeed::CanvasFeed(const WorkflowProvider &workflow, const WorkflowController &controller,
                       SelectionProvider &selection, const SpecimenProvider &specimens,
                       AnalysisCanvas &canvas, QObject *parent)
    : QObject(parent), m_workflow(workflow), m_controller(controller), m_selection(selection),
      m_specimens(specimens), m_canvas(canvas)
{
    connect(&workflow, &WorkflowProvider::workflowStepChanged, this, &CanvasFeed::update);
    connect(&controller, &WorkflowController::inputsChanged, this, &CanvasFeed::update);
    connect(&selection, &SelectionProvider::isLockedChanged, this, &CanvasFeed::update);
    connect(&selection, &SelectionProvider::isDraggingChanged, this, &CanvasFeed::update);
    connect(&selection, &SelectionProvider::isSelectingChanged, this, &CanvasFeed::update);
    // The selection is cleared through the constructor's non-const reference, since m_selection is
    // held const.
    connect(&canvas.rotationControl(), &RotationControl::rotatedByUser, &selection,
            [&selection] { selection.clearSelection(); });
    connect(&specimens, &SpecimenProvider::isDrawingScaleChanged, this, &CanvasFeed::update);
    // Without this call the canvas keeps its default inputs until the first of these signals
    // fires.
    update();
}

void CanvasFeed::update()
{
    const WorkflowInputs &inputs = m_controller.inputs();
    LayerSystem::Inputs layerInputs;
    layerInputs.mode = inputs.mode;
    layerInputs.step = m_workflow.workflowStep();
    layerInputs.isDrawingScale = m_specimens.isDrawingScale();
    // A count of 0 gives false and any positive count gives true.
    layerInputs.hasFaunaSpecimens = inputs.faunaCount > 0;
    layerInputs.hasFloraSpecimens = inputs.floraCount > 0;
    m_canvas.setLayerInputs(layerInputs);
    // Dragging and selecting fold into one flag; for example, isDragging false and isSelecting
    // true passes true.
    m_canvas.setSelectionState(m_selection.isLocked(),
                               m_selection.isDragging() || m_selection.isSelecting());
}

} // namespace duvuved
