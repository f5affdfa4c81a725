/*
 * A floating panel near the bottom of the canvas for turning the photo: a slider in half degrees,
 * buttons that step by 5° and a reset. User input goes through changeAngle, which stores the
 * angle, updates the controls, sets it on the image provider and emits rotatedByUser. Angles set
 * elsewhere come back through imageRotationChanged into syncFromImage. showCopy mirrors the angle
 * onto the slider with its signals blocked, so that copy does not feed back into changeAngle.
 * Whether the panel shows depends on setConditions and the close button; each appearance fades in.
 */
#include "RotationControl.h"

#include "ImageProvider.h"
#include "base/Messages.h"
#include "base/widgets/Icons.h"
#include "base/widgets/Theme.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace duvuved {

namespace {

constexpr int kFadeMs = 300;
constexpr int kBottomGap = 16;
// Room kept free at the canvas's left and right edges when the canvas is narrow.
constexpr int kSideGap = 8;
// The angle slider's width when there is room for it, and how far it gives way otherwise.
constexpr int kSliderWidth = 600;
constexpr int kSliderMinWidth = 80;
constexpr double kButtonStep = 5.0;

// One decimal and a degree sign: 12.5 gives "12.5°".
QString angleText(double degrees)
{
    return QString::number(degrees, 'f', 1) + QChar(0x00B0);
}

} // namespace

RotationControl::RotationControl(const Messages &messages, ImageProvider &image, QWidget *parent)
    : QWidget(parent), m_messages(messages), m_image(image), m_close(new QToolButton(this)),
      m_left(new QToolButton(this)), m_slider(new QSlider(Qt::Horizontal, this)),
      m_right(new QToolButton(this)), m_reset(new QToolButton(this)),
      m_opacity(new QGraphicsOpacityEffect(this))
{
    // Leaves the corners outside the rounded rectangle of paintEvent showing the canvas.
    setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);

    m_close->setIcon(Icons::icon(QStringLiteral("close"), Theme::textSecondary, 18));
    m_close->setFixedSize(24, 24);
    m_left->setIcon(Icons::icon(QStringLiteral("rotate_left"), Theme::primary));
    m_right->setIcon(Icons::icon(QStringLiteral("rotate_right"), Theme::primary));
    m_reset->setIcon(Icons::icon(QStringLiteral("restart_alt"), Theme::error));
    for (QToolButton *button : {m_close, m_left, m_right, m_reset})
        button->setAutoRaise(true);

    // Half degrees: −360 … 360 is −180° … 180° in steps of 0.5°.
    m_slider->setRange(-360, 360);
    // One step is 0.5°, a page 5°.
    m_slider->setSingleStep(1);
    m_slider->setPageStep(10);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(1);
    m_slider->setMinimumWidth(kSliderMinWidth);
    m_slider->setMaximumWidth(kSliderWidth);
    m_slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_slider->setAccessibleName(QStringLiteral("Rotation angle"));

    auto *top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(m_close);
    column->addLayout(top);
    auto *row = new QHBoxLayout;
    row->addWidget(m_left);
    row->addWidget(m_slider);
    row->addWidget(m_right);
    column->addLayout(row);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_reset);
    bottom->addStretch(1);
    column->addLayout(bottom);

    // The effect's opacity is what updateShown animates on each show.
    setGraphicsEffect(m_opacity);
    m_opacity->setOpacity(1.0);

    // Steps start from m_angle and are not clamped, so 178° plus a step gives 183°.
    connect(m_left, &QToolButton::clicked, this, [this] { changeAngle(m_angle - kButtonStep); });
    connect(m_right, &QToolButton::clicked, this, [this] { changeAngle(m_angle + kButtonStep); });
    connect(m_reset, &QToolButton::clicked, this, [this] { changeAngle(0.0); });
    // The slider's value is half degrees: 25 gives 12.5°. While it is dragged, a tooltip above it
    // shows the angle.
    connect(m_slider, &QSlider::valueChanged, this, [this](int halfDegrees) {
        changeAngle(halfDegrees / 2.0);
        if (m_slider->isSliderDown())
            QToolTip::showText(m_slider->mapToGlobal(QPoint(m_slider->width() / 2, 0)),
                               angleText(m_angle), m_slider);
    });
    // Stays closed until setConditions next finds the conditions false.
    connect(m_close, &QToolButton::clicked, this, [this] {
        m_dismissed = true;
        updateShown();
    });
    connect(&m_image, &ImageProvider::imageRotationChanged, this, &RotationControl::syncFromImage);

    if (parent)
        parent->installEventFilter(this);
    // Starts hidden; setConditions decides when it first shows.
    retranslate();
    syncFromImage();
    hide();
}

