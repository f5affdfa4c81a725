/*
 * Adds the fauna mode's species and specimens section bodies to the side panel and attaches the
 * fauna layer feed to the canvas.
 */
#include "InstallFaunaSections.h"

#include "canvas/AnalysisCanvas.h"
#include "sections/SpeciesSection.h"
#include "sections/SpecimensSection.h"
#include "sidepanel/WorkflowSidePanel.h"
#include "specimens/fauna/FaunaLayerFeed.h"

namespace duvuved {

void installFaunaSections(WorkflowSidePanel &panel, const Messages &messages,
                          SpeciesProvider &species, SpecimenProvider &specimens)
{
    // The keys are shared with flora mode; the AnalysisMode argument keeps the two modes' bodies
    // for the same key apart.
    panel.setSectionContent(SectionKey::Species, AnalysisMode::Fauna,
                            new SpeciesSection(SpecimenType::Fauna, messages, species, specimens));
    panel.setSectionContent(
        SectionKey::Specimens, AnalysisMode::Fauna,
        new SpecimensSection(SpecimenType::Fauna, messages, species, specimens));
}

// The returned pointer is dropped on purpose, since the layer system owns the feed.
void installFaunaLayer(AnalysisCanvas &canvas, SpecimenProvider &specimens)
{
    // The feed belongs to the canvas's layer system and goes with it.
    new FaunaLayerFeed(canvas.layerSystem(), specimens);
}

} // namespace duvuved
