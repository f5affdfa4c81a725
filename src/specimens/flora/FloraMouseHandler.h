#pragma once

#include "specimens/Specimen.h"

#include <QList>
#include <QPointF>
#include <Qt>

#include <functional>

namespace duvuved {

class ClickDetection;

// Decides where a press on the flora layer goes: a press on a recorded specimen is a click on
// it (told single, double or drag by the ClickDetection), any other press starts or continues
// a drawing. Shapes cannot be edited yet, so no edit is ever open and a double click does
// nothing further.
class FloraMouseHandler
{
public:
    FloraMouseHandler(ClickDetection &clicks, std::function<bool(QPointF)> startDrawing);

    // `point` is in canvas space; the specimens are searched topmost first.
    bool onMouseDown(QPointF point, double zoom, const QList<Specimen> &specimens);
    void onMouseUp(QPointF point);
    static Qt::CursorShape getCursor(bool overSpecimen, bool canAddSpecimens);
    // The layer takes the mouse while there is a specimen to click.
    static bool capturesMouseEvents(bool hasFloraSpecimens) { return hasFloraSpecimens; }

private:
    ClickDetection &m_clicks;
    std::function<bool(QPointF)> m_startDrawing;
};

} // namespace duvuved
