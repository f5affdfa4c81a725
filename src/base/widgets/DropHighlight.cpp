/*
 * Draws the drop highlight over its host. It sizes itself to the host's rect each time it is
 * shown, and it also resizes on every host resize while visible, through an event filter on the
 * host. It paints a faint veil with a dashed, rounded frame inset from the edges.
 */
#include "DropHighlight.h"

#include "Theme.h"

#include <QEvent>
#include <QPainter>

namespace duvuved {

namespace {

constexpr int kFrameWidth = 3;
constexpr int kInset = 4;

} // namespace

DropHighlight::DropHighlight(QWidget *host) : QWidget(host)
{
    setObjectName(QStringLiteral("dropHighlight"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    host->installEventFilter(this);
}

void DropHighlight::setHighlighted(bool highlighted)
{
    if (highlighted) {
        setGeometry(parentWidget()->rect());
        raise();
        show();
    } else {
        hide();
    }
}

bool DropHighlight::eventFilter(QObject *watched, QEvent *event)
{
    // A hidden overlay is left alone, because setHighlighted takes the host's rect afresh whenever
    // it shows.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void DropHighlight::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor veil = Theme::primary;
    veil.setAlphaF(0.08);
    painter.fillRect(rect(), veil);
    QPen frame(Theme::primary, kFrameWidth, Qt::DashLine);
    frame.setCapStyle(Qt::FlatCap);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the path, so moving each edge in by half the pen width keeps the whole
    // stroke inside: the left edge lies at 4 + 1.5 = 5.5 and the stroke covers 4 to 7.
    const qreal half = kFrameWidth / 2.0;
    painter.drawRoundedRect(
        QRectF(rect()).adjusted(kInset + half, kInset + half, -kInset - half, -kInset - half),
        Theme::radius * 2, Theme::radius * 2);
}

} // namespace duvuved
