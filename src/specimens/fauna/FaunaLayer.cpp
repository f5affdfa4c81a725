/*
 * Turns the store's specimen list and current template into fauna marks drawn by a shared painter,
 * and turns clicks and pointer moves into store edits and hover changes. setState rebuilds the
 * marks only when the incoming list differs in data pointer or size, and draw hands those marks
 * and the hovered id to the painter. A press on a marker removes it; a press elsewhere places a
 * one-point specimen from the template. Each edit is bracketed by beginBatchUpdate and
 * endBatchUpdate. A move hit-tests, sets the cursor and, on a hover change, asks the painter for
 * the region covering the old and new hover before requesting its redraw.
 */
#include "FaunaLayer.h"

#include "FaunaMarkGeometry.h"
#include "FaunaMarkerPainter.h"
#include "canvas/DrawingSurface.h"
#include "canvas/LayerMouseEvent.h"
#include "canvas/RenderContext.h"
#include "canvas/SurfaceMapping.h"

namespace duvuved {

namespace {

// Compared with the template's type text, while specimens themselves are tested against
// SpecimenType::Fauna.
const QString kFauna = QStringLiteral("fauna");

} // namespace

FaunaLayer::FaunaLayer(State state, Callbacks callbacks,
                       std::shared_ptr<FaunaMarkerPainter> painter)
    : m_callbacks(std::move(callbacks)),
      m_painter(painter ? std::move(painter) : std::make_shared<FaunaMarkerPainter>())
{
    // Going through setState builds the marks. If the comparison with the default m_state finds
    // both lists empty, m_marks stays empty, which is what fromSpecimens would give.
    setState(std::move(state));
}

// The test is identity, not content: a new list with equal contents still rebuilds the marks. The
// hovered id survives every state change.
void FaunaLayer::setState(State state)
{
    // The store hands the same shared list until it changes: the marks stay as they are.
    const bool sameSpecimens = state.specimens.constData() == m_state.specimens.constData() &&
                               state.specimens.size() == m_state.specimens.size();
    // sameSpecimens has to be computed before this move overwrites the old list it compares
    // against.
    m_state = std::move(state);
    if (!sameSpecimens)
        m_marks = FaunaMark::fromSpecimens(m_state.specimens);
}

bool FaunaLayer::canAddSpecimens() const
{
    const std::optional<SpecimenTemplate> &current = m_state.currentSpecimen;
    // All four strings must be non-empty, so a template missing its group cannot add.
    return current && current->type == kFauna && !current->speciesName.isEmpty() &&
           !current->group.isEmpty() && !current->groupId.isEmpty() &&
           !current->groupColor.isEmpty();
}

std::optional<Specimen> FaunaLayer::getSpecimenAtCoords(double clientX, double clientY,
                                                        const RenderContext &context) const
{
    const QPointF point =
        clientToCanvas(context.canvas, clientX, clientY, context.zoomLevel, context.panOffset);
    // clientToCanvas takes the window position through zoom and pan to canvas space. The search
    // runs from the end of the list, so overlapping markers yield the latest.
    const qsizetype index =
        FaunaMarkGeometry::specimenAt(m_state.specimens, point, context.screenScale());
    if (index < 0)
        return std::nullopt;
    return m_state.specimens.at(index);
}

bool FaunaLayer::hasFaunaSpecimens() const
{
    for (const Specimen &specimen : m_state.specimens)
        if (specimen.type == SpecimenType::Fauna)
            return true;
    return false;
}

bool FaunaLayer::capturesMouseEvents() const
{
    // This is looser than canAddSpecimens because group and group identifier are not required.
    // With such a template the layer takes events and shows the arrow cursor, but presses on empty
    // space return false.
    if (BaseLayer::capturesMouseEvents() || hasFaunaSpecimens())
        return true;
    const std::optional<SpecimenTemplate> &current = m_state.currentSpecimen;
    return current && current->type == kFauna && !current->speciesName.isEmpty() &&
           !current->groupColor.isEmpty();
}

void FaunaLayer::draw(const RenderContext &context)
{
    if (!isEnabled() || !context.ctx)
        return;
    m_painter->paint(context, m_marks, m_hoveredId);
}

bool FaunaLayer::onMouseDown(const LayerMouseEvent &event, const RenderContext &context)
{
    if (!capturesMouseEvents())
        return false;
    // Removal is tried first, so a click on a marker removes it even when a template is ready to
    // add.
    if (const std::optional<Specimen> hit =
            getSpecimenAtCoords(event.clientX, event.clientY, context)) {
        m_callbacks.beginBatchUpdate();
        m_callbacks.removeSpecimen(hit->id);
        m_callbacks.endBatchUpdate();
        return true;
    }
    if (!canAddSpecimens())
        return false;
    // Anywhere on the drawing surface: the point is checked against neither photo nor quadrat.
    const QPointF point = clientToCanvas(context.canvas, event.clientX, event.clientY,
                                         context.zoomLevel, context.panOffset);
    m_callbacks.beginBatchUpdate();
    // The new specimen gets exactly one point, the press position in canvas space.
    m_callbacks.addSpecimen(m_state.currentSpecimen->makeSpecimen(QList<QPointF>{point}));
    m_callbacks.endBatchUpdate();
    return true;
}

bool FaunaLayer::onMouseMove(const LayerMouseEvent &event, const RenderContext &context)
{
    if (!capturesMouseEvents())
        return false;
    const std::optional<Specimen> hit = getSpecimenAtCoords(event.clientX, event.clientY, context);
    // The cursor is updated on every move, even when the hover stays the same.
    if (context.canvas)
        context.canvas->setSurfaceCursor(hit                 ? Qt::PointingHandCursor
                                         : canAddSpecimens() ? Qt::CrossCursor
                                                             : Qt::ArrowCursor);
    const QString id = hit ? hit->id : QString();
    // The move counts as handled only when the hovered id changes.
    if (id == m_hoveredId)
        return false;
    setHovered(id);
    return true;
}

void FaunaLayer::setHovered(const QString &id)
{
    if (id == m_hoveredId)
        return;
    // Only the two markers and their labels change on the screen.
    const QRegion area = m_painter->hoverChangeArea(m_hoveredId, id);
    m_hoveredId = id;
    m_callbacks.requestRedraw(area);
}

void FaunaLayer::onPointerLeave()
{
    // An empty id clears the hover, so leaving the widget drops the label.
    setHovered(QString());
}

bool FaunaLayer::onMouseUp(const LayerMouseEvent &, const RenderContext &)
{
    // Releases are never consumed; all work happens on press.
    return false;
}

} // namespace duvuved
