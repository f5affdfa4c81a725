#pragma once

#include <QObject>

namespace duvuved {

class WorkflowController;
class SelectionProvider;
class CategoryProvider;

// Fills the workflow controller's inputs from the holders whenever one of them changes, so the
// step follows the analysis state.
class WorkflowFeed : public QObject
{
    Q_OBJECT
public:
    WorkflowFeed(WorkflowController &controller, const SelectionProvider &selection,
                 const CategoryProvider &categories, QObject *parent = nullptr);

    void update();

private:
    WorkflowController &m_controller;
    const SelectionProvider &m_selection;
    const CategoryProvider &m_categories;
};

} // namespace duvuved
