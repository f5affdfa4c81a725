#pragma once

#include "base/HistoryTarget.h"

namespace duvuved {

class HistoryProvider;

// The cell-category history, undone and redone in categories mode.
class CellHistoryTarget : public HistoryTarget
{
    Q_OBJECT
public:
    explicit CellHistoryTarget(HistoryProvider &history, QObject *parent = nullptr);

    bool canUndo() const override;
    bool canRedo() const override;
    void undo() override;
    void redo() override;

private:
    HistoryProvider &m_history;
};

} // namespace duvuved
