/*
 * Keeps two snapshots of what an analysis file holds: the one last saved and the one last seen.
 * Any change signal from a holder triggers a recheck that takes a fresh snapshot and compares it
 * with both. markSaved replaces the saved snapshot. recheck first moves the saved snapshot onto a
 * new photo surface when the photo changes. It emits unsavedChanged only when the unsaved state
 * flips, and analysisChanged only when the content moved since the last check.
 */
#include "UnsavedTracker.h"

#include "canvas/ImageProvider.h"
#include "categories/CategoryProvider.h"
#include "categories/GridProvider.h"
#include "categories/SelectionProvider.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

namespace duvuved {

// m_last starts equal to m_saved, so the first recheck reports analysisChanged only if something
// differs from the state at construction.
UnsavedTracker::UnsavedTracker(const SaveLoadHolders &holders, QObject *parent)
    : QObject(parent), m_holders(holders), m_saved(AnalysisSnapshot::of(holders)),
      m_savedOn(holders.image.imageInfo()), m_last(m_saved)
{
    // Every holder signal below funnels into the same recheck, so no source of change can leave
    // the flag stale.
    const auto recheck = [this] { this->recheck(); };
    connect(&holders.categories, &CategoryProvider::stationChanged, this, recheck);
    connect(&holders.categories, &CategoryProvider::categoriesChanged, this, recheck);
    connect(&holders.categories, &CategoryProvider::cellCategoriesChanged, this, recheck);
    connect(&holders.selection, &SelectionProvider::selectionChanged, this, recheck);
    connect(&holders.selection, &SelectionProvider::isLockedChanged, this, recheck);
    connect(&holders.selection, &SelectionProvider::frameChanged, this, recheck);
    connect(&holders.grid, &GridProvider::gridChanged, this, recheck);
    connect(&holders.image, &ImageProvider::imageChanged, this, recheck);
    connect(&holders.image, &ImageProvider::imageRotationChanged, this, recheck);
    connect(&holders.specimens, &SpecimenProvider::specimensChanged, this, recheck);
    connect(&holders.specimens, &SpecimenProvider::scaleCalibrationChanged, this, recheck);
    connect(&holders.species, &SpeciesProvider::customGroupsChanged, this, recheck);
    connect(&holders.species, &SpeciesProvider::customSpeciesChanged, this, recheck);
    connect(&holders.species, &SpeciesProvider::deletedEntriesChanged, this, recheck);
}

void UnsavedTracker::markSaved()
{
    // markSaved ends in recheck, so listeners hear the flip back to saved, and m_last catches up
    // with the current state.
    m_saved = AnalysisSnapshot::of(m_holders);
    m_savedOn = m_holders.image.imageInfo();
    recheck();
}

void UnsavedTracker::recheck()
{
    // When a photo with a different ImageInfo appears, the saved snapshot is refitted from the old
    // surface to the new one, so positions that only moved with the photo still compare equal.
    // With no earlier surface, or no refit between the two, it is kept as it was. An absent image
    // leaves m_savedOn alone.
    if (const std::optional<ImageInfo> &on = m_holders.image.imageInfo(); on && m_savedOn != on) {
        if (m_savedOn)
            if (const std::optional<CanvasRefit> refit = CanvasRefit::between(*m_savedOn, *on))
                m_saved = m_saved.refitted(*refit);
        m_savedOn = on;
    }
    AnalysisSnapshot now = AnalysisSnapshot::of(m_holders);
    const bool changed = !(now == m_last);
    // With no photo loaded, nothing is unsaved, whatever the snapshots hold.
    const bool unsaved = m_holders.image.hasImage() && !(now == m_saved);
    m_last = std::move(now);
    // Emitted only on a flip, so repeated edits after the first do not repeat the signal.
    if (unsaved != m_unsaved) {
        m_unsaved = unsaved;
        Q_EMIT unsavedChanged(unsaved);
    }
    if (changed)
        Q_EMIT analysisChanged();
}

} // namespace duvuved
