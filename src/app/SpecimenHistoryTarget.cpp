/*
 * Adapts the specimen store's undo history to the HistoryTarget interface, passing each query and
 * action straight to the store.
 */
#include "SpecimenHistoryTarget.h"

#include "specimens/SpecimenProvider.h"

namespace duvuved {

SpecimenHistoryTarget::SpecimenHistoryTarget(SpecimenProvider &specimens, QObject *parent)
    : HistoryTarget(parent), m_specimens(specimens)
{
    // Either flag changing re-emits changed, so that listeners ask canUndo and canRedo again.
    connect(&m_specimens, &SpecimenProvider::canUndoChanged, this, &HistoryTarget::changed);
    connect(&m_specimens, &SpecimenProvider::canRedoChanged, this, &HistoryTarget::changed);
}

bool SpecimenHistoryTarget::canUndo() const
{
    return m_specimens.canUndo();
}

bool SpecimenHistoryTarget::canRedo() const
{
    return m_specimens.canRedo();
}

void SpecimenHistoryTarget::undo()
{
    m_specimens.undo();
}

void SpecimenHistoryTarget::redo()
{
    m_specimens.redo();
}

} // namespace duvuved
