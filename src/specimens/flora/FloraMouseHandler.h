#pragma once

#include "specimens/Specimen.h"

#include <QList>
#include <QPointF>
#include <Qt>

#include <functional>

namespace duvuved {

class ClickDetection;
class EditingController;
struct LayerKeyEvent;
struct LayerMouseEvent;
struct RenderContext;

// Decides where a press on the flora layer goes: the open edit takes it first; then a press on
// a recorded specimen is a click on it (told single, double or drag by the ClickDetection);
// any other press starts or continues a drawing, unless an edit is open.
class FloraMouseHandler
{
public:
    FloraMouseHandler(ClickDetection &clicks, EditingController &editing,
                      std::function<bool(QPointF)> startDrawing);

    // The specimens are searched topmost first.
    bool onMouseDown(const LayerMouseEvent &event, const RenderContext &context,
                     const QList<Specimen> &specimens);
    // True when the open edit used the move.
    bool onMouseMove(const LayerMouseEvent &event, const RenderContext &context);
    // True when the open edit used the release; otherwise the release ends the click.
    bool onMouseUp(const LayerMouseEvent &event, const RenderContext &context);
    bool onKeyDown(const LayerKeyEvent &event);
    static Qt::CursorShape getCursor(bool overSpecimen, bool canAddSpecimens);
    // The layer takes the mouse while there is a specimen to click or an edit to go on with.
    static bool capturesMouseEvents(bool hasFloraSpecimens, bool isEditing)
    {
        return hasFloraSpecimens || isEditing;
    }

private:
    ClickDetection &m_clicks;
    EditingController &m_editing;
    std::function<bool(QPointF)> m_startDrawing;
};

} // namespace duvuved
