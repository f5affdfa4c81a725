/*
 * A custom-painted checkable button with a glyph icon on the left and a name above a smaller
 * caption, stretched to the available width. sizeHint and paintEvent use the same fonts (14 px
 * name, 12 px caption) and padding, so the measured size fits the drawing. m_hovered is set by the
 * enter and leave events. Together with the enabled and checked states it chooses the background
 * and text colours.
 */
#include "DrawingToolButton.h"

#include "base/widgets/Icons.h"
#include "base/widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace duvuved {

namespace {

// The icon side and the padding are shared by sizeHint, minimumSizeHint and paintEvent, so
// changing either keeps all three consistent.
constexpr int kIcon = 22;
constexpr int kToolPadding = 12;

} // namespace

DrawingToolButton::DrawingToolButton(const QString &glyph, QWidget *parent)
    : QAbstractButton(parent), m_glyph(glyph)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // The button expands across the width, and its height is fixed to the hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DrawingToolButton::setSubtitle(const QString &subtitle)
{
    m_subtitle = subtitle;
    // updateGeometry is needed because the subtitle can widen the size hint.
    updateGeometry();
    update();
}

QSize DrawingToolButton::sizeHint() const
{
    QFont name = font();
    name.setPixelSize(14);
    QFont caption = font();
    caption.setPixelSize(12);
    // Padding is added left of the icon, between the icon and the text, and right of the text,
    // plus the wider of the two texts. For example, an 80 px name and a 100 px caption give 36 +
    // 22 + 100 = 158.
    const int width = kToolPadding * 3 + kIcon +
                      std::max(QFontMetrics(name).horizontalAdvance(text()),
                               QFontMetrics(caption).horizontalAdvance(m_subtitle));
    // The two text lines are stacked with 8 px above and 8 px below.
    return QSize(width, 2 * 8 + QFontMetrics(name).height() + QFontMetrics(caption).height());
}

QSize DrawingToolButton::minimumSizeHint() const
{
    // The minimum leaves 40 px for text, and paintEvent elides the caption to whatever width
    // remains.
    return QSize(kToolPadding * 3 + kIcon + 40, sizeHint().height());
}

void DrawingToolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px outline on pixel centres, so it draws sharp and is not
    // cut by the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor background = Qt::transparent;
    QColor textColor = Theme::textPrimary;
    QColor captionColor = Theme::textSecondary;
    // Disabled takes precedence over checked, and checked over hover, so a disabled checked button
    // shows as disabled.
    if (!isEnabled()) {
        background = QColor(0, 0, 0, 10);
        textColor = captionColor = Theme::textDisabled;
    } else if (isChecked()) {
        // A checked button darkens under the pointer instead of taking the light hover tint.
        background = m_hovered ? Theme::primaryDark : Theme::primary;
        textColor = Qt::white;
        captionColor = QColor(255, 255, 255, 200);
    } else if (m_hovered) {
        background = QColor(25, 118, 210, 10);
    }
    QPainterPath shape;
    shape.addRoundedRect(box, Theme::radius, Theme::radius);
    painter.fillPath(shape, background);
    // The outline is drawn in every state, over whichever background was chosen.
    painter.setPen(QPen(QColor(0, 0, 0, 31), 1));
    painter.drawPath(shape);

    const int iconTop = (height() - kIcon) / 2;
    painter.drawPixmap(kToolPadding, iconTop,
                       Icons::icon(m_glyph, textColor, kIcon).pixmap(kIcon, kIcon));
    const int left = kToolPadding * 2 + kIcon;
    QFont name = font();
    name.setPixelSize(14);
    name.setWeight(QFont::Medium);
    QFont caption = font();
    caption.setPixelSize(12);
    const int nameHeight = QFontMetrics(name).height();
    // The name and the caption are centred as one block in the height.
    const int top = (height() - nameHeight - QFontMetrics(caption).height()) / 2;
    // The text box ends one padding before the right edge and is one name line tall.
    const QRect textBox(left, top, width() - left - kToolPadding, nameHeight);
    painter.setFont(name);
    painter.setPen(textColor);
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, text());
    painter.setFont(caption);
    painter.setPen(captionColor);
    // The caption sits one name-height lower and is elided to the same width, so it never runs
    // past the padding.
    painter.drawText(textBox.translated(0, nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(caption).elidedText(m_subtitle, Qt::ElideRight, textBox.width()));
}

void DrawingToolButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    // The widget repaints because the hover state changes the colours that paintEvent chooses.
    update();
    QAbstractButton::enterEvent(event);
}

void DrawingToolButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace duvuved
