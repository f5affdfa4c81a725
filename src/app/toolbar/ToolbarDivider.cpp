/*
 * A one-pixel-wide line in the theme's divider colour; its fixed width and expanding height let a
 * layout stretch it to the row.
 */
#include "ToolbarDivider.h"

#include "base/widgets/Theme.h"

#include <QPainter>

namespace duvuved {

ToolbarDivider::ToolbarDivider(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

QSize ToolbarDivider::sizeHint() const
{
    // 24 px is only the preferred height; the expanding vertical policy lets the row make it
    // taller.
    return {1, 24};
}

void ToolbarDivider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::divider);
}

} // namespace duvuved
