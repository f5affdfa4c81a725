#pragma once

#include "categories/Category.h"
#include "categories/GridDimensions.h"
#include "categories/QuadratFrame.h"
#include "categories/SelectionArea.h"
#include "species/DeletedEntry.h"
#include "species/Species.h"
#include "species/SpeciesGroup.h"
#include "specimens/ScaleCalibration.h"
#include "specimens/Specimen.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace duvuved {

// A whole analysis as gathered for saving and as handed back after reading, all positions in
// canvas space. A member that is none was absent from the file (or is not to be written);
// loading applies only the members that are present. The writer needs `selectionArea`; for
// the other members the file must hold it writes, when none, an empty object, list or text, a
// 15 × 15 grid and a rotation of 0.
struct AnalysisData
{
    struct SelectionMetadata
    {
        // Whether the rectangle was drawn by the user (true) or stands in for the whole image
        // (false); none when a file's member is missing or is not a boolean.
        std::optional<bool> wasUserDefined;

        bool operator==(const SelectionMetadata &) const = default;
    };

    QString name;    // the file name chosen for saving, without ".json"
    QString station; // a missing station reads as ""
    std::optional<SelectionArea> selectionArea;
    std::optional<GridDimensions> gridDimensions;
    std::optional<SelectionMetadata> selectionMetadata;
    // The frame's corners when the quadrat is fitted to them; none for a rectangle alone.
    std::optional<QuadratFrame> quadratFrame;
    std::optional<QMap<int, QString>> categories; // cell number → category id
    std::optional<QList<Category>> categoryDefinitions;
    std::optional<double> imageRotation; // degrees
    std::optional<QList<Specimen>> specimens;
    // Specimen entries of a type this program does not know, as compact JSON text: shown
    // nowhere, kept as they were read and written back after the others.
    QList<QByteArray> unknownSpecimens;
    std::optional<ScaleCalibration> scaleCalibration; // written only when present
    // The catalog records keep the members they came with, in their order. Each list is
    // written only when present and not empty.
    std::optional<QList<SpeciesGroup>> customSpeciesGroups;
    std::optional<QList<Species>> customSpecies;
    std::optional<QList<DeletedEntry>> deletedSpeciesEntries;

    bool operator==(const AnalysisData &) const = default;
};

} // namespace duvuved
