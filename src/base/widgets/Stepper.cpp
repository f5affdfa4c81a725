/*
 * Paints a row of equal-width steps, each a round marker with a word-wrapped label below. Its
 * height follows its width so layouts can make room for wrapped labels. Step i spans width*i/n to
 * width*(i+1)/n. labelRect, labelFontFor, heightForWidth and paintEvent all use this split, so
 * measured and painted labels agree. Each step's state comes from the active index alone.
 */
#include "Stepper.h"

#include "Icons.h"
#include "Theme.h"

#include <QPainter>

#include <algorithm>

namespace duvuved {

namespace {
constexpr int kMarker = 20;      // marker diameter; connectors run through its centre
constexpr int kLabelGap = 8;     // between marker and label
constexpr int kStepPadding = 4;  // left and right of every step
constexpr int kConnectorGap = 8; // between a connector and the markers it joins
} // namespace

Stepper::Stepper(QWidget *parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Height-for-width makes layouts ask heightForWidth, because narrow widths wrap labels onto
    // more lines.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    QFont f = font();
    f.setPixelSize(12);
    setFont(f);
}

void Stepper::setLabels(const QStringList &labels)
{
    if (labels == m_labels)
        return;
    m_labels = labels;
    setAccessibleDescription(labels.join(QStringLiteral(", ")));
    updateGeometry();
    update();
}

void Stepper::setActiveIndex(int index)
{
    if (index == m_active)
        return;
    m_active = index;
    update();
}

Stepper::StepState Stepper::stateOf(int index) const
{
    // Covers -1 and any index past the last step, so no step is shown as done or active then.
    if (m_active < 0 || m_active >= m_labels.size())
        return StepState::Pending;
    if (index < m_active)
        return StepState::Done;
    return index == m_active ? StepState::Active : StepState::Pending;
}

void Stepper::setLabelsEmphasised(bool emphasised)
{
    if (emphasised == m_emphasised)
        return;
    m_emphasised = emphasised;
    updateGeometry();
    update();
}

QFont Stepper::labelFont() const
{
    QFont f = font();
    f.setWeight(m_emphasised ? QFont::Medium : QFont::Normal);
    return f;
}

QFont Stepper::labelFontFor(int index, int width) const
{
    // A label whose longest word is wider than its step is set smaller, down to 9 px, so that
    // its words do not run into the neighbouring labels.
    QFont f = labelFont();
    const int room = labelRect(index, width).width();
    const QStringList words = m_labels[index].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Shrinks one pixel at a time while some word is wider than the room, and stops at 9 px even
    // if it still does not fit. Example: at 12 px, room 50 and a 60 px word, it tries 11 and 10,
    // sets 9 and returns that without measuring again.
    for (int size = f.pixelSize(); size > 9; --size) {
        const QFontMetrics fm(f);
        const bool fits = std::all_of(words.begin(), words.end(), [&](const QString &word) {
            return fm.horizontalAdvance(word) <= room;
        });
        if (fits)
            break;
        f.setPixelSize(size - 1);
    }
    return f;
}

QRect Stepper::labelRect(int index, int width) const
{
    const int n = int(m_labels.size());
    // Integer division spreads the remainder over the steps: width 100 with 3 steps gives edges 0,
    // 33, 66 and 100, so label widths are 25, 25 and 26 after padding.
    const int left = width * index / n;
    const int right = width * (index + 1) / n;
    // qMax keeps the width at least 1 when a step is narrower than its padding. The 1000 px height
    // is only a tall box for top-aligned text.
    return QRect(left + kStepPadding, kMarker + kLabelGap, qMax(1, right - left - 2 * kStepPadding),
                 1000);
}

int Stepper::heightForWidth(int width) const
{
    int labelHeight = 0;
    for (int i = 0; i < m_labels.size(); ++i) {
        const QFontMetrics fm(labelFontFor(i, width));
        const QRect r = labelRect(i, width);
        labelHeight =
            qMax(labelHeight, fm.boundingRect(QRect(0, 0, r.width(), 1000),
                                              Qt::AlignHCenter | Qt::TextWordWrap, m_labels[i])
                                  .height());
    }
    // Without labels, or with only empty ones, the height is just the marker, with no gap below
    // it.
    return kMarker + (labelHeight > 0 ? kLabelGap + labelHeight : 0);
}

QSize Stepper::sizeHint() const
{
    // Asks for 96 px per step; an empty stepper still asks for the width of one step.
    const int width = qMax(1, int(m_labels.size())) * 96;
    return {width, heightForWidth(width)};
}

QSize Stepper::minimumSizeHint() const
{
    // Each step needs at least its marker plus padding: 3 steps need 3*(20+8) = 84 px.
    const int width = qMax(1, int(m_labels.size())) * (kMarker + 2 * kStepPadding);
    return {width, kMarker};
}

void Stepper::paintEvent(QPaintEvent *)
{
    const int n = int(m_labels.size());
    if (n == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    // The centre of step i is the middle of its slice, which matches labelRect's edges.
    const auto centreX = [&](int i) { return (w * i / n + w * (i + 1) / n) / 2; };

    const QColor pendingColor(0, 0, 0, 97);
    // Connectors join each step to the one before it and stop kConnectorGap short of both markers.
    // The half-pixel offset puts the 1 px line on a single pixel row.
    for (int i = 1; i < n; ++i) {
        // The connector before step i takes the colour of what it leads to.
        const bool reached = stateOf(i) != StepState::Pending;
        painter.setPen(QPen(reached ? Theme::primary : QColor(0xbd, 0xbd, 0xbd), 1));
        const int y = kMarker / 2;
        painter.drawLine(QPointF(centreX(i - 1) + kMarker / 2.0 + kConnectorGap, y + 0.5),
                         QPointF(centreX(i) - kMarker / 2.0 - kConnectorGap, y + 0.5));
    }

    QFont numberFont = font();
    numberFont.setPixelSize(11);
    numberFont.setWeight(QFont::Medium);
    for (int i = 0; i < n; ++i) {
        const StepState state = stateOf(i);
        const QRectF marker(centreX(i) - kMarker / 2.0, 0, kMarker, kMarker);
        painter.setPen(Qt::NoPen);
        painter.setBrush(state == StepState::Pending ? pendingColor : Theme::primary);
        painter.drawEllipse(marker);
        if (state == StepState::Done) {
            const int icon = kMarker - 6;
            const QRect target(marker.center().toPoint() - QPoint(icon / 2, icon / 2),
                               QSize(icon, icon));
            painter.drawPixmap(target, Icons::pixmap(QStringLiteral("check"), Qt::white, icon,
                                                     devicePixelRatioF()));
        } else {
            painter.setPen(Qt::white);
            painter.setFont(numberFont);
            painter.drawText(marker, Qt::AlignCenter, QString::number(i + 1));
        }
        painter.setFont(labelFontFor(i, w));
        painter.setPen(state == StepState::Pending ? Theme::textSecondary : Theme::textPrimary);
        // A word longer than its step even at the smallest size may reach into the padding.
        painter.drawText(labelRect(i, w),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextDontClip,
                         m_labels[i]);
    }
}

} // namespace duvuved
