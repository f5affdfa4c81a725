#pragma once

namespace duvuved {

class AppState;
class WorkflowSidePanel;

// Puts a Summary section into the side panel for each mode, each adding up that mode's work;
// the panel owns them from then on.
void installSummarySections(WorkflowSidePanel &panel, AppState &state);

} // namespace duvuved
