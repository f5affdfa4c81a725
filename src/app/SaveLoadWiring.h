#pragma once

namespace duvuved {

class SaveLoadController;
class WorkflowSidePanel;

// Connects the side panel's Save and Load buttons to the save/load flows, and lets the Save
// button follow whether the analysis can be saved (with the reason shown under it).
void connectSaveLoad(WorkflowSidePanel &panel, SaveLoadController &controller);

} // namespace duvuved
