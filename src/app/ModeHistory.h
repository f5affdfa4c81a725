#pragma once

#include "base/HistoryTarget.h"
#include "base/WorkflowTypes.h"

namespace duvuved {

class HistoryProvider;
class SpecimenProvider;

// The history undo and redo act on, chosen by the analysis mode at the moment they are asked:
// the cell categories in categories mode, the specimens in fauna and flora mode. It tells its
// readers when the mode or either history changes.
class ModeHistory : public HistoryTarget
{
    Q_OBJECT
public:
    ModeHistory(SpecimenProvider &specimens, HistoryProvider &cells, QObject *parent = nullptr);

    AnalysisMode mode() const;
    HistoryTarget &current() const;

    bool canUndo() const override;
    bool canRedo() const override;
    void undo() override;
    void redo() override;

private:
    SpecimenProvider &m_specimens;
    HistoryTarget *m_cells;
    HistoryTarget *m_specimenHistory;
};

} // namespace duvuved
