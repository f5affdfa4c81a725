#pragma once

#include "AnalysisSnapshot.h"
#include "SaveLoadHolders.h"

#include "canvas/ImageInfo.h"

#include <QObject>

#include <optional>

namespace duvuved {

// Knows whether the analysis differs from the one last saved or loaded. Every change of what an
// analysis file keeps (in any mode: cells, category list, station, selection and its lock, grid,
// rotation, specimens of either kind, calibration, the user's catalog entries) is compared with
// the analysis as it was saved; an undo back to that point counts as saved again. Nothing is
// unsaved while no photograph is loaded: there is nothing that could be saved. A photo loaded
// over the work moves its positions without changing what a file would keep, so the saved
// analysis moves with them.
class UnsavedTracker : public QObject
{
    Q_OBJECT
public:
    explicit UnsavedTracker(const SaveLoadHolders &holders, QObject *parent = nullptr);

    bool isUnsaved() const { return m_unsaved; }
    // The analysis as it is now is the saved one (after a save or a load).
    void markSaved();

Q_SIGNALS:
    void unsavedChanged(bool unsaved);
    // What an analysis file keeps changed (saved or not).
    void analysisChanged();

private:
    void recheck();

    SaveLoadHolders m_holders;
    AnalysisSnapshot m_saved;
    // The photo's surface the saved analysis's positions lie on.
    std::optional<ImageInfo> m_savedOn;
    AnalysisSnapshot m_last;
    bool m_unsaved = false;
};

} // namespace duvuved
