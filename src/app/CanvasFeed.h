#pragma once

#include <QObject>

namespace duvuved {

class AnalysisCanvas;
class AppState;

// Keeps the canvas in step with the holders: the layer table's inputs (mode, step, scale
// drawing, specimens), the selection flags the rotation control reads, and the rule that
// turning the photo removes the selection.
class CanvasFeed : public QObject
{
    Q_OBJECT
public:
    CanvasFeed(AppState &state, AnalysisCanvas &canvas, QObject *parent = nullptr);

    void update();

private:
    AppState &m_state;
    AnalysisCanvas &m_canvas;
};

} // namespace duvuved
