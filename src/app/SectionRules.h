#pragma once

#include "base/WorkflowTypes.h"

#include <QHashFunctions>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <optional>

namespace duvuved {

// The expandable sections of the workflow side panel.
enum class SectionKey { Image, Selection, Grid, Categories, Species, Specimens, Scale, Summary };

QString toString(SectionKey key);
std::optional<SectionKey> sectionKeyFromString(QStringView text);

inline size_t qHash(SectionKey key, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(key), seed);
}

// The sections a mode shows, top to bottom.
QList<SectionKey> sectionsForMode(AnalysisMode mode);

// Whether a section is shown; the specimens section also appears while specimens of the mode's
// own kind exist, so earlier work stays reachable before a species is chosen.
// The summary appears once the mode's work has something to add up.
bool isSectionVisible(SectionKey key, WorkflowStep step, AnalysisMode mode, int faunaCount,
                      int floraCount, int categorisedCellCount = 0);

// The sections open by default for a step; the panel resets to these on every step or mode change.
QSet<SectionKey> getDefaultExpandedSections(WorkflowStep step, AnalysisMode mode);

// The completion mark of the image, selection, grid and categories sections; the other
// sections show their own progress and are never marked here.
bool getSectionCompletion(SectionKey key, WorkflowStep step, AnalysisMode mode,
                          int categorisedCellCount, bool selectionExists, bool locked);

} // namespace duvuved
