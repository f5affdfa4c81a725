/*
 * A filled ActionButton coloured by its category. applyLook restyles it whenever the category or
 * the selection changes, and a key hint is painted over its left end. Hover is shown by switching
 * on a QGraphicsOpacityEffect that is preset to hoverOpacity. enterEvent and leaveEvent call
 * QAbstractButton directly, so ActionButton's own enter and leave handling is skipped.
 */
#include "CategoryButton.h"

#include "CategoryFill.h"
#include "base/widgets/KeyHint.h"
#include "categories/CellColors.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>

namespace duvuved {

CategoryButton::CategoryButton(const Category &category, QWidget *parent)
    : ActionButton(Variant::Filled, categoryFillOnPaper(category.color), {}, parent),
      m_category(category)
{
    setFullWidth(true);
    m_opacity = new QGraphicsOpacityEffect(this);
    // The opacity is set once here. Hover only switches the effect on and off, so a switched-off
    // effect means full opacity.
    m_opacity->setOpacity(hoverOpacity);
    m_opacity->setEnabled(false);
    setGraphicsEffect(m_opacity);
    applyLook();
}

void CategoryButton::setCategory(const Category &category)
{
    m_category = category;
    applyLook();
}

void CategoryButton::setSelected(bool selected)
{
    m_selected = selected;
    applyLook();
}

void CategoryButton::setKeyHint(const QString &hint)
{
    // An equal hint is skipped to avoid a repaint when retranslate assigns the same hints again.
    if (hint == m_keyHint)
        return;
    m_keyHint = hint;
    update();
}

void CategoryButton::paintEvent(QPaintEvent *event)
{
    // The base button paints first, so the key cap lands on top of the fill and the name.
    ActionButton::paintEvent(event);
    if (m_keyHint.isEmpty())
        return;
    // At the left end, clear of the centred name.
    QPainter painter(this);
    KeyHint::paint(painter, QPointF(8, (height() - KeyHint::side) / 2.0), m_keyHint,
                   Theme::textSecondary);
}

qreal CategoryButton::opacity() const
{
    // The effect is enabled only while the pointer is over the button.
    return m_opacity->isEnabled() ? m_opacity->opacity() : 1.0;
}

void CategoryButton::applyLook()
{
    setColor(categoryFillOnPaper(m_category.color));
    // The text colour is chosen against the category colour over Theme::paper, the same background
    // that categoryFillOnPaper blends onto.
    setTextColor(QColor(contrastTextColor(m_category.color, Theme::paper)));
    setRaised(m_selected);
    if (m_selected)
        setBorder(Qt::black, 2);
    else
        setBorder(QColor(0, 0, 0, 31), 1);
}

// The button's own hover darkening is replaced by the lighter opacity change.
void CategoryButton::enterEvent(QEnterEvent *event)
{
    m_opacity->setEnabled(true);
    QAbstractButton::enterEvent(event);
}

void CategoryButton::leaveEvent(QEvent *event)
{
    // Switching the effect off returns the button to full opacity.
    m_opacity->setEnabled(false);
    QAbstractButton::leaveEvent(event);
}

} // namespace duvuved
