#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace duvuved {

// The six layers of the canvas in their fixed drawing order, bottom to top; the text forms
// are "image", "selection", "grid", "fauna", "flora", "scaleCalibration".
enum class LayerName { Image, Selection, Grid, Fauna, Flora, ScaleCalibration };

QString toString(LayerName name);
std::optional<LayerName> layerNameFromString(QStringView text);
// All six names, bottom to top.
QList<LayerName> allLayerNames();
// The fixed z-order: image 0 … scaleCalibration 5.
int layerZIndex(LayerName name);

} // namespace duvuved
