/*
 * Converts layer names to and from their text forms through one six-entry table, lists the names
 * in table order, and gives each name's z-index.
 */
#include "LayerName.h"

#include <array>
#include <utility>

namespace duvuved {

namespace {

// The entries follow the enum order, bottom to top, and allLayerNames returns them in this order.
constexpr std::array<std::pair<LayerName, const char *>, 6> kNames{{
    {LayerName::Image, "image"},
    {LayerName::Selection, "selection"},
    {LayerName::Grid, "grid"},
    {LayerName::Fauna, "fauna"},
    {LayerName::Flora, "flora"},
    {LayerName::ScaleCalibration, "scaleCalibration"},
}};

} // namespace

QString toString(LayerName name)
{
    for (const auto &[value, text] : kNames)
        if (value == name)
            return QString::fromLatin1(text);
    return {};
}

// Matching is exact and case-sensitive, so "Image" gives nullopt.
std::optional<LayerName> layerNameFromString(QStringView text)
{
    for (const auto &[value, name] : kNames)
        if (text == QLatin1String(name))
            return value;
    return std::nullopt;
}

QList<LayerName> allLayerNames()
{
    QList<LayerName> names;
    for (const auto &entry : kNames)
        names.append(entry.first);
    return names;
}

// The z-index is the enum's underlying value, so reordering the enum changes the drawing order.
int layerZIndex(LayerName name)
{
    return int(name);
}

} // namespace duvuved
