#include "CategorySwatch.h"

#include "CategoryFill.h"
#include "base/widgets/Elevation.h"
#include "base/widgets/Icons.h"
#include "base/widgets/KeyHint.h"
#include "base/widgets/Theme.h"
#include "categories/CellColors.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QVariantAnimation>

namespace duvuved {

namespace {

constexpr int kRestElevation = 1;
constexpr int kSelectedElevation = 3;

// Room around the square for its growth and for the shadow of the selected swatch, which falls
// mostly below it. Stacked swatches are then 8 px apart with no further spacing.
constexpr int kTopMargin = 2;
constexpr int kSideMargin = 6;
constexpr int kBottomMargin = 6;

} // namespace

CategorySwatch::CategorySwatch(const Category &category, QWidget *parent)
    : QAbstractButton(parent), m_category(category)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setFixedSize(sizeHint());
    m_growth = new QVariantAnimation(this);
    m_growth->setDuration(growthMs);
    m_growth->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_growth, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_scale = value.toReal();
        update();
    });
}

void CategorySwatch::setCategory(const Category &category)
{
    m_category = category;
    update();
}

void CategorySwatch::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void CategorySwatch::setKeyHint(const QString &hint)
{
    if (hint == m_keyHint)
        return;
    m_keyHint = hint;
    update();
}

QSize CategorySwatch::boxSize()
{
    return {side + 2 * kSideMargin, side + kTopMargin + kBottomMargin};
}

QSize CategorySwatch::sizeHint() const
{
    return boxSize();
}

void CategorySwatch::growTo(qreal scale)
{
    m_growth->stop();
    m_growth->setStartValue(m_scale);
    m_growth->setEndValue(scale);
    m_growth->start();
}

void CategorySwatch::enterEvent(QEnterEvent *event)
{
    growTo(hoverScale);
    QAbstractButton::enterEvent(event);
}

void CategorySwatch::leaveEvent(QEvent *event)
{
    growTo(1.0);
    QAbstractButton::leaveEvent(event);
}

bool CategorySwatch::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // The name shows at the right of the swatch, over the canvas, not under the pointer.
        // The tooltip is placed 16 px below the point it is given; the point is raised so the
        // tip stands level with the swatch.
        if (toolTip().isEmpty()) {
            QToolTip::hideText();
        } else {
            const int tipHeight = QFontMetrics(QToolTip::font()).height() + 8;
            const QPoint at(width(), (height() - tipHeight) / 2 - 16);
            QToolTip::showText(mapToGlobal(at), toolTip(), this);
        }
        return true;
    }
    return QAbstractButton::event(event);
}

void CategorySwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = side * m_scale;
    const QPointF centre(width() / 2.0, kTopMargin + side / 2.0);
    QRectF square(centre.x() - s / 2, centre.y() - s / 2, s, s);
    Elevation::paintShadow(painter, square, Theme::radius,
                           m_selected ? kSelectedElevation : kRestElevation);
    painter.setBrush(categoryFillOnPaper(m_category.color));
    if (m_selected) {
        painter.setPen(QPen(Qt::black, 2));
        square.adjust(1, 1, -1, -1);
    } else {
        painter.setPen(QPen(QColor(0, 0, 0, 26), 1));
        square.adjust(0.5, 0.5, -0.5, -0.5);
    }
    painter.drawRoundedRect(square, Theme::radius, Theme::radius);
    if (hasFocus()) {
        painter.setPen(QPen(Theme::primary, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(square.adjusted(-3, -3, 3, 3), Theme::radius, Theme::radius);
    }
    if (m_selected) {
        const int icon = qRound(s * 0.6);
        const QRect target(int(square.center().x() - icon / 2.0),
                           int(square.center().y() - icon / 2.0), icon, icon);
        painter.drawPixmap(target,
                           Icons::pixmap(QStringLiteral("check"),
                                         QColor(contrastTextColor(m_category.color, Theme::paper)),
                                         icon, devicePixelRatioF()));
    }
    // The digit key that picks it, in the square's bottom-right corner.
    KeyHint::paint(painter, square.bottomRight() - QPointF(KeyHint::side - 2, KeyHint::side - 2),
                   m_keyHint, Theme::textSecondary);
}

} // namespace duvuved
