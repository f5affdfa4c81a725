/*
 * Maps a list position to its digit key and paints that digit as a small rounded key cap; icon
 * draws the same cap through paint onto a transparent pixmap, and paint draws nothing for an empty
 * text.
 */
#include "KeyHint.h"

#include "Theme.h"

#include <QPainter>
#include <QPixmap>

namespace duvuved::KeyHint {

QString text(int position)
{
    if (position < 0 || position > 9)
        return {};
    // Position 9 gives (9 + 1) % 10 = 0, so the tenth item takes the 0 key; position 0 gives 1.
    return QString::number((position + 1) % 10);
}

void paint(QPainter &painter, QPointF topLeft, const QString &text, const QColor &ink)
{
    if (text.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF cap(topLeft, QSizeF(side, side));
    painter.setPen(QPen(QColor(0, 0, 0, 60), 1));
    painter.setBrush(QColor(255, 255, 255, 210));
    painter.drawRoundedRect(cap.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(cap, Qt::AlignCenter, text);
    painter.restore();
}

QIcon icon(const QString &text, int size, qreal devicePixelRatio)
{
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Centres the cap in the square: size 24 and side 14 put its corner at (5, 5).
    paint(painter, QPointF((size - side) / 2.0, (size - side) / 2.0), text, Theme::textSecondary);
    painter.end();
    return QIcon(pixmap);
}

} // namespace duvuved::KeyHint
