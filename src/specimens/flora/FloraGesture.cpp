/*
 * Joins the flora gesture's click detector to its edit controller. The single-click notice removes
 * the specimen only while no edit is open, and the double-click notice ends the open edit before
 * opening the clicked specimen. resetDrawing, end and refit then clear or move the drawing state,
 * the clicks and the edit together.
 */
#include "FloraGesture.h"

namespace duvuved {

FloraGesture::FloraGesture(ClickDetection::Notice removeSpecimen,
                           EditingController::Callbacks editingCallbacks,
                           ClickDetection::Clock clock)
    : editing(std::move(editingCallbacks)), clicks(
                                                [this](const Specimen &specimen) {
                                                    if (!editing.isEditing() && m_removeSpecimen)
                                                        m_removeSpecimen(specimen);
                                                },
                                                [this](const Specimen &specimen) {
                                                    editing.stopEditing();
                                                    editing.startEditing(specimen);
                                                },
                                                std::move(clock)),
      m_removeSpecimen(std::move(removeSpecimen))
{
}

void FloraGesture::resetDrawing()
{
    // The drag inherited from LayerGesture is ended before the outline state is cleared.
    endDrag();
    isDrawing = false;
    currentPath.clear();
    previewPath.clear();
    circleCenter.reset();
    rectangleStart.reset();
}

void FloraGesture::end()
{
    // Cleaning up the clicks first stops the timer, so no single-click notice can fire after the
    // edit and drawing have been reset.
    clicks.cleanup();
    editing.reset();
    resetDrawing();
}

void FloraGesture::refit(const CanvasRefit &refit)
{
    currentPath = refit.points(currentPath);
    previewPath = refit.points(previewPath);
    if (circleCenter)
        circleCenter = refit.point(*circleCenter);
    if (rectangleStart)
        rectangleStart = refit.point(*rectangleStart);
    editing.refit(refit);
    clicks.refit(refit);
}

} // namespace duvuved
