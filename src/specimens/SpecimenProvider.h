#pragma once

#include "PublishedSpecimens.h"
#include "ScaleCalibration.h"
#include "ScaleState.h"
#include "Specimen.h"
#include "SpecimenChanges.h"
#include "SpecimenHistory.h"
#include "SpecimenTemplate.h"
#include "StoredSpecimen.h"
#include "base/WorkflowTypes.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>

#include <optional>

namespace duvuved {

class SpeciesProvider;

// The store of the fauna and flora analyses: the analysis mode, the recorded specimens, the
// chosen group and species with the template made from them, the flora drawing tool, the
// scale calibration with its reference line, and one undo history for each kind of specimen.
//
// Specimens are published fauna first, then flora, each in order of adding, with the species
// name the catalog gives today; the records themselves and the undo snapshots keep the names
// as recorded. Every reader has its own signal, emitted only when its value really changed and
// only once the whole operation is done, so a slot always sees a settled store.
class SpecimenProvider : public QObject
{
    Q_OBJECT
public:
    explicit SpecimenProvider(SpeciesProvider &species, QObject *parent = nullptr);

    // --- Readers ---

    AnalysisMode analysisMode() const { return m_mode; }
    // Every specimen, fauna then flora, with species names as the catalog gives them.
    const QList<Specimen> &specimens() const { return m_published.list(); }
    int specimenCount(SpecimenType type) const { return int(listOf(type).size()); }
    const std::optional<SpecimenTemplate> &currentSpecimen() const { return m_template; }
    const std::optional<QString> &selectedGroupId() const { return m_selectedGroupId; }
    const std::optional<QString> &selectedSpeciesId() const { return m_selectedSpeciesId; }
    DrawingTool drawingTool() const { return m_drawingTool; }
    const ScaleCalibration &scaleCalibration() const { return m_scale.calibration(); }
    const QList<QPointF> &scaleLinePoints() const { return m_scale.calibration().scaleLinePoints; }
    bool isDrawingScale() const { return m_scale.isDrawing(); }
    double scaleLineLength() const { return m_scale.lineLength(); }
    // The history of the mode's kind; both false in CATEGORIES mode.
    bool canUndo() const;
    bool canRedo() const;

    // The specimens of one kind as recorded (names as they were when recorded), its history,
    // and the number its next specimen receives.
    const SpecimenList &recordedSpecimens(SpecimenType type) const { return listOf(type); }
    const SpecimenHistory &history(SpecimenType type) const;
    int nextNumber(SpecimenType type) const;

    // --- Changes ---

    // Clears the chosen group and species (and so the template) when the mode really changes.
    // Specimens, histories, calibration, drawing tool and scale drawing are kept; a batch
    // left open in the mode being left is closed, since no gesture spans a mode switch.
    void setAnalysisMode(AnalysisMode mode);
    void setSelectedGroupId(const std::optional<QString> &groupId);
    void setSelectedSpeciesId(const std::optional<QString> &speciesId);
    void setDrawingTool(DrawingTool tool);

    // Records a specimen: it receives a new identifier, the current time and the next number
    // of its type (numbers are never handed back, not even by removing or undoing). Returns
    // the identifier.
    QString addSpecimen(const Specimen &specimen);
    // Removes the specimen with the identifier from the flora list, or else from the fauna
    // list; an unknown identifier changes nothing. (A hand-edited file may give two specimens
    // of a list one identifier: both go.)
    void removeSpecimen(const QString &id);
    // Replaces the changed fields of the specimen with the identifier (flora list first; every
    // specimen of that list with the identifier).
    // New coordinates of a flora specimen are measured again while calibrated; when that
    // fails the area stays as it was.
    void updateSpecimen(const QString &id, const SpecimenChanges &changes);
    // Replaces both lists (a loaded analysis): specimens without a group name or colour are
    // completed from the catalog, both histories restart with nothing to undo, and each
    // type's numbering continues after its highest loaded number.
    void setSpecimens(const QList<Specimen> &specimens);

