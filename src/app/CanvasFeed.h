#pragma once

#include <QObject>

namespace duvuved {

class AnalysisCanvas;
class SelectionProvider;
class SpecimenProvider;
class WorkflowController;
class WorkflowProvider;

// Keeps the canvas in step with the holders: the layer table's inputs (mode, step, scale
// drawing, specimens), the selection flags the rotation control reads, and the rule that
// turning the photo removes the selection.
class CanvasFeed : public QObject
{
    Q_OBJECT
public:
    CanvasFeed(const WorkflowProvider &workflow, const WorkflowController &controller,
               SelectionProvider &selection, const SpecimenProvider &specimens,
               AnalysisCanvas &canvas, QObject *parent = nullptr);

    void update();

private:
    const WorkflowProvider &m_workflow;
    const WorkflowController &m_controller;
    const SelectionProvider &m_selection;
    const SpecimenProvider &m_specimens;
    AnalysisCanvas &m_canvas;
};

} // namespace duvuved