void RotationControl::setConditions(AnalysisMode mode, WorkflowStep step, bool selectionLocked,
                                    bool selectionBusy)
{
    // Shown only in Categories mode past the Initial step, while the selection is neither locked
    // nor busy.
    const bool hold = mode == AnalysisMode::Categories && step != WorkflowStep::Initial &&
                      !selectionLocked && !selectionBusy;
    if (!hold)
        m_dismissed = false; // closing lasts until the conditions turn false once
    m_conditionsHold = hold;
    updateShown();
}

void RotationControl::changeAngle(double degrees)
{
    // A NaN or infinite angle is dropped before it can reach the provider.
    if (!std::isfinite(degrees))
        return;
    m_angle = degrees;
    showCopy();
    m_image.setImageRotation(degrees);
    Q_EMIT rotatedByUser(degrees);
}

void RotationControl::syncFromImage()
{
    m_angle = m_image.imageRotation();
    showCopy();
}

void RotationControl::showCopy()
{
    // Past ±180° (the buttons do not clamp) the slider rests at its end.
    const QSignalBlocker block(m_slider);
    // Rounded to the nearest half degree: 12.3° gives 25 (12.5°).
    m_slider->setValue(std::clamp(int(std::lround(m_angle * 2)), -360, 360));
    // Reset is offered only when the photo is turned.
    m_reset->setEnabled(m_angle != 0.0);
}

void RotationControl::updateShown()
{
    const bool wanted = m_conditionsHold && !m_dismissed;
    // Already in the wanted state: nothing is done, so a visible panel does not fade in again.
    if (wanted == !isHidden())
        return;
    if (!wanted) {
        hide();
        return;
    }
    reposition();
    show();
    raise();
    // Fades from clear to opaque over 300 ms; the animation deletes itself when it ends.
    auto *fade = new QPropertyAnimation(m_opacity, "opacity", this);
    fade->setDuration(kFadeMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void RotationControl::reposition()
{
    if (!parentWidget())
        return;
    // In a narrow canvas the slider gives way, never the buttons.
    const QSize area = parentWidget()->size();
    // With a least width of 300 and a slider minimum of 80, full is 300 − 80 + 600 = 820; a 700 px
    // canvas gives min(820, 684) = 684, not less than 300.
    const int least = minimumSizeHint().width();
    const int full = least - m_slider->minimumWidth() + kSliderWidth;
    const int width = std::max(least, std::min(full, area.width() - 2 * kSideGap));
    const int height = sizeHint().height();
    // Centred horizontally, its bottom kBottomGap above the canvas's bottom.
    setGeometry((area.width() - width) / 2, area.height() - kBottomGap - height, width, height);
}

bool RotationControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        reposition();
    return QWidget::eventFilter(watched, event);
}

void RotationControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // White at 95% opacity behind the controls.
    painter.setBrush(QColor(255, 255, 255, int(0.95 * 255)));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

void RotationControl::retranslate()
{
    m_close->setToolTip(m_messages.text(QStringLiteral("rotation.hide.tooltip")));
    m_left->setToolTip(m_messages.text(QStringLiteral("rotation.left.tooltip")));
    m_right->setToolTip(m_messages.text(QStringLiteral("rotation.right.tooltip")));
    m_reset->setToolTip(m_messages.text(QStringLiteral("rotation.reset.tooltip")));
}

void RotationControl::changeEvent(QEvent *event)
{
    // Tooltips are read again in the new language.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace duvuved
