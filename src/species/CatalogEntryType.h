#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace duvuved {

// What a deletion entry or a rename item refers to; the text forms are "species" and "group".
enum class CatalogEntryType { Species, Group };

QString toString(CatalogEntryType type);
std::optional<CatalogEntryType> catalogEntryTypeFromString(QStringView text);

} // namespace duvuved
