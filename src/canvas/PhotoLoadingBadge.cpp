/*
 * Shows a badge centred near the top of the canvas while the image provider reports a load.
 * setLoading follows the provider's loadingChanged signal: it shows or hides the badge and starts
 * or stops a 60 ms timer that turns the arc 30° per tick. The badge is placed and raised each time
 * it appears, and again when the canvas resizes (through an event filter) or the language changes
 * the text's width. Mouse events pass through it to the canvas.
 */
#include "PhotoLoadingBadge.h"

#include "ImageProvider.h"
#include "base/Messages.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace duvuved {

namespace {

// Gap around and between the badge's parts, in pixels.
constexpr int kPadding = 10;
// Side of the square the spinning arc is drawn in.
constexpr int kArc = 16;

} // namespace

PhotoLoadingBadge::PhotoLoadingBadge(const Messages &messages, ImageProvider &image,
                                     QWidget *canvas)
    : QWidget(canvas), m_messages(messages)
{
    setObjectName(QStringLiteral("photoLoading"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_turn.setInterval(60);
    connect(&m_turn, &QTimer::timeout, this, [this] {
        // Stays within 0…330, so a whole turn takes 12 ticks, 720 ms.
        m_angle = (m_angle + 30) % 360;
        update();
    });
    connect(&image, &ImageProvider::loadingChanged, this, &PhotoLoadingBadge::setLoading);
    canvas->installEventFilter(this);
    // Matches a load already under way when the badge is made.
    setLoading(image.isLoading());
}

QSize PhotoLoadingBadge::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QString text = m_messages.text(QStringLiteral("canvas.loadingPhoto"));
    // Width is padding, arc, padding, text, padding; height fits the taller of arc and text line.
    return QSize(3 * kPadding + kArc + metrics.horizontalAdvance(text),
                 2 * kPadding + std::max(kArc, metrics.height()));
}

void PhotoLoadingBadge::setLoading(bool loading)
{
    setVisible(loading);
    if (loading) {
        place();
        raise();
        m_turn.start();
    } else {
        m_turn.stop();
    }
}

void PhotoLoadingBadge::place()
{
    // Never larger than the canvas; centred horizontally, 16 px from the top.
    const QSize size = sizeHint().boundedTo(parentWidget()->size());
    resize(size);
    move((parentWidget()->width() - size.width()) / 2, 16);
}

void PhotoLoadingBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 170));
    painter.drawRoundedRect(rect(), 8, 8);
    const QRect arc(kPadding, (height() - kArc) / 2, kArc, kArc);
    painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt angles are sixteenths of a degree; a start of −m_angle moves clockwise as the angle
    // grows, and the 270° span leaves a quarter gap.
    painter.drawArc(arc, -m_angle * 16, 270 * 16);
    painter.drawText(QRect(2 * kPadding + kArc, 0, width() - 3 * kPadding - kArc, height()),
                     Qt::AlignVCenter | Qt::AlignLeft,
                     m_messages.text(QStringLiteral("canvas.loadingPhoto")));
}

void PhotoLoadingBadge::changeEvent(QEvent *event)
{
    // Hidden badges are placed again by setLoading when they next show.
    if (event->type() == QEvent::LanguageChange && isVisible()) {
        place();
        update();
    }
    QWidget::changeEvent(event);
}

bool PhotoLoadingBadge::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QWidget::eventFilter(watched, event);
}

} // namespace duvuved
