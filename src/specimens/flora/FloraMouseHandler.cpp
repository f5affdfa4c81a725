#include "FloraMouseHandler.h"

#include "ClickDetection.h"
#include "specimens/geometry/ShapeHitTest.h"

namespace duvuved {

FloraMouseHandler::FloraMouseHandler(ClickDetection &clicks,
                                     std::function<bool(QPointF)> startDrawing)
    : m_clicks(clicks), m_startDrawing(std::move(startDrawing))
{
}

bool FloraMouseHandler::onMouseDown(QPointF point, double zoom, const QList<Specimen> &specimens)
{
    m_clicks.onMouseDown(point);
    if (const std::optional<Specimen> hit = findFloraSpecimenAt(specimens, point, zoom)) {
        m_clicks.handleClick(*hit);
        return true;
    }
    return m_startDrawing(point);
}

void FloraMouseHandler::onMouseUp(QPointF point)
{
    m_clicks.onMouseUp(point);
}

Qt::CursorShape FloraMouseHandler::getCursor(bool overSpecimen, bool canAddSpecimens)
{
    if (overSpecimen)
        return Qt::PointingHandCursor;
    return canAddSpecimens ? Qt::CrossCursor : Qt::ArrowCursor;
}

} // namespace duvuved
