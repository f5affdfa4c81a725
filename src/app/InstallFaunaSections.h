#pragma once

namespace duvuved {

class AnalysisCanvas;
class Messages;
class SpeciesProvider;
class SpecimenProvider;
class WorkflowSidePanel;

// Puts the bodies of the fauna mode's species and specimens sections into the side panel,
// which owns them from then on.
void installFaunaSections(WorkflowSidePanel &panel, const Messages &messages,
                          SpeciesProvider &species, SpecimenProvider &specimens);

// Gives the canvas the fauna layer, kept in step with the specimen store for as long as the
// canvas lives.
void installFaunaLayer(AnalysisCanvas &canvas, SpecimenProvider &specimens);

} // namespace duvuved
