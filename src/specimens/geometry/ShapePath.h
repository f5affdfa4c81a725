#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringView>

#include <optional>

namespace duvuved {

// Path text keeps a vertex list as "M x0 y0 L x1 y1 … Z": the outline always runs back from the
// last vertex to the first, which is not repeated. Numbers are written as numberText writes
// them. An empty list gives the empty text.
QString pointsToPath(const QList<QPointF> &points);

// Reads path text. The text is cut into pieces, each starting at one of the letters M, L or Z
// and running up to the next (text before the first letter is a piece of its own). A piece
// starting with M or L gives a vertex when the first two of its space-separated fields are
// numbers; an empty field (two spaces in a row) reads as 0. Every other piece, and every
// vertex with an unreadable, infinite or out-of-range number, is skipped. Linear in the text.
QList<QPointF> parsePath(QStringView text);

// The pieces parsePath cuts the text into, in order, viewing into `text`: the file writer
// rewrites paths piece by piece and must cut them the same way.
QList<QStringView> pathPieces(QStringView text);

// The vertex of one piece as parsePath reads it, or none.
std::optional<QPointF> pathPieceVertex(QStringView piece);

// The plain mean of the vertices ((0, 0) for none).
QPointF meanPoint(const QList<QPointF> &points);

} // namespace duvuved
