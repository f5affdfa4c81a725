/*
 * Maps the ids of the built-in categories to the fixed labels the R scripts expect, and falls back
 * to the category's own name for any other id.
 */
#include "RExportLabels.h"

#include <array>
#include <utility>

namespace duvuved {

std::optional<QString> rLabelForCategoryId(QStringView id)
{
    // "×" is the multiplication sign U+00D7.
    static const std::array<std::pair<QString, QString>, 13> labels{{
        {QStringLiteral("110b59d0-3d2f-4b18-b0af-31c67785627f"), QStringLiteral("Maerl vivant")},
        {QStringLiteral("b02d2a12-655d-4b50-8907-9bfda7ccf065"), QStringLiteral("Maerl mort")},
        {QStringLiteral("affb99d9-656d-4095-8292-e499c3e5303d"), QStringLiteral("Sediment")},
        {QStringLiteral("32078791-758a-4aa6-90e6-26ef1a8b1f07"), QStringLiteral("Autre")},
        {QStringLiteral("0f518aea-4242-452f-ac66-8fb8a9c10326"), QStringLiteral("Faune")},
        {QStringLiteral("ffa3d682-48bf-409e-9e1e-9333bf0115b8"), QStringLiteral("Algues")},
        {QStringLiteral("1dd8a9aa-270e-45e6-bba7-da0e772bb8e9"),
         QStringLiteral("Corallines encroutantes")},
        {QStringLiteral("5b2e267a-cbca-4ad4-adcb-1f219ed5c59a"),
         QStringLiteral("Maerl vivant \u00d7 Maerl mort")},
        {QStringLiteral("de540994-a71c-4415-8c57-d3b530f34d75"),
         QStringLiteral("Maerl vivant \u00d7 Sediment")},
        {QStringLiteral("7fd205e9-8e95-429a-bc40-851b817a5487"),
         QStringLiteral("Maerl mort \u00d7 Sediment")},
        {QStringLiteral("d0794d6b-e4fa-4958-86bc-863b90e01758"), QStringLiteral("Coquilles vides")},
        {QStringLiteral("aaf19d1c-cb27-4bd6-9dc3-4f7980842002"),
         QStringLiteral("Coquilles vides \u00d7 Sediment")},
        {QStringLiteral("4e898420-04ec-462b-8241-0b0eee32baf6"), QStringLiteral("Cyanobacteries")},
    }};
    // A linear scan over the thirteen entries; the id must match a key exactly, with no trimming
    // or case folding.
    for (const auto &[key, label] : labels) {
        if (key == id)
            return label;
    }
    return std::nullopt;
}

QString rCategoryLabel(const Category &category)
{
    // Any id not found in the table gives the name stored in the category, unchanged.
    return rLabelForCategoryId(category.id).value_or(category.name);
}

} // namespace duvuved
