/*
 * Recomputes the workflow controller's inputs from the image, selection, category and specimen
 * holders and hands them over with setInputs. Each listed change signal triggers the same full
 * update. The constructor runs it once, so the controller starts in step with holders that already
 * hold work.
 */
#include "WorkflowFeed.h"

#include "base/WorkflowController.h"
#include "canvas/ImageProvider.h"
#include "categories/CategoryProvider.h"
#include "categories/SelectionProvider.h"
#include "specimens/SpecimenProvider.h"

namespace duvuved {

WorkflowFeed::WorkflowFeed(WorkflowController &controller, const ImageProvider &image,
                           const SelectionProvider &selection, const CategoryProvider &categories,
                           const SpecimenProvider &specimens, QObject *parent)
    : QObject(parent), m_controller(controller), m_image(image), m_selection(selection),
      m_categories(categories), m_specimens(specimens)
{
    connect(&image, &ImageProvider::imageChanged, this, &WorkflowFeed::update);
    connect(&image, &ImageProvider::imageInfoChanged, this, &WorkflowFeed::update);
    connect(&selection, &SelectionProvider::selectionChanged, this, &WorkflowFeed::update);
    connect(&selection, &SelectionProvider::isLockedChanged, this, &WorkflowFeed::update);
    connect(&categories, &CategoryProvider::cellCategoriesChanged, this, &WorkflowFeed::update);
    connect(&specimens, &SpecimenProvider::analysisModeChanged, this, &WorkflowFeed::update);
    connect(&specimens, &SpecimenProvider::selectedGroupIdChanged, this, &WorkflowFeed::update);
    connect(&specimens, &SpecimenProvider::selectedSpeciesIdChanged, this, &WorkflowFeed::update);
    connect(&specimens, &SpecimenProvider::scaleCalibrationChanged, this, &WorkflowFeed::update);
    connect(&specimens, &SpecimenProvider::specimensChanged, this, &WorkflowFeed::update);
    update();
}

void WorkflowFeed::update()
{
    // Starting from the controller's current inputs keeps any field not set below at its present
    // value.
    WorkflowInputs inputs = m_controller.inputs();
    inputs.hasImage = m_image.hasImage();
    inputs.hasSelection = m_selection.selection().has_value();
    inputs.isLocked = m_selection.isLocked();
    inputs.categorisedCellCount = m_categories.cellCategories().size();
    inputs.mode = m_specimens.analysisMode();
    // The "custom" entry stands for adding a new species, not for a chosen one.
    const auto &species = m_specimens.selectedSpeciesId();
    // A species counts as selected only when both a group and a species id are set and the id is
    // not the custom entry. For example, a set group with species "custom" gives false, and so
    // does a species with no group.
    inputs.hasSpeciesSelected = m_specimens.selectedGroupId().has_value() && species.has_value() &&
                                *species != QLatin1String("custom");
    inputs.hasScale = m_specimens.scaleCalibration().isCalibrated;
    // Both counts are filled in every mode, not only for the mode in force.
    inputs.faunaCount = m_specimens.specimenCount(SpecimenType::Fauna);
    inputs.floraCount = m_specimens.specimenCount(SpecimenType::Flora);
    m_controller.setInputs(inputs);
}

} // namespace duvuved