    // The photo's surface changed: the specimens, every undo snapshot and the scale line keep
    // their place on the photo, without an undo step. Flora areas are measured again only
    // where the moved calibration measures them otherwise.
    void refit(const CanvasRefit &refit);

    // The history of the mode's kind; nothing happens in CATEGORIES mode. A restored flora
    // snapshot measured under an earlier calibration comes back measured under the one in
    // force, without a step of its own.
    void undo();
    void redo();
    void beginBatchUpdate();
    void endBatchUpdate();

    // Replaces the calibration record. One holding a length or point that is not finite is
    // ignored (and logged): it could never measure an area.
    void setScaleCalibration(const ScaleCalibration &calibration);
    void setIsDrawingScale(bool drawing);
    // Adds a point to the reference line (see ScaleState::withPoint) and takes the calibration
    // out of force. A point that is not finite is ignored.
    void addScalePoint(QPointF point);
    // Empties the line and ends scale drawing; the calibration is no longer in force.
    void clearScaleLine();
    // Puts the calibration in force with the line's length, when both that length and the
    // reference length are finite and above 0; otherwise nothing happens.
    void completeScaleCalibration();

Q_SIGNALS:
    void analysisModeChanged(duvuved::AnalysisMode mode);
    void selectedGroupIdChanged(const std::optional<QString> &groupId);
    void selectedSpeciesIdChanged(const std::optional<QString> &speciesId);
    void currentSpecimenChanged(const std::optional<duvuved::SpecimenTemplate> &current);
    void drawingToolChanged(duvuved::DrawingTool tool);
    void scaleCalibrationChanged(const duvuved::ScaleCalibration &calibration);
    void isDrawingScaleChanged(bool drawing);
    void scaleLineLengthChanged(double length);
    void specimensChanged(const QList<duvuved::Specimen> &specimens);
    void canUndoChanged(bool canUndo);
    void canRedoChanged(bool canRedo);

private:
    enum class Recording { Record, Restore };

    // The reader values last announced through the signals.
    struct Announced
    {
        AnalysisMode mode = AnalysisMode::Categories;
        std::optional<QString> selectedGroupId;
        std::optional<QString> selectedSpeciesId;
        std::optional<SpecimenTemplate> currentSpecimen;
        DrawingTool drawingTool = DrawingTool::Freehand;
        ScaleCalibration calibration;
        bool isDrawingScale = false;
        double scaleLineLength = 0;
        quint64 specimensVersion = 0;
        bool canUndo = false;
        bool canRedo = false;
    };

    SpecimenList &listOf(SpecimenType type);
    const SpecimenList &listOf(SpecimenType type) const;
    SpecimenHistory &historyOf(SpecimenType type);
    std::optional<SpecimenType> modeKind() const;

    // Makes `list` the kind's list; flora areas are kept in line with the calibration first.
    // A real change is recorded in the kind's history unless it restores a snapshot.
    void replaceList(SpecimenType type, SpecimenList list, Recording recording);
    // Makes `next` the scale; flora areas are measured again, without an undo step, when it
    // measures otherwise.
    void changeScale(const ScaleState &next);
    void onCatalogChanged();
    void rebuildTemplate();
    void publish();
    // Emits the signal of every reader whose value differs from the one last announced.
    void settle();

    SpeciesProvider &m_species;
    AnalysisMode m_mode = AnalysisMode::Categories;
    SpecimenList m_fauna;
    SpecimenList m_flora;
    SpecimenHistory m_faunaHistory;
    SpecimenHistory m_floraHistory;
    qint64 m_nextFaunaNumber = 1;
    qint64 m_nextFloraNumber = 1;
    std::optional<QString> m_selectedGroupId;
    std::optional<QString> m_selectedSpeciesId;
    std::optional<SpecimenTemplate> m_template;
    DrawingTool m_drawingTool = DrawingTool::Freehand;
    ScaleState m_scale;

    PublishedSpecimens m_published;

    Announced m_announced;
};

} // namespace duvuved
