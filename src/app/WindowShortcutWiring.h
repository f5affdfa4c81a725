#pragma once

namespace duvuved {

class Messages;
class SaveLoadController;
class ToastProvider;
class WindowShortcuts;
class WorkflowSidePanel;

// Gives the window's keys what the side panel's buttons do: Ctrl+O the photo button of the
// Image & Station section, Ctrl+S the Save button, Ctrl+E the save dialog with the focus on its
// R export button. Where saving is refused, the key says why in a notification (the
// panel may be collapsed, its reason out of sight).
void connectWindowShortcuts(WindowShortcuts &shortcuts, WorkflowSidePanel &panel,
                            SaveLoadController &saveLoad, const Messages &messages,
                            ToastProvider &toasts);

} // namespace duvuved
