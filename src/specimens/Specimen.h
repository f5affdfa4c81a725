#pragma once

#include "specimens/geometry/ShapeCoordinates.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringView>

#include <optional>
#include <variant>

namespace duvuved {

// The text forms are "fauna" and "flora".
enum class SpecimenType { Fauna, Flora };

QString toString(SpecimenType type);
std::optional<SpecimenType> specimenTypeFromString(QStringView text);

// One identified organism. Fauna specimens are a list of points (one per marked animal),
// flora specimens an outline.
using SpecimenCoordinates = std::variant<QList<QPointF>, ShapeCoordinates>;

struct Specimen
{
    QString id; // version-4 UUID given by the store
    SpecimenType type = SpecimenType::Fauna;
    QString speciesName;
    QString speciesId;
    QString group;
    QString groupId;
    QString groupColor;
    SpecimenCoordinates coordinates;
    int roiIndex = 0;
    QString createdAt;            // ISO 8601 UTC with milliseconds
    std::optional<int> abundance; // fauna only
    std::optional<double> area;   // flora only, cm²

    // The outline, or null when the coordinates are a point list.
    const ShapeCoordinates *shape() const { return std::get_if<ShapeCoordinates>(&coordinates); }

    bool operator==(const Specimen &) const = default;
};

} // namespace duvuved
