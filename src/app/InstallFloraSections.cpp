/*
 * Adds the flora mode's scale, species and specimens section bodies to the side panel and attaches
 * the flora and scale feeds to the canvas's layer system.
 */
#include "InstallFloraSections.h"

#include "canvas/AnalysisCanvas.h"
#include "sections/ScaleCalibrationSection.h"
#include "sections/SpeciesSection.h"
#include "sections/SpecimensSection.h"
#include "sidepanel/WorkflowSidePanel.h"
#include "specimens/flora/FloraLayerFeed.h"
#include "specimens/scale/ScaleLayerFeed.h"

namespace duvuved {

void installFloraSections(WorkflowSidePanel &panel, const Messages &messages,
                          SpeciesProvider &species, SpecimenProvider &specimens,
                          const ImageProvider &image, const SelectionProvider &selection)
{
    // The scale section reads the image and the selection, so it can offer a calibration through
    // the quadrat's frame in the photo's pixels.
    panel.setSectionContent(SectionKey::Scale, AnalysisMode::Flora,
                            new ScaleCalibrationSection(messages, specimens, image, selection));
    panel.setSectionContent(SectionKey::Species, AnalysisMode::Flora,
                            new SpeciesSection(SpecimenType::Flora, messages, species, specimens));
    panel.setSectionContent(
        SectionKey::Specimens, AnalysisMode::Flora,
        new SpecimensSection(SpecimenType::Flora, messages, species, specimens));
}

void installFloraLayers(AnalysisCanvas &canvas, SpecimenProvider &specimens)
{
    // The feeds belong to the canvas's layer system and go with it.
    new FloraLayerFeed(canvas.layerSystem(), specimens);
    // Both feeds read the same specimen store; each is owned by the layer system, so neither
    // pointer is kept.
    new ScaleLayerFeed(canvas.layerSystem(), specimens);
}

} // namespace duvuved
