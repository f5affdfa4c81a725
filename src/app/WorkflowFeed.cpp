#include "WorkflowFeed.h"

#include "WorkflowController.h"
#include "canvas/ImageProvider.h"
#include "categories/CategoryProvider.h"
#include "categories/SelectionProvider.h"

namespace duvuved {

WorkflowFeed::WorkflowFeed(WorkflowController &controller, const ImageProvider &image,
                           const SelectionProvider &selection, const CategoryProvider &categories,
                           QObject *parent)
    : QObject(parent), m_controller(controller), m_image(image), m_selection(selection),
      m_categories(categories)
{
    connect(&image, &ImageProvider::imageChanged, this, &WorkflowFeed::update);
    connect(&image, &ImageProvider::imageInfoChanged, this, &WorkflowFeed::update);
    connect(&selection, &SelectionProvider::selectionChanged, this, &WorkflowFeed::update);
    connect(&selection, &SelectionProvider::isLockedChanged, this, &WorkflowFeed::update);
    connect(&categories, &CategoryProvider::cellCategoriesChanged, this, &WorkflowFeed::update);
    update();
}

void WorkflowFeed::update()
{
    WorkflowInputs inputs = m_controller.inputs();
    inputs.hasImage = m_image.hasImage();
    inputs.hasSelection = m_selection.selection().has_value();
    inputs.isLocked = m_selection.isLocked();
    inputs.categorisedCellCount = m_categories.cellCategories().size();
    m_controller.setInputs(inputs);
}

} // namespace duvuved
