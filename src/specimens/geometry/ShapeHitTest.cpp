/*
 * Hit tests for the flora layer. findFloraSpecimenAt walks the specimens from last to first and
 * gives each flora shape to isFloraShapeHit. That function picks the test by type: polygon and
 * freehand outlines are hit only near their centre, and every other type goes to the inside test
 * of isPointInShape.
 */
#include "ShapeHitTest.h"

#include <cmath>

namespace duvuved {

namespace {

// Label hit radius of polygon and freehand shapes, in screen pixels.
constexpr double kLabelHitRadius = 20;

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// The label radius is fixed in screen pixels, so it is divided by screenScale to get canvas units:
// at 2 widget pixels per canvas unit, 20 / 2 = 10 canvas units. A zero, negative or NaN scale
// gives no hit rather than a division by it.
bool isFloraShapeHit(const ShapeCoordinates &shape, QPointF point, double screenScale)
{
    const auto type = shape.type();
    if (type == ShapeType::Polygon || type == ShapeType::Freehand)
        return screenScale > 0 &&
               distance(point, {shape.x, shape.y}) <= kLabelHitRadius / screenScale;
    return isPointInShape(shape, point);
}

} // namespace

std::optional<Specimen> findFloraSpecimenAt(const QList<Specimen> &specimens, QPointF point,
                                            double screenScale)
{
    // Counting down from size() - 1 returns the last matching specimen, the one drawn on top; an
    // empty list never enters the loop.
    for (qsizetype i = specimens.size() - 1; i >= 0; --i) {
        const Specimen &specimen = specimens[i];
        if (specimen.type != SpecimenType::Flora)
            continue;
        const ShapeCoordinates *shape = specimen.shape();
        if (shape && isFloraShapeHit(*shape, point, screenScale))
            return specimen;
    }
    return std::nullopt;
}

bool isPointInShape(const ShapeCoordinates &shape, QPointF point)
{
    const auto type = shape.type();
    if (type == ShapeType::Circle)
        return hasExtent(shape.radius) &&
               distance(point, {shape.x, shape.y}) <= std::abs(*shape.radius);
    if (type == ShapeType::Rectangle && hasExtent(shape.width) && hasExtent(shape.height)) {
        // Sizes are taken by magnitude and split around the centre: width 10 at x 5 spans 0 to 10.
        const double halfW = std::abs(*shape.width) / 2;
        const double halfH = std::abs(*shape.height) / 2;
        return shape.x - halfW <= point.x() && point.x() <= shape.x + halfW &&
               shape.y - halfH <= point.y() && point.y() <= shape.y + halfH;
    }
    return false;
}

bool isPointInShape(const Specimen &specimen, QPointF point)
{
    // A specimen without a shape is never hit.
    const ShapeCoordinates *shape = specimen.shape();
    return shape && isPointInShape(*shape, point);
}

} // namespace duvuved
