#include "FillButton.h"

#include "FillHoverEffect.h"
#include "base/widgets/Theme.h"
#include "categories/CategoryColors.h"
#include "categories/CellColors.h"

#include <QVariantAnimation>

namespace duvuved {

FillButton::FillButton(QWidget *parent)
    : ActionButton(Variant::Filled, Theme::primary, QStringLiteral("format_color_fill"), parent),
      m_effect(new FillHoverEffect(kHoverOpacity, kHoverScale, this)),
      m_animation(new QVariantAnimation(this))
{
    setButtonSize(Size::Small);
    QFont bold = font();
    bold.setPixelSize(qRound(Theme::remPx(0.75)));
    bold.setWeight(QFont::Bold);
    setFont(bold);
    setGraphicsEffect(m_effect);
    m_animation->setDuration(kHoverDurationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_effect->setProgress(value.toReal()); });
}

void FillButton::setCategoryColor(const QString &color)
{
    const QColor fill = categoryQColor(color);
    setColor(fill.isValid() ? fill : Theme::primary);
    setTextColor(QColor(contrastTextColor(color)));
}

QSize FillButton::sizeHintFor(const QString &text) const
{
    // 12 px across where a small button has 10.
    return ActionButton::sizeHintFor(text) + QSize(4, 0);
}

void FillButton::enterEvent(QEnterEvent *event)
{
    // The kit button darkens under the pointer; this one keeps its colour and fades instead.
    QAbstractButton::enterEvent(event);
    animateTo(1.0);
}

void FillButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    animateTo(0.0);
}

void FillButton::hideEvent(QHideEvent *event)
{
    // The button hides under the pointer once the cells are filled, and no leave event
    // follows: it must not come back faded.
    m_animation->stop();
    m_effect->setProgress(0.0);
    ActionButton::hideEvent(event);
}

void FillButton::animateTo(qreal progress)
{
    m_animation->stop();
    const qreal from = m_effect->progress();
    if (from == progress)
        return;
    m_animation->setStartValue(from);
    m_animation->setEndValue(progress);
    m_animation->setDuration(int(kHoverDurationMs * qAbs(progress - from)));
    m_animation->start();
}

} // namespace duvuved
