#pragma once

#include <QColor>
#include <QString>

namespace duvuved {

// A category colour (often translucent) as it shows over the panel's white background, made
// opaque so that a shadow under a button or swatch does not show through it. Light grey when
// the colour cannot be read.
QColor categoryFillOnPaper(const QString &color);

} // namespace duvuved
