#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace duvuved::Icons {

// An icon drawn from the embedded Material icon font, e.g. icon("grid_on", Theme::primary).
// An unknown glyph name gives an empty icon and a logged warning.
QIcon icon(const QString &glyph, const QColor &color, int size = 24);
QPixmap pixmap(const QString &glyph, const QColor &color, int size = 24,
               qreal devicePixelRatio = 1.0);
// The font's character for a glyph name; a null QChar when the name is unknown.
QChar glyphChar(const QString &glyph);
bool hasGlyph(const QString &glyph);
// The family name of the embedded icon font.
QString fontFamily();

} // namespace duvuved::Icons
