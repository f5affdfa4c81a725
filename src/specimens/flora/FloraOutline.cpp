/*
 * Turns the specimen list into drawable outlines and picks their fill colour. Each flora specimen
 * with a shape becomes a closed path with its vertices, disc centre, fill, crossing, number and
 * hover label. When the previous list and its outlines are given, an outline is copied whenever
 * its specimen compares equal to its earlier self, so only changed specimens are rebuilt. The
 * crossing record is narrowed to the current list before any crossing is looked up.
 */
#include "FloraOutline.h"

#include "FloraAreaText.h"
#include "base/PaintColor.h"
#include "specimens/OutlineCrossings.h"
#include "specimens/geometry/ShapeOutline.h"

#include <QHash>

namespace duvuved {

QList<FloraOutline> FloraOutline::fromSpecimens(const QList<Specimen> &specimens,
                                                OutlineCrossings &crossings)
{
    // With no earlier list, no outline can be reused: every outline is built fresh.
    return fromSpecimens(specimens, {}, {}, crossings);
}

QList<FloraOutline> FloraOutline::fromSpecimens(const QList<Specimen> &specimens,
                                                const QList<Specimen> &before,
                                                const QList<FloraOutline> &kept,
                                                OutlineCrossings &crossings)
{
    crossings.keepOnly(specimens);
    // By identifier, the last of each as the outlines were made: the last specimen of an
    // identifier and the last outline of it belong together.
    QHash<QString, const Specimen *> previous;
    // Only specimens that had outlines made are indexed; for a repeated id, insert keeps the last.
    for (const Specimen &specimen : before)
        if (specimen.type == SpecimenType::Flora && specimen.shape())
            previous.insert(specimen.id, &specimen);
    QHash<QString, const FloraOutline *> made;
    for (const FloraOutline &outline : kept)
        made.insert(outline.id, &outline);
    QList<FloraOutline> outlines;
    outlines.reserve(specimens.size());
    for (const Specimen &specimen : specimens) {
        const ShapeCoordinates *shape = specimen.shape();
        if (specimen.type != SpecimenType::Flora || !shape)
            continue;
        const Specimen *was = previous.value(specimen.id);
        const FloraOutline *outlineWas = made.value(specimen.id);
        // Reuse needs the old specimen, its old outline and equality; a moved vertex fails the
        // comparison and rebuilds the outline.
        if (was && outlineWas && *was == specimen) {
            outlines.append(*outlineWas);
            continue;
        }
        FloraOutline outline;
        outline.id = specimen.id;
        const QList<QPointF> points = shapeToPoints(*shape);
        // A shape with no points still yields an outline, with an empty path, for its number and
        // label.
        if (!points.isEmpty()) {
            outline.vertices = QPolygonF(points);
            outline.path.addPolygon(outline.vertices);
            outline.path.closeSubpath();
        }
        outline.centre = QPointF(shape->x, shape->y);
        outline.fill = fillColor(specimen.groupColor);
        outline.crossing = crossings.crossingOf(specimen);
        outline.number = specimen.roiIndex;
        outline.label =
            QStringLiteral("%1 %2 (%3)")
                .arg(getShapeSymbol(*shape), specimen.speciesName, floraAreaText(specimen.area));
        outlines.append(outline);
    }
    return outlines;
}

QColor FloraOutline::fillColor(const QString &groupColor)
{
    // A group with no colour falls back to light green before it is made translucent.
    const QString text =
        toTranslucentColor(groupColor.isEmpty() ? QStringLiteral("#90EE90") : groupColor);
    // "#RRGGBBAA": the opacity comes last.
    if (text.size() == 9 && text.startsWith(QLatin1Char('#'))) {
        QColor color = QColor::fromString(QStringView(text).left(7));
        bool ok = false;
        const int alpha = QStringView(text).right(2).toInt(&ok, 16);
        if (color.isValid() && ok) {
            color.setAlpha(alpha);
            return color;
        }
    }
    // Any other text goes to paintColor; if that is invalid too, the fill is light green at alpha
    // 0x80.
    const QColor color = paintColor(text);
    return color.isValid() ? color : QColor(0x90, 0xee, 0x90, 0x80);
}

} // namespace duvuved
