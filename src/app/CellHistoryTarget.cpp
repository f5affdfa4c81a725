/*
 * Adapts HistoryProvider to the HistoryTarget interface. Each query and action forwards unchanged.
 * Either availability signal is re-emitted as changed, so a listener re-reads both.
 */
#include "CellHistoryTarget.h"

#include "categories/HistoryProvider.h"

namespace duvuved {

CellHistoryTarget::CellHistoryTarget(HistoryProvider &history, QObject *parent)
    : HistoryTarget(parent), m_history(history)
{
    connect(&m_history, &HistoryProvider::canUndoChanged, this, &HistoryTarget::changed);
    connect(&m_history, &HistoryProvider::canRedoChanged, this, &HistoryTarget::changed);
}

bool CellHistoryTarget::canUndo() const
{
    return m_history.canUndo();
}

bool CellHistoryTarget::canRedo() const
{
    return m_history.canRedo();
}

void CellHistoryTarget::undo()
{
    m_history.undo();
}

void CellHistoryTarget::redo()
{
    m_history.redo();
}

} // namespace duvuved
