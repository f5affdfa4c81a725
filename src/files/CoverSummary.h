#pragma once

#include "categories/Category.h"
#include "categories/CellCategories.h"
#include "categories/GridDimensions.h"
#include "categories/SelectionArea.h"
#include "specimens/ScaleCalibration.h"
#include "specimens/Specimen.h"

#include <QList>
#include <QSizeF>
#include <QString>

#include <optional>

namespace duvuved {

class Messages;

// What a summary adds up: grid cells by category, animals by species or outlined area by
// species.
enum class SummaryKind { Categories, Fauna, Flora };

// One line of a summary.
struct SummaryRow
{
    QString group;     // the species group; empty for a category
    QString name;      // the category's shown name or the species name
    QString color;     // the category's or group's colour as stored
    double amount = 0; // cells, animals or cm²
    double share = 0;  // of the whole the summary adds up, 0 to 1
    // Percent of the grid's cells (categories), animals per m² (fauna) or percent of the
    // quadrat's area (flora); none while the quadrat cannot be measured.
    std::optional<double> perQuadrat;

    bool operator==(const SummaryRow &) const = default;
};

// The figures of one mode's work, kept as the user works.
struct CoverSummary
{
    SummaryKind kind = SummaryKind::Categories;
    QList<SummaryRow> rows;
    // The grid's cells without a category; categories only.
    std::optional<SummaryRow> uncategorised;
    double total = 0;             // the grid's cells, all animals, or all outlined cm²
    bool measuresQuadrat = false; // whether the per-quadrat figures are there

    bool isEmpty() const { return rows.isEmpty(); }
    // The total line's per-quadrat figure: the rows' (and the uncategorised cells') added up;
    // none while the quadrat is not measured.
    std::optional<double> totalPerQuadrat() const;
    bool operator==(const CoverSummary &) const = default;
};

// The grid's cells per category, in the categories' order; a category without cells stays
// out. Cells outside 1 .. rows × cols (left from a larger grid) are not counted.
CoverSummary summariseCategories(const QList<Category> &categories, const CellCategories &cells,
                                 const GridDimensions &grid, const Messages &messages);

// The specimens of `type` per species, in order of first occurrence. A missing or zero
// abundance counts as one animal, a missing area as 0 cm². The per-quadrat figures need the
// locked quadrat (`quadrat`, canvas units) and a completed calibration, or the true size of
// the frame the locked quadrat is fitted to (`frameCm`), which needs no calibration.
CoverSummary summariseSpecimens(const QList<Specimen> &specimens, SpecimenType type,
                                const std::optional<SelectionArea> &quadrat,
                                const ScaleCalibration &calibration,
                                const std::optional<QSizeF> &frameCm = std::nullopt);

// The quadrat's area in cm², or none while it cannot be measured: the frame's true area when
// the quadrat is fitted to a frame, else the rectangle under the calibration.
std::optional<double> quadratAreaCm2(const std::optional<SelectionArea> &quadrat,
                                     const ScaleCalibration &calibration,
                                     const std::optional<QSizeF> &frameCm = std::nullopt);

} // namespace duvuved
