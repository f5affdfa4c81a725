#pragma once

namespace duvuved {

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

} // namespace duvuved
