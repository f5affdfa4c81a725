// The open edit's move with the photo's surface, apart from the controller's handling of input.
#include "EditingController.h"

#include "specimens/SpecimenRefit.h"

namespace duvuved {

void EditingController::refit(const CanvasRefit &refit)
{
    const auto moveShape = [&refit](std::optional<ShapeCoordinates> &shape) {
        if (shape)
            shape = refitShape(*shape, refit);
    };
    const auto movePoint = [&refit](std::optional<QPointF> &point) {
        if (point)
            point = refit.point(*point);
    };
    // Moved as the store moves the shape, so the edit does not take the moved shape for a
    // change from outside and keeps its drag base.
    if (m_editingSpecimen)
        m_editingSpecimen = refitSpecimen(*m_editingSpecimen, refit);
    moveShape(m_originalCoordinates);
    moveShape(m_previewCoordinates);
    for (std::optional<QPointF> *point :
         {&m_startPos, &m_selectionStart, &m_selectionEnd, &m_currentMousePos})
        movePoint(*point);
    if (m_segmentSelection)
        m_segmentSelection->originalPath = refit.points(m_segmentSelection->originalPath);
    if (m_segmentRedrawPath)
        m_segmentRedrawPath = refit.points(*m_segmentRedrawPath);
    m_paths.clear();
    m_painter.release();
}

} // namespace duvuved
