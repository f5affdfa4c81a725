#pragma once

#include "HandleSprites.h"
#include "canvas/ViewCache.h"
#include "specimens/geometry/EditHandle.h"
#include "specimens/geometry/ShapeCoordinates.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

class QFont;
class QPainter;

namespace duvuved {

class EditingController;
struct RenderContext;

// Paints an open edit over the canvas, applying the view itself: the handles, the shape as a
// dashed outline, the selection rectangle, the selected run of a freehand outline and the
// replacement being drawn with its "Enter: Apply | Esc: Cancel" hint. Line widths, dashes,
// discs and the hint are sizes in logical pixels on the screen, the same at every window size,
// fit and zoom: in canvas units they are divided by `scale`, the view's widget pixels per
// canvas unit (RenderContext::screenScale).
//
// A polygon or freehand outline may have thousands of vertices: its handles and dashed outline
// are kept as pixels between frames, and while one vertex is dragged only that vertex, its two
// edges and the centre are painted at each frame over the kept rest.
class EditingPainter
{
public:
    // What one frame shows.
    struct Frame
    {
        const ShapeCoordinates &shape;  // the preview while a drag shows one, else as stored
        const QList<QPointF> &vertices; // of a polygon or freehand shape
        const QList<EditHandle> &handles;
        std::optional<qsizetype> activeVertex;
        // A single vertex being dragged: the rest does not change from one frame to the next.
        std::optional<qsizetype> draggedVertex;
        // Names what the kept pixels show: the same text and dragged vertex, the same pixels.
        QString keptPath;
        // How far the shown shape lies from the kept one (a whole outline being dragged).
        QPointF keptOffset;
    };

    void paint(const RenderContext &context, const EditingController &editing, const Frame &frame);
    // Where the "Enter: Apply | Esc: Cancel" hint goes, in canvas units: wide enough for its
    // text, centred above what it must keep clear of (`covered`: the new part and the run it
    // replaces), or below it where the view ends above (at `visibleTop`). `scale` is the view's
    // widget pixels per canvas unit.
    static QRectF hintRect(double scale, const QRectF &covered, double visibleTop);
    // Lets the kept pixels go, once no edit is open.
    void release();
    // How many times the kept pixels were drawn afresh.
    int fullRenders() const { return m_fullRenders; }

private:
    bool paintKept(const RenderContext &context, const Frame &frame);
    void renderKept(const Frame &frame, double scale);
    void paintLive(QPainter &painter, double scale, const Frame &frame);
    void paintHandles(QPainter &painter, double scale, const QList<EditHandle> &handles,
                      std::optional<qsizetype> activeVertex);
    static void paintShape(QPainter &painter, double scale, const Frame &frame);
    static void paintSegmentTools(QPainter &painter, double scale, const EditingController &editing,
                                  const Frame &frame);
    static void paintHint(QPainter &painter, double scale, const QRectF &covered);
    static QFont hintFont();

    ViewCache m_kept;
    QString m_keptPath;
    std::optional<qsizetype> m_keptDragged;
    bool m_keptHandles = false;
    HandleSprites m_sprites;
    int m_fullRenders = 0;
};

} // namespace duvuved
