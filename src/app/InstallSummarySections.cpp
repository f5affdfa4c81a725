/*
 * Installs one Summary section per analysis mode, all built over the same set of holders.
 */
#include "InstallSummarySections.h"

#include "AppState.h"
#include "sections/SummarySection.h"
#include "sidepanel/WorkflowSidePanel.h"

namespace duvuved {

void installSummarySections(WorkflowSidePanel &panel, AppState &state)
{
    // The holders are gathered once and passed to all three sections, so every summary reads the
    // same state.
    const SummarySection::Holders holders{state.categories(), state.grid(), state.selection(),
                                          state.specimens(), state.toasts()};
    const std::pair<AnalysisMode, SummaryKind> kinds[] = {
        {AnalysisMode::Categories, SummaryKind::Categories},
        {AnalysisMode::Fauna, SummaryKind::Fauna},
        {AnalysisMode::Flora, SummaryKind::Flora}};
    // Each pass installs under the same Summary key, told apart by its mode.
    for (const auto &[mode, kind] : kinds)
        panel.setSectionContent(SectionKey::Summary, mode,
                                new SummarySection(kind, state.messages(), holders));
}

} // namespace duvuved
