/*
 * Builds the table behind a mode's cover summary. summariseCategories counts grid cells per
 * category and adds an uncategorised line; summariseSpecimens sums animals or outlined area per
 * species. Both fill amounts and a total, shareOut turns each row into a fraction of that total,
 * and per-quadrat figures are added where the grid or quadrat can be measured, with quadratAreaCm2
 * giving the quadrat's area.
 */
#include "CoverSummary.h"

#include "categories/CategoryDisplayName.h"
#include "specimens/geometry/ShapeArea.h"

#include <QHash>

namespace duvuved {

namespace {

// Turns cm² into m² for fauna densities: 2500 cm² is 0.25 m².
constexpr double kCm2PerM2 = 10'000;

void shareOut(CoverSummary &summary)
{
    for (SummaryRow &row : summary.rows)
        row.share = summary.total > 0 ? row.amount / summary.total : 0;
}

} // namespace

std::optional<double> CoverSummary::totalPerQuadrat() const
{
    if (!measuresQuadrat)
        return std::nullopt;
    double sum = 0;
    for (const SummaryRow &row : rows)
        sum += row.perQuadrat.value_or(0);
    if (uncategorised)
        sum += uncategorised->perQuadrat.value_or(0);
    return sum;
}

std::optional<double> quadratAreaCm2(const std::optional<SelectionArea> &quadrat,
                                     const ScaleCalibration &calibration,
                                     const std::optional<QSizeF> &frameCm)
{
    // A frame's true size wins over the calibration, but only while a quadrat exists: a 50 × 40 cm
    // frame gives 2000 cm².
    if (quadrat && frameCm && frameCm->width() > 0 && frameCm->height() > 0)
        return frameCm->width() * frameCm->height();
    const std::optional<double> perCm = pixelsPerCentimetre(calibration);
    if (!quadrat || !perCm || quadrat->width <= 0 || quadrat->height <= 0)
        return std::nullopt;
    // Each side is turned from canvas units to centimetres: 400 × 300 at 20 per cm is 20 × 15 =
    // 300 cm².
    return (quadrat->width / *perCm) * (quadrat->height / *perCm);
}

CoverSummary summariseCategories(const QList<Category> &categories, const CellCategories &cells,
                                 const GridDimensions &grid, const Messages &messages)
{
    CoverSummary summary;
    summary.kind = SummaryKind::Categories;
    const int gridCells = std::max(0, grid.cellCount());
    summary.total = gridCells;
    summary.measuresQuadrat = gridCells > 0;

    QHash<QString, int> counts;
    int categorised = 0;
    cells.forEach([&](int cell, const Category &category) {
        // With a zero-cell grid every cell is skipped, so no row is made and the divisions by
        // gridCells below never run.
        if (cell < 1 || cell > gridCells)
            return;
        ++counts[category.id];
        ++categorised;
    });
    for (const Category &category : categories) {
        const int count = counts.value(category.id);
        if (count == 0)
            continue;
        SummaryRow row;
        row.name = categoryDisplayName(category, messages);
        row.color = category.color;
        row.amount = count;
        row.perQuadrat = 100.0 * count / gridCells;
        summary.rows.append(row);
    }
    // Example: 100 cells with 30 of A and 10 of B give rows of 30% and 10% and an uncategorised
    // line of 60 cells, 60%.
    if (!summary.rows.isEmpty()) {
        SummaryRow rest;
        rest.amount = gridCells - categorised;
        rest.perQuadrat = 100.0 * rest.amount / gridCells;
        summary.uncategorised = rest;
    }
    shareOut(summary);
    if (summary.uncategorised)
        summary.uncategorised->share = summary.uncategorised->amount / gridCells;
    return summary;
}

CoverSummary summariseSpecimens(const QList<Specimen> &specimens, SpecimenType type,
                                const std::optional<SelectionArea> &quadrat,
                                const ScaleCalibration &calibration,
                                const std::optional<QSizeF> &frameCm)
{
    CoverSummary summary;
    summary.kind = type == SpecimenType::Fauna ? SummaryKind::Fauna : SummaryKind::Flora;
    QHash<QString, qsizetype> rowOf;
    for (const Specimen &specimen : specimens) {
        if (specimen.type != type)
            continue;
        // The NUL between the ids keeps group "ab" with species "c" apart from group "a" with
        // species "bc".
        const QString key = specimen.groupId + QChar(0) + specimen.speciesId;
        auto found = rowOf.find(key);
        if (found == rowOf.end()) {
            found = rowOf.insert(key, summary.rows.size());
            summary.rows.append(
                {specimen.group, specimen.speciesName, specimen.groupColor, 0, 0, std::nullopt});
        }
        const double amount =
            type == SpecimenType::Fauna
                ? double(specimen.abundance.value_or(0) > 0 ? *specimen.abundance : 1)
                : specimen.area.value_or(0);
        summary.rows[*found].amount += amount;
        summary.total += amount;
    }
    shareOut(summary);
    if (const std::optional<double> area = quadratAreaCm2(quadrat, calibration, frameCm);
        area && !summary.rows.isEmpty()) {
        summary.measuresQuadrat = true;
        for (SummaryRow &row : summary.rows)
            row.perQuadrat = type == SpecimenType::Fauna ? row.amount / (*area / kCm2PerM2)
                                                         : 100.0 * row.amount / *area;
    }
    return summary;
}

} // namespace duvuved
