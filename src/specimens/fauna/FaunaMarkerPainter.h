#pragma once

#include "FaunaMark.h"
#include "FaunaMarkSprites.h"
#include "canvas/ViewCache.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QRegion>
#include <QString>

#include <vector>

class QPainter;

namespace duvuved {

struct RenderContext;

// Paints the fauna markers and the hovered specimen's label. The markers are kept as device
// pixels for the current view (a ViewCache), and between two frames only the places where a
// marker came, went, changed or was hovered or left are painted again, every marker reaching
// there in list order; so a hover or a click costs what the few markers around it cost, not
// what a thousand do.
//
// The layer is made again on every zoom or pan, so the feed keeps one painter for all of them:
// what it drew for a view it can show again, and its sprites outlive a pan.
class FaunaMarkerPainter
{
public:
    // `hoveredId` empty: none hovered.
    void paint(const RenderContext &context, const QList<FaunaMark> &marks,
               const QString &hoveredId);

    // The widget pixels a frame changes when the hovered mark goes from `from` to `to` (either
    // empty for none), as last painted; empty when the painter cannot tell (no view painted
    // yet, or a mark it has not painted), so the whole widget must be painted.
    QRegion hoverChangeArea(const QString &from, const QString &to);

    // How often the markers were painted in full and in part (for tests and benchmarks).
    int fullRenders() const { return m_fullRenders; }
    int partialRenders() const { return m_partialRenders; }

private:
    bool prepare(const ViewCache::View &view);
    void renderAll();
    void renderAreas(const std::vector<QRect> &areas);
    // Draws, in order, every marker whose pixels reach into `area` (cache pixels).
    void drawMarks(QPainter &painter, const QRect &area);
    void drawMark(QPainter &painter, const FaunaMark &mark, bool hovered);
    void drawLabel(QPainter &painter, const FaunaMark &mark);
    // Cache pixels a marker covers; its label's separately.
    QRect markArea(const FaunaMark &mark);
    QRect labelArea(const FaunaMark &mark);
    QPoint labelAnchor(const FaunaMark &mark) const;
    QPointF toPixels(QPointF canvasPoint) const;
    void measure();
    // The cache pixels of a shown mark, its label included when `hovered`; null when unknown.
    QRect shownArea(const QString &id, bool hovered);
    QRect toWidget(const QRect &pixels) const;
    // The areas to paint again to go from the shown marks and hover to these.
    bool changedAreas(const QList<FaunaMark> &marks, const QString &hoveredId,
                      std::vector<QRect> &areas);

    ViewCache m_cache; // device pixels, premultiplied
    FaunaMarkSprites m_sprites;
    QList<FaunaMark> m_marks;          // what the cached pixels show
    QString m_hovered;                 // the hovered mark they show
    std::vector<QRect> m_areas;        // each shown mark's pixels
    QHash<QString, qsizetype> m_index; // shown marks by identifier
    int m_fullRenders = 0;
    int m_partialRenders = 0;
};

} // namespace duvuved
