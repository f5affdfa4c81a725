#include "AnalysisFileGeometry.h"

#include "base/io/NumberText.h"
#include "canvas/SurfaceFit.h"
#include "specimens/geometry/ShapePath.h"

#include <cmath>

namespace duvuved {

namespace {

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// Held to 0..1; NaN, which clamp would let through, becomes 0.
double clampToUnit(double value)
{
    if (!(value > 0))
        return 0;
    return value < 1 ? value : 1;
}

} // namespace

AnalysisFileGeometry AnalysisFileGeometry::fitted(double naturalWidth, double naturalHeight,
                                                  double surfaceWidth, double surfaceHeight)
{
    naturalWidth = finiteOrZero(naturalWidth);
    naturalHeight = finiteOrZero(naturalHeight);
    surfaceWidth = finiteOrZero(surfaceWidth);
    surfaceHeight = finiteOrZero(surfaceHeight);
    AnalysisFileGeometry geometry;
    // The same fit the canvas moves the work with when a photo is loaded over it.
    const QRectF area =
        fitImageInSurface({naturalWidth, naturalHeight}, {surfaceWidth, surfaceHeight});
    geometry.m_width = area.width();
    geometry.m_height = area.height();
    geometry.m_offsetX = area.x();
    geometry.m_offsetY = area.y();
    return geometry;
}

double AnalysisFileGeometry::relativeX(double x) const
{
    return clampToUnit((x - m_offsetX) / m_width);
}

double AnalysisFileGeometry::relativeY(double y) const
{
    return clampToUnit((y - m_offsetY) / m_height);
}

QPointF AnalysisFileGeometry::canvasPoint(const QPointF &relative) const
{
    return {relative.x() * m_width + m_offsetX, relative.y() * m_height + m_offsetY};
}

std::string AnalysisFileGeometry::relativePath(QStringView path) const
{
    return *rewritePathText(path, [this](const QPointF &point) { return relativePoint(point); });
}

std::optional<std::string> rewritePathText(QStringView path,
                                           const std::function<QPointF(const QPointF &)> &map,
                                           qsizetype maxVertices)
{
    std::string text;
    // Relative and canvas numbers take about as many characters as the numbers they replace.
    text.reserve(size_t(path.size()) + 16);
    qsizetype vertices = 0;
    char number[kNumberTextCapacity];
    // Pieces are cut here as pathPieces cuts them, without building the list first: every
    // piece starts at the letter that ends the one before (text before the first letter is a
    // piece of its own, which starts with no letter and so is dropped).
    const auto isLetter = [](QChar c) { return c == u'M' || c == u'L' || c == u'Z'; };
    qsizetype pieces = 0;
    const qsizetype maxPieces = maxVertices > std::numeric_limits<qsizetype>::max() / 2
                                    ? std::numeric_limits<qsizetype>::max()
                                    : maxVertices * 2 + 16;
    for (qsizetype start = 0; start < path.size();) {
        qsizetype end = start + 1;
        while (end < path.size() && !isLetter(path[end]))
            ++end;
        const QStringView piece = path.sliced(start, end - start);
        start = end;
        if (++pieces > maxPieces)
            return std::nullopt;
        const QChar letter = piece.front();
        if (letter == u'Z') {
            text.append(" Z");
            continue;
        }
        if (letter != u'M' && letter != u'L')
            continue;
        const std::optional<QPointF> vertex = pathPieceVertex(piece);
        if (!vertex)
            continue;
        if (++vertices > maxVertices)
            return std::nullopt;
        const QPointF mapped = map(*vertex);
        char *out = number;
        *out++ = char(letter.unicode());
        *out++ = ' ';
        out = writeNumberText(out, mapped.x());
        text.append(number, out);
        out = number;
        *out++ = ' ';
        out = writeNumberText(out, mapped.y());
        text.append(number, out);
    }
    // Only a leading " Z" can leave a blank at an end.
    const size_t first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
    return text;
}

} // namespace duvuved
