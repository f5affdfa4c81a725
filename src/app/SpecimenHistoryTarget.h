#pragma once

#include "base/HistoryTarget.h"

namespace duvuved {

class SpecimenProvider;

// The specimen history of the store, undone and redone in fauna and flora mode. The store
// itself acts on the fauna or the flora history by its mode.
class SpecimenHistoryTarget : public HistoryTarget
{
    Q_OBJECT
public:
    explicit SpecimenHistoryTarget(SpecimenProvider &specimens, QObject *parent = nullptr);

    bool canUndo() const override;
    bool canRedo() const override;
    void undo() override;
    void redo() override;

private:
    SpecimenProvider &m_specimens;
};

} // namespace duvuved
