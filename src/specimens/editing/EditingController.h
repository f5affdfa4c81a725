#pragma once

#include "EditMode.h"
#include "EditingPainter.h"
#include "PathMemo.h"
#include "canvas/CanvasRefit.h"
#include "specimens/Specimen.h"
#include "specimens/geometry/EditHandle.h"
#include "specimens/geometry/EditingOptions.h"
#include "specimens/geometry/ShapeCoordinates.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>

namespace duvuved {

struct LayerKeyEvent;
struct LayerMouseEvent;
struct RenderContext;

// The open edit of one flora outline. A double click on an outline opens it; handles appear on
// it: the centre moves the shape, a circle's radius handle and a rectangle's corners and sides
// resize it (never below the minimum sizes), the vertex handles of a polygon or freehand outline
// move single vertices, a polygon's edge handles insert a vertex where pressed, and a vertex
// pressed with Shift is deleted (an outline keeps 3). On a freehand outline a drag with Alt or
// Ctrl held away from the handles selects a run of vertices with a rectangle; the stroke drawn
// next replaces that run when Enter is pressed. Window managers that take Alt + drag for moving
// windows leave Ctrl alone, so Ctrl always reaches the program.
//
// Every change is committed to the store as one undo step, a change that changes nothing as
// none. Enter ends the edit; Escape writes back the drag base (the shape as it was at the start
// of editing, at the press of the last handle drag, after the last change picked up from the
// store or after the last applied replacement) and ends the edit. A press outside the shape
// ends the edit and is left to the flora layer. The edit reads the store's list whenever the
// layer receives one, so an undo while the edit is open moves the handles with the shape.
//
// The flora layer's feed keeps the controller and hands it to every layer it makes, so an open
// edit and a drag in progress go on across a zoom or pan. All points are in canvas space.
class EditingController
{
public:
    struct Callbacks
    {
        // Records the new shape of the specimen with the identifier (measured again).
        std::function<void(const QString &id, const ShapeCoordinates &shape)> updateSpecimen;
        std::function<void()> requestRedraw;
        std::function<void()> beginBatchUpdate;
        std::function<void()> endBatchUpdate;
    };
    // A run of freehand vertices chosen for redrawing, start before end, and the vertex list it
    // was chosen from.
    struct SegmentSelection
    {
        qsizetype startIndex = 0;
        qsizetype endIndex = 0;
        QList<QPointF> originalPath;
    };

    // A new replacement point must lie more than this from the last one, in canvas units.
    static constexpr double kRedrawSpacing = 2.0;

    explicit EditingController(Callbacks callbacks, EditingOptions options = {});
    EditingController(const EditingController &) = delete;
    EditingController &operator=(const EditingController &) = delete;

    // Opens the specimen for editing; false when its coordinates are not a shape this
    // controller edits.
    bool startEditing(const Specimen &specimen);
    // Back to no edit, with a redraw.
    void stopEditing();
    // Back to no edit without a redraw: for when the canvas goes.
    void reset();
    // The photo's surface changed: the edited shape, its drag base and preview, the drag and
    // the chosen run of vertices keep their place on the photo, as the store moves the shape.
    void refit(const CanvasRefit &refit);
    bool isEditing() const { return m_editingSpecimen.has_value(); }
    // The edited specimen as stored in `specimens`, or none. A stored shape that differs from
    // the edited one (an undo, a redo, a load) becomes the edited shape and the drag base.
    std::optional<Specimen> getCurrentSpecimen(const QList<Specimen> &specimens);
    // The handles in a view of `screenScale` widget pixels per canvas unit: of the stored
    // specimen when a list is given, else of the edited copy; of the preview while a drag shows
    // one. None while a segment is redrawn.
    QList<EditHandle> getHandles(double screenScale, const QList<Specimen> *specimens = nullptr);

    // Each returns whether the event was used; an event used goes no further.
    bool onMouseDown(const LayerMouseEvent &event, const RenderContext &context);
    bool onMouseMove(const LayerMouseEvent &event, const RenderContext &context);
    bool onMouseUp(const LayerMouseEvent &event, const RenderContext &context);
    bool onKeyDown(const LayerKeyEvent &event);

    // Draws the handles, the dashed shape and the segment tools over the canvas, applying the
    // view itself, while the edited specimen is in the list.
    void draw(const RenderContext &context, const QList<Specimen> &specimens);
    const EditingPainter &painter() const { return m_painter; }

    // The state, for drawing and for tests.
    const std::optional<Specimen> &editingSpecimen() const { return m_editingSpecimen; }
    EditMode editMode() const { return m_editMode; }
    std::optional<HandleType> resizeHandle() const { return m_resizeHandle; }
    const std::optional<ShapeCoordinates> &originalCoordinates() const
    {
        return m_originalCoordinates;
    }
    const std::optional<ShapeCoordinates> &previewCoordinates() const
    {
        return m_previewCoordinates;
    }
    bool isDragging() const { return m_isDragging; }
    std::optional<qsizetype> activeVertexIndex() const { return m_activeVertexIndex; }
    const std::optional<SegmentSelection> &segmentSelection() const { return m_segmentSelection; }
    const std::optional<QList<QPointF>> &segmentRedrawPath() const { return m_segmentRedrawPath; }
    bool isSelectingSegment() const { return m_isSelectingSegment; }
    std::optional<QPointF> selectionStart() const { return m_selectionStart; }
    std::optional<QPointF> selectionEnd() const { return m_selectionEnd; }
    std::optional<QPointF> currentMousePos() const { return m_currentMousePos; }
    const EditingOptions &options() const { return m_options; }

private:
    const ShapeCoordinates *editedShape() const;
    std::optional<ShapeType> editedType() const;
    void redraw() const;
    // One undo step; the edited copy takes the shape before the store announces the change, so
    // the list it announces is not taken for a change from outside.
    void commit(const ShapeCoordinates &shape);
    bool pressHandle(const EditHandle &handle, QPointF point, bool shift);
    void dragHandle(QPointF point);
    void finishSegmentSelection();
    bool applyReplacement();
    void leaveSegmentMode();

    Callbacks m_callbacks;
    EditingOptions m_options;
    PathMemo m_paths;
    EditingPainter m_painter;

    std::optional<Specimen> m_editingSpecimen;
    EditMode m_editMode = EditMode::None;
    std::optional<HandleType> m_resizeHandle;
    std::optional<QPointF> m_startPos;
    std::optional<ShapeCoordinates> m_originalCoordinates;
    std::optional<ShapeCoordinates> m_previewCoordinates;
    bool m_isDragging = false;
    std::optional<qsizetype> m_activeVertexIndex;
    std::optional<SegmentSelection> m_segmentSelection;
    std::optional<QList<QPointF>> m_segmentRedrawPath;
    bool m_isSelectingSegment = false;
    std::optional<QPointF> m_selectionStart;
    std::optional<QPointF> m_selectionEnd;
    std::optional<QPointF> m_currentMousePos;
};

} // namespace duvuved
