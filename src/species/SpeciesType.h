#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace duvuved {

// The analysis mode a species group is offered in; the text forms are "fauna" and "flora".
// Records keep the text as it came from a file, so a group of any other type is simply never
// offered; this enumeration is for asking the catalog.
enum class SpeciesType { Fauna, Flora };

QString toString(SpeciesType type);
std::optional<SpeciesType> speciesTypeFromString(QStringView text);

} // namespace duvuved
