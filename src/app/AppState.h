#pragma once

#include <memory>

namespace duvuved {

class Messages;
class LanguageProvider;
class ToastProvider;
class WorkflowProvider;
class WorkflowController;
class SelectionProvider;
class GridProvider;
class CategoryProvider;
class SpeciesProvider;
class HistoryProvider;
class FrameCalibrationFeed;
class WorkflowFeed;
class SpecimenProvider;
class ModeHistory;
class ImageProvider;
class ZoomProvider;
class GridEvents;

// Owns every state holder for the whole run, built once in nesting order: a holder that
// reads another is constructed after it and takes it by reference, and is destroyed before it.
class AppState
{
public:
    explicit AppState(Messages &messages);
    ~AppState();
    AppState(const AppState &) = delete;
    AppState &operator=(const AppState &) = delete;

    Messages &messages() { return m_messages; }
    LanguageProvider &language() { return *m_language; }
    ToastProvider &toasts() { return *m_toasts; }
    WorkflowProvider &workflow() { return *m_workflow; }
    ImageProvider &image() { return *m_image; }
    ZoomProvider &zoom() { return *m_zoom; }
    SelectionProvider &selection() { return *m_selection; }
    GridProvider &grid() { return *m_grid; }
    CategoryProvider &categories() { return *m_categories; }
    SpeciesProvider &species() { return *m_species; }
    SpecimenProvider &specimens() { return *m_specimens; }
    HistoryProvider &history() { return *m_history; }
    ModeHistory &modeHistory() { return *m_modeHistory; }
    GridEvents &gridEvents() { return *m_gridEvents; }
    WorkflowController &workflowController() { return *m_controller; }

private:
    Messages &m_messages;
    std::unique_ptr<LanguageProvider> m_language;
    std::unique_ptr<ToastProvider> m_toasts;
    std::unique_ptr<WorkflowProvider> m_workflow;
    std::unique_ptr<ImageProvider> m_image;
    std::unique_ptr<ZoomProvider> m_zoom;
    std::unique_ptr<SelectionProvider> m_selection;
    std::unique_ptr<GridProvider> m_grid;
    std::unique_ptr<CategoryProvider> m_categories;
    std::unique_ptr<SpeciesProvider> m_species;
    std::unique_ptr<SpecimenProvider> m_specimens;
    std::unique_ptr<HistoryProvider> m_history;
    std::unique_ptr<ModeHistory> m_modeHistory;
    std::unique_ptr<GridEvents> m_gridEvents;
    // The controller settles the step from all of the above; the feed fills its inputs.
    std::unique_ptr<WorkflowController> m_controller;
    std::unique_ptr<WorkflowFeed> m_feed;
    std::unique_ptr<FrameCalibrationFeed> m_frameCalibration;
};

} // namespace duvuved
