/*
 * Keeps one cached image of every fauna marker for the current view and draws it onto the context
 * each frame. When the cache no longer holds the view, it resets sprites and cache, measures each
 * mark's device-pixel rectangle and renders everything. Otherwise it compares the new marks and
 * hover with the last ones and clears and redraws only the changed rectangles. It falls back to a
 * full render when marks change order or more than 64 areas pile up. m_areas and m_index follow
 * m_marks index by index and are rebuilt by measure whenever m_marks is replaced outside the
 * hover-only path.
 */
#include "FaunaMarkerPainter.h"

#include "FaunaMarkGeometry.h"
#include "canvas/RenderContext.h"

#include <QHash>
#include <QPainter>

#include <cmath>

namespace duvuved {

namespace {

// Beyond this many places to paint again, painting everything is as cheap.
constexpr std::size_t kMaxPartialAreas = 64;

// std::lround rounds halves away from zero, so 2.5 → 3 and −2.5 → −3.
QPoint wholePixel(QPointF point)
{
    return QPoint(int(std::lround(point.x())), int(std::lround(point.y())));
}

} // namespace

void FaunaMarkerPainter::paint(const RenderContext &context, const QList<FaunaMark> &marks,
                               const QString &hoveredId)
{
    const std::optional<ViewCache::View> view = ViewCache::View::of(context);
    if (!view || !(view->screenScale > 0))
        return;
    // Forgetting the cache sends the next non-empty list through prepare.
    if (marks.isEmpty()) {
        // Nothing to show: the next marker starts from a fresh view.
        m_marks.clear();
        m_areas.clear();
        m_cache.forget();
        return;
    }
    if (!m_cache.holds(*view, 0)) {
        m_marks = marks;
        m_hovered = hoveredId;
        // If prepare fails, nothing is drawn this frame, but m_marks and m_hovered are already
        // replaced.
        if (!prepare(*view))
            return;
        measure();
        renderAll();
    } else {
        std::vector<QRect> areas;
        // This is the same identity test as the layer's setState: an unchanged list means only the
        // hover can differ.
        const bool hoverOnly =
            marks.constData() == m_marks.constData() && marks.size() == m_marks.size();
        // This runs before m_marks and m_hovered are replaced, because it compares against them
        // and reads the old m_areas.
        const bool partial = changedAreas(marks, hoveredId, areas);
        if (hoverOnly) {
            // The two marks' areas change with their label; the others stay as measured.
            for (const QString &id : {m_hovered, hoveredId})
                if (const auto it = m_index.constFind(id); it != m_index.constEnd())
                    m_areas[std::size_t(*it)] = shownArea(id, id == hoveredId);
            m_hovered = hoveredId;
        } else {
            m_marks = marks;
            m_hovered = hoveredId;
            measure();
        }
        // A partial result with no areas means the list and hover are unchanged, so nothing is
        // redrawn.
        if (!partial)
            renderAll();
        else if (!areas.empty())
            renderAreas(areas);
    }
    // The cache can be null after prepare reset it with an empty rectangle.
    if (!m_cache.isNull())
        m_cache.drawOn(*context.ctx);
}

bool FaunaMarkerPainter::prepare(const ViewCache::View &view)
{
    constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
    // An unusable scale or ratio resets the cache to an empty rectangle, and that result is
    // returned.
    if (!(view.screenScale > 0) || !(view.devicePixelRatio > 0))
        return m_cache.reset(view, 0, QRect(), kFormat);
    m_sprites.reset(view.devicePixelRatio);
    // Markers may lie anywhere on the surface (a click anywhere marks): the cache covers what
    // the device shows of it.
    const QRectF surface = view.surfaceToWidget.mapRect(QRectF(QPointF(0, 0), view.surfaceSize));
    // The device size is expressed in widget units. For example, 2000×1200 at ratio 2 gives
    // 1000×600.
    const QRectF deviceRect(QPointF(0, 0), QSizeF(view.deviceSize) / view.devicePixelRatio);
    const QRect cacheRect =
        surface.intersected(deviceRect).toAlignedRect().intersected(deviceRect.toAlignedRect());
    return m_cache.reset(view, 0, cacheRect, kFormat);
}

QPointF FaunaMarkerPainter::toPixels(QPointF canvasPoint) const
{
    return m_cache.canvasToPixels().map(canvasPoint);
}

void FaunaMarkerPainter::measure()
{
    m_areas.clear();
    m_areas.reserve(std::size_t(m_marks.size()));
    m_index.clear();
    m_index.reserve(m_marks.size());
    for (qsizetype i = 0; i < m_marks.size(); ++i) {
        const FaunaMark &mark = m_marks.at(i);
        QRect area = markArea(mark);
        // Only the hovered mark's area includes its label, matching what drawMark paints.
        if (!m_hovered.isEmpty() && mark.id == m_hovered)
            area |= labelArea(mark);
        m_areas.push_back(area);
        m_index.insert(mark.id, i);
    }
}

QRect FaunaMarkerPainter::shownArea(const QString &id, bool hovered)
{
    const auto it = m_index.constFind(id);
    // An unknown id gives a null rectangle, which hoverChangeArea treats as needing a full redraw.
    if (it == m_index.constEnd())
        return {};
    const FaunaMark &mark = m_marks.at(*it);
    return hovered ? markArea(mark) | labelArea(mark) : markArea(mark);
}

QRect FaunaMarkerPainter::toWidget(const QRect &pixels) const
{
    const double dpr = m_cache.view()->devicePixelRatio;
    // Divides by the ratio, moves by the cache's widget offset, aligns, then grows by one pixel on
    // each side. For example, pixels (10, 10, 20×20) at ratio 2 with offset (0, 0) become (5, 5,
    // 10×10) and then (4, 4, 12×12).
    return QRectF(QPointF(pixels.topLeft()) / dpr, QSizeF(pixels.size()) / dpr)
        .translated(m_cache.widgetRect().topLeft())
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

QRegion FaunaMarkerPainter::hoverChangeArea(const QString &from, const QString &to)
{
    // An empty region makes the layer's redraw callback repaint the whole widget.
    if (!m_cache.view() || m_cache.isNull())
        return {};
    QRegion area;
    // The marks as hovered, which covers them as not hovered too; the mark shown as hovered
    // now may be neither of them (moves between two frames).
    QStringList ids{from, to};
    if (!ids.contains(m_hovered))
        ids.append(m_hovered);
    for (const QString &id : std::as_const(ids)) {
        if (id.isEmpty())
            continue;
        const QRect shown = shownArea(id, true);
        // An id missing from m_index, such as a mark added since the last paint, gives up and
        // returns an empty region, which means a full redraw.
        if (shown.isNull())
            return {};
        area += toWidget(shown);
    }
    return area;
}

QRect FaunaMarkerPainter::markArea(const FaunaMark &mark)
{
    QRect area;
    for (const QPointF &point : mark.points) {
        const QPoint centre = wholePixel(toPixels(point));
        // The unhovered disc stands for both states because both have the same size. Looking
        // sprites up here also creates them.
        for (const FaunaMarkSprites::Sprite *sprite :
             {&m_sprites.disc(mark.fill.rgba(), false), &m_sprites.number(mark.number, mark.text)})
            area |= QRect(centre + sprite->offset, sprite->image.size());
    }
    return area;
}

QPoint FaunaMarkerPainter::labelAnchor(const FaunaMark &mark) const
{
    // The label's bottom left corner, a fixed distance on the screen from the first point.
    return wholePixel(toPixels(mark.points.first()) +
                      FaunaMarkGeometry::kLabelOffset * m_sprites.pixelRatio());
}

QRect FaunaMarkerPainter::labelArea(const FaunaMark &mark)
{
    const FaunaMarkSprites::Sprite &label = m_sprites.label(mark.label);
    return QRect(labelAnchor(mark) + label.offset, label.image.size());
}

// Returns false when a full render is needed. Otherwise it fills areas with old and new rectangles
// to clear and redraw.
bool FaunaMarkerPainter::changedAreas(const QList<FaunaMark> &marks, const QString &hoveredId,
                                      std::vector<QRect> &areas)
{
    const bool sameHover = hoveredId == m_hovered;
    if (marks.constData() == m_marks.constData() && marks.size() == m_marks.size()) {
        if (sameHover)
            return true;
        // Only the hover moved: the two marks concerned, nothing else.
        for (const QString &id : {m_hovered, hoveredId}) {
            const auto it = m_index.constFind(id);
            if (it == m_index.constEnd())
                continue;
            areas.push_back(m_areas[std::size_t(*it)]);
            areas.push_back(shownArea(id, id == hoveredId));
        }
        return true;
    }
    const auto area = [&](const FaunaMark &mark) {
        QRect covered = markArea(mark);
        if (!hoveredId.isEmpty() && mark.id == hoveredId)
            covered |= labelArea(mark);
        return covered;
    };

    QHash<QString, qsizetype> shown;
    shown.reserve(m_marks.size());
    for (qsizetype i = 0; i < m_marks.size(); ++i)
        shown.insert(m_marks.at(i).id, i);
    qsizetype previous = -1;
    for (const FaunaMark &mark : marks) {
        const auto it = shown.find(mark.id);
        if (it == shown.end()) {
            areas.push_back(area(mark));
        } else {
            const qsizetype index = *it;
            shown.erase(it);
            // Marks that changed places change which one covers which: paint everything.
            if (index < previous)
                return false;
            previous = index;
            // On a hover change both the old and new hovered marks are repainted, since the label
            // and disc outline change.
            const bool hoverChanged = !sameHover && (mark.id == hoveredId || mark.id == m_hovered);
            if (hoverChanged || !(m_marks.at(index) == mark)) {
                areas.push_back(m_areas[std::size_t(index)]);
                areas.push_back(area(mark));
            }
        }
        if (areas.size() > kMaxPartialAreas)
            return false;
    }
    // Ids left over were removed, so their old rectangles are cleared.
    for (const qsizetype index : std::as_const(shown))
        areas.push_back(m_areas[std::size_t(index)]);
    return areas.size() <= kMaxPartialAreas;
}

void FaunaMarkerPainter::renderAll()
{
    ++m_fullRenders;
    QImage &pixels = m_cache.pixels();
    // The whole cache is cleared first, so removed marks leave no trace.
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    drawMarks(painter, pixels.rect());
}

void FaunaMarkerPainter::renderAreas(const std::vector<QRect> &areas)
{
    ++m_partialRenders;
    QImage &pixels = m_cache.pixels();
    QPainter painter(&pixels);
    for (const QRect &wanted : areas) {
        const QRect area = wanted.intersected(pixels.rect());
        if (area.isEmpty())
            continue;
        painter.setClipRect(area);
        // Clear composition empties the area. Then every overlapping mark is redrawn in list
        // order, and the clip keeps them from drawing outside the area.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillRect(area, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        drawMarks(painter, area);
    }
}

void FaunaMarkerPainter::drawMarks(QPainter &painter, const QRect &area)
{
    for (qsizetype i = 0; i < m_marks.size(); ++i)
        if (m_areas[std::size_t(i)].intersects(area)) {
            const FaunaMark &mark = m_marks.at(i);
            drawMark(painter, mark, !m_hovered.isEmpty() && mark.id == m_hovered);
        }
}

void FaunaMarkerPainter::drawMark(QPainter &painter, const FaunaMark &mark, bool hovered)
{
    for (const QPointF &point : mark.points) {
        const QPoint centre = wholePixel(toPixels(point));
        const FaunaMarkSprites::Sprite &disc = m_sprites.disc(mark.fill.rgba(), hovered);
        painter.drawImage(centre + disc.offset, disc.image);
        const FaunaMarkSprites::Sprite &number = m_sprites.number(mark.number, mark.text);
        painter.drawImage(centre + number.offset, number.image);
    }
    // The label follows its own discs but precedes later marks, which draw over it.
    if (hovered)
        drawLabel(painter, mark);
}

void FaunaMarkerPainter::drawLabel(QPainter &painter, const FaunaMark &mark)
{
    const FaunaMarkSprites::Sprite &label = m_sprites.label(mark.label);
    painter.drawImage(labelAnchor(mark) + label.offset, label.image);
}

} // namespace duvuved
