/*
 * Pure rules that decide which side-panel sections a mode has, which are visible, which start
 * expanded and which count as done, from the workflow step and analysis mode. It also converts
 * section keys to and from their string names. No state is kept; the categories and specimens
 * rules use canCategorizeCells and canMarkSpecimens.
 */
#include "SectionRules.h"

#include "base/WorkflowRules.h"

#include <array>
#include <utility>

namespace duvuved {

namespace {

// Both conversions scan this table, so a key missing from it converts to an empty string and a
// name missing from it gives no key. The size 8 must match the number of entries.
constexpr std::array<std::pair<SectionKey, const char *>, 8> kKeys{{
    {SectionKey::Image, "image"},
    {SectionKey::Selection, "selection"},
    {SectionKey::Grid, "grid"},
    {SectionKey::Categories, "categories"},
    {SectionKey::Species, "species"},
    {SectionKey::Specimens, "specimens"},
    {SectionKey::Scale, "scale"},
    {SectionKey::Summary, "summary"},
}};

bool isOneOf(WorkflowStep step, std::initializer_list<WorkflowStep> steps)
{
    for (WorkflowStep s : steps)
        if (s == step)
            return true;
    return false;
}

} // namespace

QString toString(SectionKey key)
{
    for (const auto &[k, name] : kKeys)
        if (k == key)
            return QString::fromLatin1(name);
    return {};
}

std::optional<SectionKey> sectionKeyFromString(QStringView text)
{
    for (const auto &[k, name] : kKeys)
        if (text == QLatin1String(name))
            return k;
    return std::nullopt;
}

QList<SectionKey> sectionsForMode(AnalysisMode mode)
{
    using K = SectionKey;
    switch (mode) {
    case AnalysisMode::Categories:
        return {K::Image, K::Selection, K::Grid, K::Categories, K::Summary};
    case AnalysisMode::Fauna:
        return {K::Image, K::Species, K::Specimens, K::Summary};
    case AnalysisMode::Flora:
        return {K::Image, K::Scale, K::Species, K::Specimens, K::Summary};
    }
    // A value outside the three modes falls back to the image section alone.
    return {K::Image};
}

// The counts matter only for Specimens and Summary; the other sections ignore them.
bool isSectionVisible(SectionKey key, WorkflowStep step, AnalysisMode mode, int faunaCount,
                      int floraCount, int categorisedCellCount)
{
    using S = WorkflowStep;
    const bool categories = mode == AnalysisMode::Categories;
    switch (key) {
    case SectionKey::Image:
        return true;
    case SectionKey::Selection:
        return categories && step != S::Initial;
    case SectionKey::Grid:
        // The grid section appears once the area is locked and stays visible through the end of
        // the analysis.
        return categories && isOneOf(step, {S::AreaLocked, S::GridConfigured, S::AnalysisComplete});
    case SectionKey::Categories:
        return canCategorizeCells(step, mode);
    case SectionKey::Scale:
        return mode == AnalysisMode::Flora && step != S::Initial;
    case SectionKey::Species:
        if (mode == AnalysisMode::Fauna)
            return step != S::Initial;
        // In flora mode the species section appears only after the scale is calibrated.
        if (mode == AnalysisMode::Flora)
            return isOneOf(step,
                           {S::ScaleCalibrated, S::FloraSpeciesSelected, S::AnalysisComplete});
        return false;
    case SectionKey::Specimens:
        // Specimens stay visible while any exist, even at a step that no longer allows marking.
        // For example, fauna at Initial with faunaCount 3 is visible.
        if (mode == AnalysisMode::Fauna)
            return canMarkSpecimens(step, mode) || faunaCount > 0;
        if (mode == AnalysisMode::Flora)
            return canMarkSpecimens(step, mode) || floraCount > 0;
        return false;
    case SectionKey::Summary:
        if (mode == AnalysisMode::Fauna)
            return faunaCount > 0;
        if (mode == AnalysisMode::Flora)
            return floraCount > 0;
        // Only categories mode reaches this line, so it uses the count of categorised cells.
        return categorisedCellCount > 0;
    }
    return false;
}

QSet<SectionKey> getDefaultExpandedSections(WorkflowStep step, AnalysisMode mode)
{
    using S = WorkflowStep;
    using K = SectionKey;
    QSet<SectionKey> expanded;
    // Initial expands the image section in every mode, and each later step expands at most one
    // section. For example, flora at ScaleCalibrated gives {Species}, and a step not listed gives
    // an empty set.
    if (step == S::Initial)
        expanded.insert(K::Image);
    switch (mode) {
    case AnalysisMode::Categories:
        if (step == S::ImageLoaded)
            expanded.insert(K::Selection);
        if (step == S::AreaLocked)
            expanded.insert(K::Grid);
        if (step == S::GridConfigured || step == S::AnalysisComplete)
            expanded.insert(K::Categories);
        break;
    case AnalysisMode::Fauna:
        if (step == S::ImageLoaded)
            expanded.insert(K::Species);
        if (step == S::SpeciesSelected || step == S::AnalysisComplete)
            expanded.insert(K::Specimens);
        break;
    case AnalysisMode::Flora:
        if (step == S::ImageLoaded)
            expanded.insert(K::Scale);
        if (step == S::ScaleCalibrated)
            expanded.insert(K::Species);
        if (step == S::FloraSpeciesSelected || step == S::AnalysisComplete)
            expanded.insert(K::Specimens);
        break;
    }
    return expanded;
}

bool getSectionCompletion(SectionKey key, WorkflowStep step, AnalysisMode mode,
                          int categorisedCellCount, bool selectionExists, bool locked)
{
    const bool categories = mode == AnalysisMode::Categories;
    switch (key) {
    case SectionKey::Image:
        return step != WorkflowStep::Initial;
    case SectionKey::Selection:
        // The selection counts as done only when it exists and is locked.
        return categories && selectionExists && locked;
    case SectionKey::Grid:
        return categories &&
               (step == WorkflowStep::GridConfigured || step == WorkflowStep::AnalysisComplete);
    case SectionKey::Categories:
        return categories && categorisedCellCount > 0;
    case SectionKey::Species:
    case SectionKey::Specimens:
    case SectionKey::Scale:
    case SectionKey::Summary:
        // These sections are never marked as complete.
        return false;
    }
    return false;
}

} // namespace duvuved
