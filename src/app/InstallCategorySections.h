#pragma once

namespace duvuved {

class AnalysisCanvas;
class AppState;
class CategoryProvider;
class GridProvider;
class ImageProvider;
class Messages;
class SelectionProvider;
class WorkflowProvider;
class WorkflowSidePanel;

// Puts the bodies of the Image & Station, Selection Area, Grid Settings and Categories
// sections, and the category palette of the collapsed strip, into the side panel, which owns
// them from then on. The image section serves every mode; the others belong to categorisation.
void installCategorySections(WorkflowSidePanel &panel, const Messages &messages,
                             ImageProvider &image, WorkflowProvider &workflow,
                             SelectionProvider &selection, GridProvider &grid,
                             CategoryProvider &categories);

// Gives the canvas the selection and grid layers, kept in step with their holders for as long
// as the canvas lives.
void installCategoryLayers(AnalysisCanvas &canvas, AppState &state);

} // namespace duvuved
