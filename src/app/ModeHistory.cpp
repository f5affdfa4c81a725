/*
 * Forwards undo, redo and their availability to one of two histories, chosen on every call from
 * the specimen provider's analysis mode: the cell history in categories mode and the specimen
 * history otherwise. Both inner histories are children of this object.
 */
#include "ModeHistory.h"

#include "CellHistoryTarget.h"
#include "SpecimenHistoryTarget.h"
#include "specimens/SpecimenProvider.h"

namespace duvuved {

ModeHistory::ModeHistory(SpecimenProvider &specimens, HistoryProvider &cells, QObject *parent)
    : HistoryTarget(parent), m_specimens(specimens), m_cells(new CellHistoryTarget(cells, this)),
      m_specimenHistory(new SpecimenHistoryTarget(specimens, this))
{
    // A mode switch changes which history answers canUndo and canRedo, so it is reported as a
    // change too.
    connect(&m_specimens, &SpecimenProvider::analysisModeChanged, this, &HistoryTarget::changed);
    connect(m_cells, &HistoryTarget::changed, this, &HistoryTarget::changed);
    connect(m_specimenHistory, &HistoryTarget::changed, this, &HistoryTarget::changed);
}

AnalysisMode ModeHistory::mode() const
{
    return m_specimens.analysisMode();
}

HistoryTarget &ModeHistory::current() const
{
    return mode() == AnalysisMode::Categories ? *m_cells : *m_specimenHistory;
}

bool ModeHistory::canUndo() const
{
    return current().canUndo();
}

bool ModeHistory::canRedo() const
{
    return current().canRedo();
}

void ModeHistory::undo()
{
    current().undo();
}

void ModeHistory::redo()
{
    current().redo();
}

} // namespace duvuved
