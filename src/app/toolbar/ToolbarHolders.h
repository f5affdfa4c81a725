#pragma once

namespace duvuved {

class CategoryProvider;
class GridEvents;
class GridProvider;
class HistoryTarget;
class ImageProvider;
class Messages;
class SpecimenProvider;
class WorkflowProvider;
class ZoomProvider;

// The state holders the main toolbar's groups read, with the message catalog. `history` is
// the history of the current mode (see ModeHistory).
struct ToolbarHolders
{
    const Messages &messages;
    ImageProvider &image;
    ZoomProvider &zoom;
    const GridProvider &grid;
    const CategoryProvider &categories;
    SpecimenProvider &specimens;
    HistoryTarget &history;
    GridEvents &gridEvents;
    const WorkflowProvider &workflow;
};

} // namespace duvuved
