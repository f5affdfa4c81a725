#pragma once

namespace duvuved {

class CategoryProvider;
class GridProvider;
class ImageProvider;
class Messages;
class SelectionProvider;
class SpeciesProvider;
class SpecimenProvider;
class ToastProvider;
class WorkflowProvider;

// The state holders saving reads and loading writes back, with the message catalog and the
// notifications that tell the user how it went. The cell history follows the categorisation by
// itself, so it is not among them.
struct SaveLoadHolders
{
    const Messages &messages;
    ToastProvider &toasts;
    WorkflowProvider &workflow;
    ImageProvider &image;
    SelectionProvider &selection;
    GridProvider &grid;
    CategoryProvider &categories;
    SpeciesProvider &species;
    SpecimenProvider &specimens;
};

} // namespace duvuved
