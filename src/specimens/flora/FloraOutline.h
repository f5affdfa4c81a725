#pragma once

#include "specimens/Specimen.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QString>

#include <optional>

namespace duvuved {

class OutlineCrossings;

// A flora specimen as the canvas draws it, made once when the list changes rather than on
// every frame: its closed outline, the number disc's centre, the fill and the hover label.
struct FloraOutline
{
    QString id;
    QPainterPath path;
    // The same outline as its vertices (the path closes them).
    QPolygonF vertices;
    QPointF centre;
    QColor fill;
    int number = 0;
    // The shape symbol, the species name and the area text in parentheses.
    QString label;
    // Where the outline crosses itself, if it does: its area is not to be trusted.
    std::optional<QPointF> crossing;

    // The outlines of the flora specimens whose coordinates are a shape, in list order;
    // `crossings` remembers which outlines cross themselves between calls.
    static QList<FloraOutline> fromSpecimens(const QList<Specimen> &specimens,
                                             OutlineCrossings &crossings);
    // The same, taking the outline of every specimen found unchanged in `before` from `kept`
    // (the outlines made from `before`): an edit changes one outline of hundreds.
    static QList<FloraOutline> fromSpecimens(const QList<Specimen> &specimens,
                                             const QList<Specimen> &before,
                                             const QList<FloraOutline> &kept,
                                             OutlineCrossings &crossings);
    // The group colour at half opacity ("#90EE90" when the group has none), read as the
    // "#RRGGBBAA" text it is written in, not as Qt's "#AARRGGBB".
    static QColor fillColor(const QString &groupColor);
};

} // namespace duvuved
