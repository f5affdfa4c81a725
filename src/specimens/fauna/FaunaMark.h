#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

namespace duvuved {

struct Specimen;

// What the fauna layer draws for one specimen: a numbered disc on each of its points, and its
// label while it is hovered.
struct FaunaMark
{
    QString id;
    QList<QPointF> points;
    QColor fill; // the group colour at half opacity
    QRgb text = 0;
    QString number; // roiIndex
    QString label;

    bool operator==(const FaunaMark &) const = default;

    // The marks of the fauna specimens with at least one point, in list order.
    static QList<FaunaMark> fromSpecimens(const QList<Specimen> &specimens);
};

} // namespace duvuved
