#pragma once

namespace duvuved {

class AnalysisCanvas;
class ImageProvider;
class Messages;
class SelectionProvider;
class SpeciesProvider;
class SpecimenProvider;
class WorkflowSidePanel;

// Puts the bodies of the flora mode's scale calibration, species and specimens sections into
// the side panel, which owns them from then on. The scale is shown in the photo's pixels; the
// quadrat's frame offers the calibration through it.
void installFloraSections(WorkflowSidePanel &panel, const Messages &messages,
                          SpeciesProvider &species, SpecimenProvider &specimens,
                          const ImageProvider &image, const SelectionProvider &selection);

// Gives the canvas the scale calibration and flora layers, kept in step with the specimen
// store for as long as the canvas lives.
void installFloraLayers(AnalysisCanvas &canvas, SpecimenProvider &specimens);

} // namespace duvuved
