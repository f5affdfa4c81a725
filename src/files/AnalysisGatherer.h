#pragma once

#include "AnalysisData.h"
#include "SaveLoadHolders.h"

#include <QSizeF>
#include <QString>

namespace duvuved {

// The analysis as the holders hold it now, named `name`, ready to be written. `surfaceSize` is
// the drawing surface's size: in fauna and flora mode without a user-drawn quadrat and grid
// the selection stands in for the whole surface, with a 1 × 1 grid. In categories mode the
// selection is taken as it is, none included (such an analysis cannot be written).
AnalysisData gatherAnalysisData(const SaveLoadHolders &holders, const QString &name,
                                QSizeF surfaceSize);

// The frame the quadrat is fitted to, if any, and whether the areas are measured through it.
std::optional<QuadratFrame> gatherQuadratFrame(const SaveLoadHolders &holders);

} // namespace duvuved
