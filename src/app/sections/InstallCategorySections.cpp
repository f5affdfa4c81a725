/*
 * Creates the side panel's category-related section bodies and the category palette and hands each
 * to the panel, sharing the same providers among them; the image section gets the workflow
 * provider only to read its step.
 */
#include "InstallCategorySections.h"

#include "CategoriesSection.h"
#include "CategoryPalette.h"
#include "GridSettingsSection.h"
#include "ImageStationSection.h"
#include "SelectionAreaSection.h"
#include "app/sidepanel/WorkflowSidePanel.h"

namespace duvuved {

void installCategorySections(WorkflowSidePanel &panel, const Messages &messages,
                             ImageProvider &image, WorkflowProvider &workflow,
                             SelectionProvider &selection, GridProvider &grid,
                             CategoryProvider &categories)
{
    panel.setSectionContent(SectionKey::Image,
                            new ImageStationSection(messages, image, workflow, categories));
    panel.setSectionContent(SectionKey::Selection, new SelectionAreaSection(messages, selection));
    panel.setSectionContent(SectionKey::Grid, new GridSettingsSection(messages, workflow, grid));
    panel.setSectionContent(SectionKey::Categories, new CategoriesSection(messages, categories));
    panel.setCategoryPalette(new CategoryPalette(messages, categories));
}

} // namespace duvuved
