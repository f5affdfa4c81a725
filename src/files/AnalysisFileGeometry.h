#pragma once

#include <QPointF>
#include <QStringView>

#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace duvuved {

// Analysis files keep positions relative to the image: 0..1 across the area the image takes
// when fitted, centred, into the drawing surface. This is that area and the conversions
// between it and canvas space.
class AnalysisFileGeometry
{
public:
    // The image of natural size (naturalWidth, naturalHeight) fitted into a surface of
    // (surfaceWidth, surfaceHeight). Sizes that are not finite count as 0.
    static AnalysisFileGeometry fitted(double naturalWidth, double naturalHeight,
                                       double surfaceWidth, double surfaceHeight);

    double width() const { return m_width; }
    double height() const { return m_height; }
    double offsetX() const { return m_offsetX; }
    double offsetY() const { return m_offsetY; }

    // Canvas space → relative, held to 0..1 (a value that is not a number becomes 0).
    double relativeX(double x) const;
    double relativeY(double y) const;
    QPointF relativePoint(const QPointF &point) const
    {
        return {relativeX(point.x()), relativeY(point.y())};
    }

    // Relative → canvas space, not rounded.
    QPointF canvasPoint(const QPointF &relative) const;

    // Path text with every vertex made relative as relativePoint does.
    std::string relativePath(QStringView path) const;

private:
    double m_width = 0;
    double m_height = 0;
    double m_offsetX = 0;
    double m_offsetY = 0;
};

// Writes path text again piece by piece, cut as parsePath cuts it: a piece starting with M or
// L whose vertex can be read becomes the letter, a space, x, a space and y of the mapped
// vertex; a piece starting with Z becomes " Z"; every other piece is dropped. The pieces
// follow each other without separator and the result has no blanks at its ends, so
// "M 10 20 L 30 40 Z" halved gives "M 5 10L 15 20 Z". None when the text holds more than
// `maxVertices` vertices or pieces beyond that count.
std::optional<std::string>
rewritePathText(QStringView path, const std::function<QPointF(const QPointF &)> &map,
                qsizetype maxVertices = std::numeric_limits<qsizetype>::max());

} // namespace duvuved
