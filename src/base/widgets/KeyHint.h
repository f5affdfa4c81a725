#pragma once

#include <QColor>
#include <QIcon>
#include <QPointF>
#include <QSize>
#include <QString>

class QPainter;

namespace duvuved {

// The small key cap that tells which digit key picks an item of a list.
namespace KeyHint {

// The side of the key cap, in pixels.
constexpr int side = 14;

// The digit key of the item at `position` of a list: "1" to "9" for the first nine, "0" for
// the tenth, nothing after.
QString text(int position);

// A key cap holding `text`, its top-left corner at `topLeft`, its digit in `ink` on a
// translucent white face.
void paint(QPainter &painter, QPointF topLeft, const QString &text, const QColor &ink);

// The key cap as an icon of `size` pixels, for list entries.
QIcon icon(const QString &text, int size, qreal devicePixelRatio);

} // namespace KeyHint

} // namespace duvuved
