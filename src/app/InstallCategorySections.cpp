/*
 * Builds the category-mode bodies of the side panel and the category canvas layers, each created
 * once and handed to an owner that keeps it alive.
 */
#include "InstallCategorySections.h"

#include "AppState.h"
#include "canvas/AnalysisCanvas.h"
#include "categories/CategoriesLayerFeed.h"
#include "sections/CategoriesSection.h"
#include "sections/CategoryPalette.h"
#include "sections/GridSettingsSection.h"
#include "sections/ImageStationSection.h"
#include "sections/SelectionAreaSection.h"
#include "sidepanel/WorkflowSidePanel.h"

namespace duvuved {

// Each section gets only the holders it reads; the Image section also takes the workflow and
// categories, though it serves every mode.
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
    // The palette goes to the collapsed strip, not to a section key, so it is shown while the
    // panel is collapsed.
    panel.setCategoryPalette(new CategoryPalette(messages, categories));
}

void installCategoryLayers(AnalysisCanvas &canvas, AppState &state)
{
    auto *feed = new CategoriesLayerFeed(canvas.layerSystem(), state.selection(), state.grid(),
                                         state.categories(), state.history(), state.gridEvents());
    // Parenting to the canvas ties the feed's life to the canvas, so no one has to delete it
    // separately.
    feed->setParent(&canvas);
}

} // namespace duvuved
