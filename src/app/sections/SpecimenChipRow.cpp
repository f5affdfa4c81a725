/*
 * Lays out and paints a wrapping row of chips without a child widget per chip. setItems measures
 * each chip's width once, and layoutFor places the chips left to right, starting a new line when
 * the next chip would overflow. The resulting rects in m_rects drive painting, the warning
 * tooltips and hit tests on the delete crosses. heightForWidth runs the same layout without
 * storing rects, so a layout can size the row for any width. Hovering a cross changes the cursor
 * and repaints it, and a left release on a cross emits deleteRequested with the item's id, leaving
 * the removal to the receiver.
 */
#include "SpecimenChipRow.h"

#include "base/widgets/Icons.h"
#include "base/widgets/Theme.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace duvuved {

namespace {

// Chip height, gap between chips and rows, left padding, and side of the cross and warning icons,
// all in pixels.
constexpr int kHeight = 24;
constexpr int kGap = 4;
constexpr int kPadding = 8;
constexpr int kCross = 16;
const QColor kBorder{0xbd, 0xbd, 0xbd};
const QColor kCrossColor{0, 0, 0, 66};
const QColor kCrossHovered{0, 0, 0, 153};

} // namespace

SpecimenChipRow::SpecimenChipRow(QWidget *parent) : QWidget(parent)
{
    QFont f = font();
    // Chip widths are measured with this 13-pixel font in chipWidth, so it is set before any items
    // arrive.
    f.setPixelSize(13);
    setFont(f);
    // Tracking delivers moves without a pressed button, which the cross hover needs.
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SpecimenChipRow::setItems(const QList<Item> &items)
{
    // An identical list returns early, keeping the hover state and skipping relayout and repaint.
    if (items == m_items)
        return;
    m_items = items;
    m_widths.clear();
    m_widths.reserve(items.size());
    for (const Item &item : items)
        m_widths.append(chipWidth(item));
    // Indexes may now name other chips, so the hovered cross is reset.
    m_hoveredCross = -1;
    layoutFor(width(), &m_rects);
    updateGeometry();
    update();
}

int SpecimenChipRow::chipWidth(const Item &item) const
{
    const int mark = item.warning.isEmpty() ? 0 : kCross + 2;
    // Padding, optional warning mark plus 2, label, 4, cross, and a 4-pixel right margin: a
    // 40-pixel label gives 8+0+40+4+16+4 = 72, or 90 with a warning.
    return kPadding + mark + fontMetrics().horizontalAdvance(item.label) + 4 + kCross + 4;
}

int SpecimenChipRow::layoutFor(int width, QList<QRect> *rects) const
{
    if (rects)
        rects->clear();
    int x = 0;
    int y = 0;
    for (qsizetype i = 0; i < m_widths.size(); ++i) {
        const int chip = m_widths.at(i);
        // A chip wraps only when x > 0, so a chip wider than the row sits alone on its own line
        // instead of leaving an empty line above it. Example at width 150 with 72-pixel chips: the
        // second chip fits at 76 (76+72 = 148), the third wraps to y = 28, and the height is 52.
        if (x > 0 && x + chip > width) {
            x = 0;
            y += kHeight + kGap;
        }
        if (rects)
            rects->append(QRect(x, y, chip, kHeight));
        x += chip + kGap;
    }
    return m_widths.isEmpty() ? 0 : y + kHeight;
}

int SpecimenChipRow::heightForWidth(int width) const
{
    return layoutFor(width, nullptr);
}

QSize SpecimenChipRow::sizeHint() const
{
    // Before the first resize the width is 0, so a 300-pixel width stands in for the hint.
    const int w = width() > 0 ? width() : 300;
    return QSize(w, heightForWidth(w));
}

QSize SpecimenChipRow::minimumSizeHint() const
{
    int widest = 0;
    for (const int chip : m_widths)
        widest = std::max(widest, chip);
    // The minimum is the widest single chip and one row, since a narrower row could not show that
    // chip.
    return QSize(widest, m_widths.isEmpty() ? 0 : kHeight);
}

QRect SpecimenChipRow::chipRect(int index) const
{
    // value() yields a null QRect for an index outside the layout.
    return m_rects.value(index);
}

QRect SpecimenChipRow::crossRect(int index) const
{
    const QRect chip = chipRect(index);
    if (chip.isNull())
        return {};
    // QRect::right() is left + width - 1, hence the + 1. For a chip at x 0 and width 72 the cross
    // spans 52 to 67, with 4 pixels after it, and is vertically centred 4 pixels down.
    return QRect(chip.right() - 4 - kCross + 1, chip.top() + (kHeight - kCross) / 2, kCross,
                 kCross);
}

int SpecimenChipRow::crossAt(QPoint position) const
{
    for (int i = 0; i < m_rects.size(); ++i)
        if (crossRect(i).adjusted(-2, -2, 2, 2).contains(position))
            return i;
    return -1;
}

void SpecimenChipRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Rects depend on the width, so they are recomputed on each resize.
    layoutFor(width(), &m_rects);
}

