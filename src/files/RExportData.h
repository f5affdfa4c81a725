#pragma once

#include "categories/CellCategories.h"
#include "categories/GridDimensions.h"
#include "specimens/Specimen.h"

#include <QList>
#include <QString>

namespace duvuved {

// What the R export files are made from, taken from the state holders at the moment of export.
struct RExportData
{
    QString station;       // as typed, not trimmed
    QString imageFilename; // unknownImage() when no image is loaded
    CellCategories cellCategories;
    QList<Specimen> specimens; // in the order the specimen store lists them
    GridDimensions gridDimensions;

    static QString unknownImage() { return QStringLiteral("unknown-image"); }

    int categorisedCellCount() const { return cellCategories.size(); }
    // Categorised cells among 1..rows × cols, the cells the category file writes.
    int categorisedGridCellCount() const;
    // Rows × cols, 0 for a grid without cells.
    int gridCellCount() const;
    int specimenCount(SpecimenType type) const;

    bool hasCategoryData() const { return !cellCategories.isEmpty(); }
    bool hasFaunaData() const { return specimenCount(SpecimenType::Fauna) > 0; }
    bool hasFloraData() const { return specimenCount(SpecimenType::Flora) > 0; }
    bool hasAnyData() const { return hasCategoryData() || hasFaunaData() || hasFloraData(); }

    bool operator==(const RExportData &) const = default;
};

} // namespace duvuved
