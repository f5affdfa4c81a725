/*
 * Paints a push button from its variant, colour, size and state, with an optional icon drawn by
 * Icons::pixmap. sizeHintFor adds padding, icon room and a 3 px margin for the shadow. shapeRect
 * removes that margin again, and it alone decides the painted shape and the clickable area.
 * Without text the button is a circle sized from the icon. With text it is a rounded rectangle
 * whose corners follow m_roundedEdges. Hover state comes from the enter and leave events, and each
 * setter repaints; setters that change the size also call updateGeometry.
 */
#include "ActionButton.h"

#include "Elevation.h"
#include "Icons.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace duvuved {

namespace {

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

QPainterPath roundedPath(const QRectF &r, qreal radius, Qt::Edges edges)
{
    // Corners are rounded only where both adjoining edges are rounded.
    QPainterPath path;
    const auto corner = [&](Qt::Edges a, Qt::Edges b) {
        return (edges & a) && (edges & b) ? radius : 0.0;
    };
    const qreal tl = corner(Qt::TopEdge, Qt::LeftEdge);
    const qreal tr = corner(Qt::TopEdge, Qt::RightEdge);
    const qreal br = corner(Qt::BottomEdge, Qt::RightEdge);
    const qreal bl = corner(Qt::BottomEdge, Qt::LeftEdge);
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    // The corner point is the curve's control point, so a zero radius leaves a sharp corner.
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + tr));
    path.lineTo(r.right(), r.bottom() - br);
    path.quadTo(r.bottomRight(), QPointF(r.right() - br, r.bottom()));
    path.lineTo(r.left() + bl, r.bottom());
    path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - bl));
    path.lineTo(r.left(), r.top() + tl);
    path.quadTo(r.topLeft(), QPointF(r.left() + tl, r.top()));
    path.closeSubpath();
    return path;
}

} // namespace

ActionButton::ActionButton(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    QFont f = font();
    f.setPixelSize(14);
    f.setWeight(QFont::Medium);
    setFont(f);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

ActionButton::ActionButton(Variant variant, const QColor &color, const QString &glyph,
                           QWidget *parent)
    : ActionButton(parent)
{
    m_variant = variant;
    m_color = color;
    m_glyph = glyph;
}

ActionButton *ActionButton::smallIcon(const QString &glyph, const QColor &color, QWidget *parent)
{
    auto *button = new ActionButton(Variant::Text, color, glyph, parent);
    button->setButtonSize(Size::Small);
    return button;
}

void ActionButton::setVariant(Variant variant)
{
    m_variant = variant;
    update();
}

void ActionButton::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ActionButton::setGlyph(const QString &glyph)
{
    m_glyph = glyph;
    updateGeometry();
    update();
}

void ActionButton::setButtonSize(Size size)
{
    m_size = size;
    QFont f = font();
    // Small uses 13 px, Medium 14 px and Large 15 px.
    f.setPixelSize(size == Size::Small ? 13 : size == Size::Large ? 15 : 14);
    setFont(f);
    updateGeometry();
    update();
}

void ActionButton::setTextColor(const std::optional<QColor> &color)
{
    m_textColor = color;
    update();
}

void ActionButton::setBorder(const QColor &color, int width)
{
    m_borderColor = color;
    m_borderWidth = width;
    update();
}

void ActionButton::setRaised(bool raised)
{
    m_raised = raised;
    update();
}

void ActionButton::setFullWidth(bool fullWidth)
{
    // Only the horizontal policy changes; the height stays fixed.
    setSizePolicy(fullWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ActionButton::setRoundedEdges(Qt::Edges edges)
{
    m_roundedEdges = edges;
    update();
}

int ActionButton::iconSize(bool withText) const
{
    // Icon-only buttons get a larger icon than icons beside text.
    if (!withText)
        return m_size == Size::Small ? 18 : m_size == Size::Large ? 28 : 24;
    return m_size == Size::Small ? 18 : m_size == Size::Large ? 22 : 20;
}

QMargins ActionButton::padding(bool withText) const
{
    if (!withText) {
        const int p = m_size == Size::Small ? 5 : m_size == Size::Large ? 12 : 8;
        return {p, p, p, p};
    }
    const int v = m_size == Size::Small ? 4 : m_size == Size::Large ? 8 : 6;
    // Text variants get a narrower side padding than filled or outlined ones.
    const int h = m_variant == Variant::Text ? (m_size == Size::Small ? 5 : 8)
                                             : (m_size == Size::Small ? 10 : 16);
    return {h, v, h, v};
}

QSize ActionButton::sizeHint() const
{
    return sizeHintFor(text());
}

QSize ActionButton::sizeHintFor(const QString &text) const
{
    const bool withText = !text.isEmpty();
    const QMargins pad = padding(withText);
    if (!withText) {
        // Icon-only buttons are square, so their circle is 8 + 24 + 8 = 40 px for Medium.
        const int side = iconSize(false) + pad.left() + pad.right();
        return {side, side};
    }
    const QFontMetrics fm(font());
    int width = textWidth(text);
    // The text row is at least 24 px tall.
    int height = qMax(fm.height(), 24);
    if (!m_glyph.isEmpty()) {
        // An 8 px gap separates icon and text, the same gap that paintEvent and shownText use.
        width += iconSize(true) + 8;
        height = qMax(height, iconSize(true));
    }
    // Room for the shadow: shapeRect() leaves 1.5 px at the sides and 3 px in height.
    return {width + pad.left() + pad.right() + 3, height + pad.top() + pad.bottom() + 3};
}

int ActionButton::textWidth() const
{
    return textWidth(text());
}

int ActionButton::textWidth(const QString &text) const
{
    // Glyphs are placed at fractions of a pixel: the whole pixels that hold the text.
    return int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text)));
}