int SpecimenChipRow::chipAt(QPoint position) const
{
    for (int i = 0; i < m_rects.size(); ++i)
        if (m_rects.at(i).contains(position))
            return i;
    return -1;
}

bool SpecimenChipRow::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const int chip = chipAt(help->pos());
        // The chip's rect is passed with the text, so the tooltip closes once the pointer leaves
        // that chip; returning true keeps the default tooltip handling out.
        if (chip >= 0 && !m_items.at(chip).warning.isEmpty())
            QToolTip::showText(help->globalPos(), m_items.at(chip).warning, this, m_rects.at(chip));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void SpecimenChipRow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The three pixmaps are built once per paint and shared by all chips.
    const QPixmap cross =
        Icons::pixmap(QStringLiteral("cancel"), kCrossColor, kCross, devicePixelRatioF());
    const QPixmap crossHovered =
        Icons::pixmap(QStringLiteral("cancel"), kCrossHovered, kCross, devicePixelRatioF());
    const QPixmap warning =
        Icons::pixmap(QStringLiteral("warning"), Theme::warning, kCross, devicePixelRatioF());
    for (int i = 0; i < m_rects.size(); ++i) {
        const QRect chip = m_rects.at(i);
        // Chips outside the exposed area are skipped, which matters with many chips.
        if (!chip.intersects(event->rect()))
            continue;
        painter.setPen(QPen(kBorder, 1));
        painter.setBrush(Qt::NoBrush);
        // The half-pixel inset puts the 1-pixel border on pixel centres, and a radius of half the
        // height gives rounded ends.
        painter.drawRoundedRect(QRectF(chip).adjusted(0.5, 0.5, -0.5, -0.5), kHeight / 2.0,
                                kHeight / 2.0);
        int left = chip.left() + kPadding;
        if (!m_items.at(i).warning.isEmpty()) {
            painter.drawPixmap(QPoint(left, chip.top() + (kHeight - kCross) / 2), warning);
            left += kCross + 2;
        }
        painter.setPen(Theme::textPrimary);
        painter.drawText(QRect(left, chip.top(), chip.width(), kHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, m_items.at(i).label);
        painter.drawPixmap(crossRect(i).topLeft(), i == m_hoveredCross ? crossHovered : cross);
    }
}

void SpecimenChipRow::mouseMoveEvent(QMouseEvent *event)
{
    const int hovered = crossAt(event->position().toPoint());
    // The cursor and the repaint change only when the hovered cross changes, not on every move.
    if (hovered != m_hoveredCross) {
        m_hoveredCross = hovered;
        setCursor(hovered >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void SpecimenChipRow::leaveEvent(QEvent *event)
{
    // Leaving the widget clears the hover and restores the inherited cursor.
    if (m_hoveredCross >= 0) {
        m_hoveredCross = -1;
        unsetCursor();
        update();
    }
    QWidget::leaveEvent(event);
}

void SpecimenChipRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const int index = crossAt(event->position().toPoint());
        if (index >= 0) {
            Q_EMIT deleteRequested(m_items.at(index).id);
            // A release on a cross is consumed and not passed to the base class.
            return;
        }
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace duvuved
