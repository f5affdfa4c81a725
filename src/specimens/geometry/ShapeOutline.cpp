/*
 * Derives the drawing inputs of a shape from its coordinates. The symbol is chosen by type alone.
 * The outline is computed from the radius or the sizes, or read back from the stored path. The
 * fill colour is made by editing the text of a hex colour.
 */
#include "ShapeOutline.h"

#include "ShapePath.h"

#include <cmath>
#include <numbers>

namespace duvuved {

QString getShapeSymbol(const ShapeCoordinates &shape)
{
    const auto type = shape.type();
    // A shape whose type cannot be told gets the same filled dot as the fallback after the switch.
    if (!type)
        return QStringLiteral("\u25CF");
    switch (*type) {
    case ShapeType::Circle:
        return QStringLiteral("\u25CB");
    case ShapeType::Rectangle:
        return QStringLiteral("\u25A2");
    case ShapeType::Polygon:
        return QStringLiteral("\u25BD");
    case ShapeType::Freehand:
        return QStringLiteral("\u270F");
    }
    return QStringLiteral("\u25CF");
}

QList<QPointF> shapeToPoints(const ShapeCoordinates &shape)
{
    const auto type = shape.type();
    if (type == ShapeType::Circle && hasExtent(shape.radius)) {
        // Angles step by 2π/64; i stops at 63, so the angle never reaches 2π and the closing point
        // is appended separately.
        constexpr int segments = 64;
        const double radius = *shape.radius;
        QList<QPointF> points;
        points.reserve(segments + 1);
        for (int i = 0; i < segments; ++i) {
            const double angle = double(i) / segments * 2 * std::numbers::pi;
            points.append({shape.x + radius * std::cos(angle), shape.y + radius * std::sin(angle)});
        }
        points.append(points.first()); // closes exactly, where sin(2π) would leave a crumb
        return points;
    }
    if (type == ShapeType::Rectangle && hasExtent(shape.width) && hasExtent(shape.height)) {
        // Unlike the hit test, the signed sizes are used here, so a negative width swaps the left
        // and right corners.
        const double halfW = *shape.width / 2;
        const double halfH = *shape.height / 2;
        return {{shape.x - halfW, shape.y - halfH},
                {shape.x + halfW, shape.y - halfH},
                {shape.x + halfW, shape.y + halfH},
                {shape.x - halfW, shape.y + halfH}};
    }
    if ((type == ShapeType::Polygon || type == ShapeType::Freehand) && shape.hasPath())
        return parsePath(shape.path);
    return {};
}

QString toTranslucentColor(const QString &color)
{
    if (!color.startsWith(u'#'))
        return color;
    // Short form: each of the three digits is doubled, so "#abc" becomes "#aabbcc80". Any other
    // length after the "#" just gets "80" appended, whatever it holds.
    if (color.size() == 4) {
        QString full(1, u'#');
        for (qsizetype i = 1; i < 4; ++i)
            full.append(color[i]).append(color[i]);
        return full + QStringLiteral("80");
    }
    return color + QStringLiteral("80");
}

} // namespace duvuved
