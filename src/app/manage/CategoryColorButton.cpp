/*
 * Draws a custom button: a rounded box filled with the category colour over white, a soft shadow
 * and bold name when it is highlighted, a focus ring, and chips packed leftwards from the right
 * end. The name is cut short with an ellipsis to fit the space the chips leave. The setters only
 * store their values and call update(); everything is drawn from the stored state in paintEvent.
 * Focus changes are reported through focusChanged.
 */
#include "CategoryColorButton.h"

#include "base/widgets/Theme.h"

#include <QFocusEvent>
#include <QPainter>

namespace duvuved {

namespace {

// The fixed height that sizeHint gives; the size policy keeps it vertically.
constexpr int kHeight = 36;
constexpr int kChipHeight = 18;
constexpr int kChipPadding = 6;

QFont chipFont(QFont font)
{
    font.setPixelSize(11);
    return font;
}

} // namespace

CategoryColorButton::CategoryColorButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CategoryColorButton::setLook(const QColor &fill, const QColor &textColor)
{
    m_fill = fill;
    m_text = textColor;
    update();
}

void CategoryColorButton::setChips(const QList<Chip> &chips)
{
    m_chips = chips;
    update();
}

QStringList CategoryColorButton::chipTexts() const
{
    QStringList texts;
    for (const Chip &chip : m_chips)
        texts.append(chip.text);
    return texts;
}

void CategoryColorButton::setHighlighted(bool highlighted)
{
    // The button repaints only when the state actually changes.
    if (highlighted != m_highlighted) {
        m_highlighted = highlighted;
        update();
    }
}

QSize CategoryColorButton::sizeHint() const
{
    return {200, kHeight};
}

void CategoryColorButton::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    Q_EMIT focusChanged(true);
}

void CategoryColorButton::focusOutEvent(QFocusEvent *event)
{
    QAbstractButton::focusOutEvent(event);
    Q_EMIT focusChanged(false);
}

void CategoryColorButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 1 px inset keeps the antialiased edge of the rounded box inside the widget.
    QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (m_highlighted) {
        // A raised item casts a soft shadow below it.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRoundedRect(box.translated(0, 1.5), Theme::radius, Theme::radius);
        // The box loses 1 px at the bottom so the shadow, drawn 1.5 px lower, shows under its
        // bottom edge.
        box.adjust(0, 0, 0, -1);
    }
    p.setPen(Qt::NoPen);
    // White is painted first so a translucent category colour is tinted over white and not over
    // whatever lies behind the widget.
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, Theme::radius, Theme::radius);
    p.setBrush(m_fill);
    p.drawRoundedRect(box, Theme::radius, Theme::radius);
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Theme::primary, 2));
        // The ring is inset one more pixel so the 2 px pen stays inside the box outline.
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), Theme::radius, Theme::radius);
    }

    // Chips from the right end leftwards.
    const QFont small = chipFont(font());
    const QFontMetrics chipMetrics(small);
    // Iterating in reverse puts the last chip at the far right. Example: chips of widths 40 and 30
    // with right edge R and spacing S: the second chip spans R-30 to R, and the first ends at
    // R-30-S/2.
    qreal right = box.right() - Theme::spacing;
    p.setFont(small);
    for (auto it = m_chips.crbegin(); it != m_chips.crend(); ++it) {
        const qreal width = chipMetrics.horizontalAdvance(it->text) + 2 * kChipPadding;
        // Each chip is 18 px high and centred vertically; its width is the text advance plus 6 px
        // of padding on each side.
        const QRectF pill(right - width, box.center().y() - kChipHeight / 2.0, width, kChipHeight);
        p.setPen(Qt::NoPen);
        p.setBrush(it->fill);
        // A corner radius of half the height gives the chip round ends.
        p.drawRoundedRect(pill, kChipHeight / 2.0, kChipHeight / 2.0);
        p.setPen(it->textColor);
        p.drawText(pill, Qt::AlignCenter, it->text);
        right = pill.left() - Theme::spacing / 2.0;
    }

    QFont name = font();
    name.setPixelSize(14);
    name.setBold(m_highlighted);
    p.setFont(name);
    p.setPen(m_text);
    // The name starts 12 px in and ends 4 px before the leftmost chip; elision then keeps it out
    // from under the chips.
    const QRectF textBox(box.left() + 12, box.top(), right - box.left() - 16, box.height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(name).elidedText(text(), Qt::ElideRight, int(textBox.width())));
}

} // namespace duvuved
