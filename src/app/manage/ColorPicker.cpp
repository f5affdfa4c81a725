/*
 * Wraps QColorDialog as the default picker and paints round colour markers.
 */
#include "ColorPicker.h"

#include "base/PaintColor.h"

#include <QColorDialog>
#include <QPainter>

namespace duvuved {

std::optional<QString> platformColorPicker(const QString &hex, QWidget *parent)
{
    const QColor chosen = QColorDialog::getColor(QColor(hex), parent);
    // QColorDialog returns an invalid colour when cancelled, which is reported as no choice.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen.name(QColor::HexRgb);
}

QPixmap colorDisc(const QString &color, int diameter)
{
    QPixmap disc(diameter, diameter);
    disc.fill(Qt::transparent);
    QPainter p(&disc);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor fill = paintColor(color);
    // Colour text that paintColor cannot read is painted mid grey instead of leaving the disc
    // empty.
    p.setBrush(fill.isValid() ? fill : QColor(0x80, 0x80, 0x80));
    p.drawEllipse(QRectF(0, 0, diameter, diameter));
    return disc;
}

} // namespace duvuved
