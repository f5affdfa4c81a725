/*
 * Runs the specimen store: edits and undo steps pass through replaceList, which measures flora
 * areas under the calibration in force, ignores a list equal to the current one, records a real
 * change in its kind's history and republishes. Fauna and flora each keep a list, history and
 * number counter; undo, redo and batches act on the kind the analysis mode selects. Scale changes
 * go through changeScale, which re-measures flora without a step. Changes that may alter a reader
 * end in settle, which emits only the signals whose values moved.
 */
#include "SpecimenProvider.h"

#include "AreaUpkeep.h"
#include "SpecimenCompletion.h"
#include "SpecimenLog.h"
#include "species/SpeciesProvider.h"

#include <QDateTime>
#include <QUuid>

#include <algorithm>
#include <climits>
#include <utility>

namespace duvuved {

namespace {

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// The number after the highest loaded one; numbering starts at 1 whatever a file holds.
qint64 numberAfter(const SpecimenList &list)
{
    // Starting from 0 ignores numbers at or below 0: loaded 3, 7 and 2 give 8, an empty list gives
    // 1; qint64 keeps INT_MAX + 1 from overflowing.
    qint64 highest = 0;
    for (const SpecimenRef &specimen : list)
        highest = std::max<qint64>(highest, specimen->value().roiIndex);
    return highest + 1;
}

} // namespace

SpecimenProvider::SpecimenProvider(SpeciesProvider &species, QObject *parent)
    : QObject(parent), m_species(species)
{
    // The published list gets the catalog before anything is published, and again on each
    // catalogChanged.
    m_published.setCatalog(m_species.species());
    // Announcing the starting calibration as already known keeps the first settle from emitting an
    // unchanged calibration.
    m_announced.calibration = m_scale.calibration();
    connect(&m_species, &SpeciesProvider::catalogChanged, this,
            &SpecimenProvider::onCatalogChanged);
}

// --- Readers ---

bool SpecimenProvider::canUndo() const
{
    const auto kind = modeKind();
    return kind && history(*kind).canUndo();
}

bool SpecimenProvider::canRedo() const
{
    const auto kind = modeKind();
    return kind && history(*kind).canRedo();
}

const SpecimenHistory &SpecimenProvider::history(SpecimenType type) const
{
    return type == SpecimenType::Flora ? m_floraHistory : m_faunaHistory;
}

int SpecimenProvider::nextNumber(SpecimenType type) const
{
    const qint64 next = type == SpecimenType::Flora ? m_nextFloraNumber : m_nextFaunaNumber;
    // Clamped the same way addSpecimen clamps the number it hands out.
    return int(std::min<qint64>(next, INT_MAX));
}

// --- Mode, choice and tool ---

void SpecimenProvider::setAnalysisMode(AnalysisMode mode)
{
    // The same mode again keeps the chosen group, species and template, and emits nothing.
    if (mode == m_mode)
        return;
    // A gesture cannot span a mode switch: a batch left open would swallow the changes of
    // its kind until some later gesture of that kind closed it.
    if (const auto kind = modeKind())
        historyOf(*kind).endBatch(listOf(*kind));
    m_mode = mode;
    m_selectedGroupId.reset();
    m_selectedSpeciesId.reset();
    // Cleared directly: with no group or species chosen, rebuilding would give no template anyway.
    m_template.reset();
    settle();
}

void SpecimenProvider::setSelectedGroupId(const std::optional<QString> &groupId)
{
    m_selectedGroupId = groupId;
    rebuildTemplate();
    settle();
}

void SpecimenProvider::setSelectedSpeciesId(const std::optional<QString> &speciesId)
{
    m_selectedSpeciesId = speciesId;
    rebuildTemplate();
    settle();
}

void SpecimenProvider::setDrawingTool(DrawingTool tool)
{
    m_drawingTool = tool;
    settle();
}

// --- Specimens ---

QString SpecimenProvider::addSpecimen(const Specimen &specimen)
{
    Specimen added = specimen;
    added.id = newId();
    added.createdAt = now();
    // A reference to the type's own counter, so only that type's numbering advances.
    qint64 &counter = added.type == SpecimenType::Flora ? m_nextFloraNumber : m_nextFaunaNumber;
    // The specimen gets the counter clamped into int while the counter itself goes on in qint64,
    // so past INT_MAX every new specimen is numbered INT_MAX.
    added.roiIndex = int(std::min<qint64>(counter, INT_MAX));
    ++counter;
    // A changed copy of the list goes to replaceList, which records the whole change as one step.
    SpecimenList list = listOf(added.type);
    list.append(makeStoredSpecimen(added));
    replaceList(added.type, std::move(list), Recording::Record);
    settle();
    return added.id;
}

void SpecimenProvider::removeSpecimen(const QString &id)
{
    const auto hasId = [&id](const SpecimenRef &specimen) { return specimen->value().id == id; };
    // Flora is searched first and the loop stops at the first list that lost a specimen, so an
    // identifier in both lists is removed from flora alone.
    for (const SpecimenType type : {SpecimenType::Flora, SpecimenType::Fauna}) {
        SpecimenList list = listOf(type);
        if (list.removeIf(hasId) == 0)
            continue;
        replaceList(type, std::move(list), Recording::Record);
        break;
    }
    settle();
}

void SpecimenProvider::updateSpecimen(const QString &id, const SpecimenChanges &changes)
{
    for (const SpecimenType type : {SpecimenType::Flora, SpecimenType::Fauna}) {
        SpecimenList list = listOf(type);
        bool found = false;
        for (SpecimenRef &stored : list) {
            if (stored->value().id != id)
                continue;
            found = true;
            // The changed copy goes into a new stored specimen that takes the old reference's
            // place in the list copy.
            SpecimenRef updated = makeStoredSpecimen(changes.appliedTo(stored->value()));
            // Only new coordinates on a flora specimen under a calibration in force are measured
            // here; otherwise the area is the changed one or the old one.
            if (type == SpecimenType::Flora && changes.coordinates &&
                m_scale.calibration().isCalibrated)
                updated = measureNewOutline(updated, m_scale.calibration());
            stored = std::move(updated);
        }
        if (!found)
            continue;
        replaceList(type, std::move(list), Recording::Record);
        break;
    }
    settle();
}

void SpecimenProvider::setSpecimens(const QList<Specimen> &specimens)
{
    SpecimenList fauna;
    SpecimenList flora;
    for (Specimen specimen : specimens) {
        // The loop works on a copy, so the caller's specimens keep their missing group details.
        completeFromCatalog(specimen, m_species);
        (specimen.type == SpecimenType::Flora ? flora : fauna)
            .append(makeStoredSpecimen(std::move(specimen)));
    }
    // Measured before the histories restart, so that nothing can be undone right after.
    if (auto measured = refreshAreas(flora, m_scale.calibration()))
        flora = std::move(*measured);
    // Set directly rather than through replaceList, so no history step is recorded before both
    // histories restart.
    m_fauna = fauna;
    m_flora = flora;
    m_faunaHistory.restart(m_fauna);
    m_floraHistory.restart(m_flora);
    m_nextFaunaNumber = numberAfter(m_fauna);
    m_nextFloraNumber = numberAfter(m_flora);
    publish();
    settle();
}

void SpecimenProvider::refit(const CanvasRefit &refit)
{
    // One mover for the lists and both histories, which share their specimens.
    StoredSpecimenRefit refitted(refit);
    m_fauna = refitted(m_fauna);
    m_flora = refitted(m_flora);
    m_faunaHistory.refit(refitted);
    m_floraHistory.refit(refitted);
    publish();
    // A moved calibration that withCalibration refuses leaves the scale as it was.
    if (const auto next = m_scale.withCalibration(refitCalibration(m_scale.calibration(), refit)))
        changeScale(*next);
    settle();
}

// --- History ---

void SpecimenProvider::undo()
{
    // In CATEGORIES mode, or with no step left, the lists stay but settle still runs.
    if (const auto kind = modeKind())
        if (auto snapshot = historyOf(*kind).undo())
            replaceList(*kind, std::move(*snapshot), Recording::Restore);
    settle();
}

void SpecimenProvider::redo()
{
    if (const auto kind = modeKind())
        if (auto snapshot = historyOf(*kind).redo())
            replaceList(*kind, std::move(*snapshot), Recording::Restore);
    settle();
}

void SpecimenProvider::beginBatchUpdate()
{
    // No settle: opening a batch changes no announced reader.
    if (const auto kind = modeKind())
        historyOf(*kind).beginBatch(listOf(*kind));
}

void SpecimenProvider::endBatchUpdate()
{
    // Closes the mode's kind only; setAnalysisMode already closed a batch opened in another mode.
    if (const auto kind = modeKind())
        historyOf(*kind).endBatch(listOf(*kind));
    settle();
}

// --- Scale ---

void SpecimenProvider::setScaleCalibration(const ScaleCalibration &calibration)
{
    // None comes back for a calibration with a number that is not finite.
    const std::optional<ScaleState> next = m_scale.withCalibration(calibration);
    if (!next) {
        qCWarning(lcSpecimens) << "Ignored a scale calibration holding a number that is not finite";
        return;
    }
    changeScale(*next);
}

void SpecimenProvider::setIsDrawingScale(bool drawing)
{
    changeScale(m_scale.withDrawing(drawing));
}

void SpecimenProvider::addScalePoint(QPointF point)
{
    if (const std::optional<ScaleState> next = m_scale.withPoint(point))
        changeScale(*next);
}

void SpecimenProvider::clearScaleLine()
{
    changeScale(m_scale.cleared());
}

void SpecimenProvider::completeScaleCalibration()
{
    if (const std::optional<ScaleState> next = m_scale.completed())
        changeScale(*next);
}

// --- Internals ---

SpecimenList &SpecimenProvider::listOf(SpecimenType type)
{
    return type == SpecimenType::Flora ? m_flora : m_fauna;
}

const SpecimenList &SpecimenProvider::listOf(SpecimenType type) const
{
    return type == SpecimenType::Flora ? m_flora : m_fauna;
}

SpecimenHistory &SpecimenProvider::historyOf(SpecimenType type)
{
    return type == SpecimenType::Flora ? m_floraHistory : m_faunaHistory;
}

std::optional<SpecimenType> SpecimenProvider::modeKind() const
{
    switch (m_mode) {
    case AnalysisMode::Fauna:
        return SpecimenType::Fauna;
    case AnalysisMode::Flora:
        return SpecimenType::Flora;
    case AnalysisMode::Categories:
        break;
    }
    return std::nullopt;
}

void SpecimenProvider::replaceList(SpecimenType type, SpecimenList list, Recording recording)
{
    // A restored snapshot measured under an earlier calibration is measured again without a
    // step of its own: recording it would discard the redo steps and bring the same snapshot
    // back at every undo, so the history could never go further back.
    if (type == SpecimenType::Flora)
        if (auto measured = refreshAreas(list, m_scale.calibration()))
            list = std::move(*measured);
    SpecimenList &current = listOf(type);
    // Compared after measuring, so a list that only needed new areas still counts as a change.
    if (sameSpecimens(list, current))
        return;
    current = std::move(list);
    // A Restore replaces and publishes the list without touching the history.
    if (recording == Recording::Record)
        historyOf(type).listChanged(current);
    publish();
}

void SpecimenProvider::changeScale(const ScaleState &next)
{
    const ScaleState before = std::exchange(m_scale, next);
    // Re-measuring follows the calibration and takes no undo step of its own: every snapshot
    // comes back measured under the calibration in force, so such a step would undo to a list
    // that looks exactly like the current one, and the user's Undo would seem to do nothing.
    if (m_scale.measuresOtherwiseThan(before))
        replaceList(SpecimenType::Flora, m_flora, Recording::Restore);
    settle();
}

void SpecimenProvider::onCatalogChanged()
{
    m_published.setCatalog(m_species.species());
    publish();
    // The chosen identifiers may now name other catalog entries, or none, so the template is made
    // again.
    rebuildTemplate();
    settle();
}

void SpecimenProvider::rebuildTemplate()
{
    // Cleared first, so a choice the catalog no longer holds, or one missing half, leaves no
    // template.
    m_template.reset();
    if (!m_selectedGroupId || !m_selectedSpeciesId)
        return;
    const auto group = m_species.getGroupById(*m_selectedGroupId);
    const auto species = m_species.getSpeciesById(*m_selectedSpeciesId);
    if (group && species)
        m_template = SpecimenTemplate::make(*group, *species);
}

void SpecimenProvider::publish()
{
    m_published.publish(m_fauna + m_flora);
}

void SpecimenProvider::settle()
{
    // Each announced value is updated before its signal, so a slot that changes the store
    // again announces its own changes and nothing is announced twice.
    Announced &a = m_announced;
    // E.g. a slot on analysisModeChanged that sets another mode runs a nested settle, which sees
    // the new a.mode and emits the newer mode once.
    if (a.mode != m_mode)
        Q_EMIT analysisModeChanged(a.mode = m_mode);
    if (a.selectedGroupId != m_selectedGroupId)
        Q_EMIT selectedGroupIdChanged(a.selectedGroupId = m_selectedGroupId);
    if (a.selectedSpeciesId != m_selectedSpeciesId)
        Q_EMIT selectedSpeciesIdChanged(a.selectedSpeciesId = m_selectedSpeciesId);
    if (a.currentSpecimen != m_template)
        Q_EMIT currentSpecimenChanged(a.currentSpecimen = m_template);
    if (a.drawingTool != m_drawingTool)
        Q_EMIT drawingToolChanged(a.drawingTool = m_drawingTool);
    if (a.calibration != m_scale.calibration())
        Q_EMIT scaleCalibrationChanged(a.calibration = m_scale.calibration());
    if (a.isDrawingScale != m_scale.isDrawing())
        Q_EMIT isDrawingScaleChanged(a.isDrawingScale = m_scale.isDrawing());
    if (const double length = scaleLineLength(); !ScaleState::sameLength(a.scaleLineLength, length))
        Q_EMIT scaleLineLengthChanged(a.scaleLineLength = length);
    // Specimens are compared by the published version, not by content; the version is stored
    // before the signal, as for the others.
    if (a.specimensVersion != m_published.version()) {
        a.specimensVersion = m_published.version();
        Q_EMIT specimensChanged(m_published.list());
    }
    if (const bool can = canUndo(); a.canUndo != can)
        Q_EMIT canUndoChanged(a.canUndo = can);
    if (const bool can = canRedo(); a.canRedo != can)
        Q_EMIT canRedoChanged(a.canRedo = can);
}

} // namespace duvuved
