/*
 * Caches, per specimen id, whether a polygon or freehand outline crosses itself. The cached answer
 * is reused only while the path text is unchanged, and keepOnly drops the entries of specimens
 * that are gone.
 */
#include "OutlineCrossings.h"

#include "geometry/SelfCrossing.h"
#include "geometry/ShapePath.h"

#include <QSet>

namespace duvuved {

std::optional<QPointF> OutlineCrossings::crossingOf(const Specimen &specimen)
{
    const ShapeCoordinates *shape = specimen.shape();
    if (!shape || !shape->hasPath())
        return std::nullopt;
    const std::optional<ShapeType> type = shape->type();
    if (type != ShapeType::Polygon && type != ShapeType::Freehand)
        return std::nullopt;
    const auto found = m_checked.constFind(specimen.id);
    // A hit needs the same path text. A changed path is checked again and its entry overwritten.
    if (found != m_checked.cend() && found->path == shape->path)
        return found->crossing;
    const std::optional<QPointF> crossing = findSelfCrossing(parsePath(shape->path));
    m_checked.insert(specimen.id, {shape->path, crossing});
    return crossing;
}

void OutlineCrossings::keepOnly(const QList<Specimen> &specimens)
{
    QSet<QString> ids;
    for (const Specimen &specimen : specimens)
        ids.insert(specimen.id);
    // erase returns the next iterator, so the walk stays valid while it deletes.
    for (auto it = m_checked.begin(); it != m_checked.end();)
        it = ids.contains(it.key()) ? std::next(it) : m_checked.erase(it);
}

} // namespace duvuved
