#pragma once

#include <QObject>

namespace duvuved {

class WorkflowController;
class ImageProvider;
class SelectionProvider;
class CategoryProvider;
class SpecimenProvider;

// Fills the workflow controller's inputs from the holders whenever one of them changes, so the
// step follows the analysis state.
class WorkflowFeed : public QObject
{
    Q_OBJECT
public:
    WorkflowFeed(WorkflowController &controller, const ImageProvider &image,
                 const SelectionProvider &selection, const CategoryProvider &categories,
                 const SpecimenProvider &specimens, QObject *parent = nullptr);

    void update();

private:
    WorkflowController &m_controller;
    const ImageProvider &m_image;
    const SelectionProvider &m_selection;
    const CategoryProvider &m_categories;
    const SpecimenProvider &m_specimens;
};

} // namespace duvuved