QString ActionButton::shownText() const
{
    const int glyph = m_glyph.isEmpty() ? 0 : iconSize() + 8;
    // The room left for text inside the padding, after the icon and its gap.
    const int room = shapeRect().toRect().marginsRemoved(padding()).width() - glyph;
    // Cut only when the button was given less room than its text needs.
    return room >= textWidth() ? text()
                               : QFontMetrics(font()).elidedText(text(), Qt::ElideRight, room);
}

QSize ActionButton::minimumSizeHint() const
{
    // The button asks for no less than its full hint.
    return sizeHint();
}

QRectF ActionButton::shapeRect() const
{
    // The half-pixel inset puts antialiased strokes on pixel centres.
    if (text().isEmpty())
        return QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Text buttons also leave 1.5 px at the sides, 0.5 px at the top and 2.5 px at the bottom for
    // the shadow.
    return QRectF(rect()).adjusted(1.5, 0.5, -1.5, -2.5);
}

bool ActionButton::hitButton(const QPoint &pos) const
{
    // Presses in the shadow margin do not count; round buttons use the bounding rectangle, not the
    // ellipse.
    return shapeRect().contains(pos);
}

QColor ActionButton::currentTextColor() const
{
    if (!isEnabled())
        return QColor(0, 0, 0, 66);
    if (m_textColor)
        return *m_textColor;
    return m_variant == Variant::Filled ? QColor(Qt::white) : m_color;
}

void ActionButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ActionButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ActionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = shapeRect();
    const bool round = text().isEmpty();
    // A round button's radius is half its height, so the shape is a full circle.
    const qreal radius = round ? shape.height() / 2 : Theme::radius;
    const QPainterPath path = round ? [&] {
        QPainterPath p;
        p.addEllipse(shape);
        return p;
    }()
                                    : roundedPath(shape, radius, m_roundedEdges);
    const bool enabled = isEnabled();
    const bool active = m_hovered || isDown();

    QColor fill = Qt::transparent;
    QColor border = Qt::transparent;
    switch (m_variant) {
    case Variant::Filled:
        // Disabled filled buttons get a faint grey, and hovered or pressed ones are darkened by
        // 12%.
        fill = !enabled ? QColor(0, 0, 0, 31) : active ? m_color.darker(112) : m_color;
        if (enabled && (m_raised || active))
            Elevation::paintShadow(painter, shape, radius, isDown() ? 2 : 1);
        break;
    case Variant::Outlined:
        border = enabled ? withAlpha(m_color, 0.5) : QColor(0, 0, 0, 31);
        if (enabled && (isChecked() || active))
            fill = withAlpha(m_color, isChecked() ? (active ? 0.16 : 0.12) : 0.04);
        break;
    case Variant::Text:
        if (enabled && (isChecked() || active))
            fill = withAlpha(m_color, isChecked() ? 0.12 : 0.06);
        break;
    }
    // A border set through setBorder replaces the variant's own, even on disabled buttons.
    if (m_borderWidth > 0)
        border = m_borderColor;
    painter.fillPath(path, fill);
    if (border.alpha() > 0) {
        // A variant border has m_borderWidth 0, so it is stroked 1 px wide.
        const qreal w = qMax(1, m_borderWidth);
        QPen pen(border, w);
        painter.strokePath(path, pen);
    }
    // Keyboard focus is shown as a dotted outline over the shape.
    if (hasFocus() && enabled) {
        painter.setPen(QPen(withAlpha(m_color, 0.6), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }

    const QColor fg = currentTextColor();
    const int icon = iconSize();
    if (round) {
        if (!m_glyph.isEmpty()) {
            const QRect r(QPoint(0, 0), QSize(icon, icon));
            // Centres the icon on the circle.
            const QRect target(shape.toRect().center() - r.center(), r.size());
            painter.drawPixmap(target, Icons::pixmap(m_glyph, fg, icon, devicePixelRatioF()));
        }
        return;
    }
    const QFontMetrics fm(font());
    const int wanted = textWidth();
    const int contentWidth = wanted + (m_glyph.isEmpty() ? 0 : icon + 8);
    const QRect inner = shape.toRect().marginsRemoved(padding());
    // Centres icon and text together; when they do not fit, the content starts at the left edge of
    // the padding.
    int x = inner.left() + qMax(0, (inner.width() - contentWidth) / 2);
    if (!m_glyph.isEmpty()) {
        // The icon sits 1 px lower than exact centring.
        const QRect target(x, inner.center().y() - icon / 2 + 1, icon, icon);
        painter.drawPixmap(target, Icons::pixmap(m_glyph, fg, icon, devicePixelRatioF()));
        x += icon + 8;
    }
    painter.setPen(fg);
    painter.setFont(font());
    // The text rectangle runs to the inner right edge, and shownText elides what does not fit.
    const QRect textRect(x, inner.top(), inner.right() - x + 1, inner.height());
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, shownText());
}

} // namespace duvuved
