/*
 * Lays out a notice as a row: a severity icon pinned to the top, a body column with the wrapping
 * message and optional detail, and an optional close button. Each change to severity or variant
 * goes through applyColors, which recolours the icon, both text labels and the close button, while
 * paintEvent draws the background from the same two values. Standard and outlined colours come
 * from blending the severity colour toward black or white.
 */
#include "Notice.h"

#include "ActionButton.h"
#include "Icons.h"
#include "SymbolLabel.h"
#include "Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace duvuved {

namespace {

constexpr int kIconSize = 22;

QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Message text of the standard and outlined variants: the severity colour darkened.
QColor darkText(const QColor &c)
{
    return mix(c, Qt::black, 0.6);
}

QColor lightBackground(const QColor &c)
{
    // 90% of the way to white: a pale tint of the severity colour for the standard variant's
    // background.
    return mix(c, Qt::white, 0.9);
}

} // namespace

Notice::Notice(Severity severity, Variant variant, QWidget *parent)
    : QWidget(parent), m_severity(severity), m_variant(variant)
{
    QFont f = font();
    f.setPixelSize(14);
    setFont(f);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 8, 6);
    row->setSpacing(12);

    m_icon = new QLabel(this);
    // The extra 14 px of height holds the 7 px top inset set below, which shifts the icon down
    // beside the message.
    m_icon->setFixedSize(kIconSize, kIconSize + 14);
    m_icon->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_icon->setContentsMargins(0, 7, 0, 0);
    row->addWidget(m_icon, 0, Qt::AlignTop);

    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 8, 8, 8);
    m_body->setSpacing(8);
    m_text = new SymbolLabel(this);
    m_text->setWordWrap(true);
    m_detail = new SymbolLabel(this);
    m_detail->setWordWrap(true);
    m_detail->hide();
    m_body->addWidget(m_text);
    m_body->addWidget(m_detail);
    row->addLayout(m_body, 1);

    m_close = new ActionButton(ActionButton::Variant::Text, Theme::textPrimary,
                               QStringLiteral("close"), this);
    m_close->setButtonSize(ActionButton::Size::Small);
    // Tab focus only, so clicking the button does not pull keyboard focus away from other widgets.
    m_close->setFocusPolicy(Qt::TabFocus);
    m_close->hide();
    row->addWidget(m_close, 0, Qt::AlignTop);
    // Clicking only emits closeRequested; hiding or deleting the notice is left to whoever
    // listens.
    connect(m_close, &ActionButton::clicked, this, &Notice::closeRequested);

    applyColors();
}

void Notice::setSeverity(Severity severity)
{
    m_severity = severity;
    applyColors();
}

void Notice::setVariant(Variant variant)
{
    m_variant = variant;
    applyColors();
}

QString Notice::text() const
{
    return m_text->message();
}

void Notice::setText(const QString &text)
{
    m_text->setMessage(text);
}

void Notice::setRichText(const QString &html)
{
    m_text->setRichMessage(html);
}

QString Notice::detail() const
{
    return m_detail->message();
}

void Notice::setDetail(const QString &detail)
{
    m_detail->setMessage(detail);
    m_detail->setVisible(!detail.isEmpty());
}

void Notice::setClosable(bool closable)
{
    m_close->setVisible(closable);
}

QColor Notice::severityColor(Severity severity)
{
    switch (severity) {
    case Severity::Success:
        return Theme::success;
    case Severity::Warning:
        return Theme::warning;
    case Severity::Error:
        return Theme::error;
    case Severity::Info:
        // Info falls through to the return below, which also serves any value the switch does not
        // name.
        break;
    }
    return Theme::info;
}

QString Notice::severityGlyph(Severity severity)
{
    switch (severity) {
    case Severity::Success:
        return QStringLiteral("check_circle_outline");
    case Severity::Warning:
        return QStringLiteral("report_problem");
    case Severity::Error:
        return QStringLiteral("error_outline");
    case Severity::Info:
        break;
    }
    return QStringLiteral("info_outline");
}

void Notice::applyColors()
{
    const QColor color = severityColor(m_severity);
    // Filled notices use white for the message, icon and close button; the others use the darkened
    // severity colour for text and the plain severity colour for the icon.
    const bool filled = m_variant == Variant::Filled;
    const QColor text = filled ? QColor(Qt::white) : darkText(color);
    const QColor icon = filled ? QColor(Qt::white) : color;
    m_icon->setPixmap(
        Icons::pixmap(severityGlyph(m_severity), icon, kIconSize, devicePixelRatioF()));
    QPalette p = m_text->palette();
    p.setColor(QPalette::WindowText, text);
    m_text->setPalette(p);
    // The detail reuses the message's palette with only WindowText changed: translucent white on
    // filled notices, the theme's secondary text colour otherwise.
    QColor secondary = filled ? QColor(255, 255, 255, 200) : Theme::textSecondary;
    p.setColor(QPalette::WindowText, secondary);
    m_detail->setPalette(p);
    m_close->setColor(text);
    m_close->setTextColor(text);
    update();
}

void Notice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = severityColor(m_severity);
    // Inset by half a pixel so the 1 px outline of the outlined variant falls on whole pixels.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    switch (m_variant) {
    case Variant::Filled:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        break;
    case Variant::Outlined:
        painter.setPen(QPen(color, 1));
        painter.setBrush(Qt::NoBrush);
        break;
    case Variant::Standard:
        painter.setPen(Qt::NoPen);
        painter.setBrush(lightBackground(color));
        break;
    }
    painter.drawRoundedRect(r, Theme::radius, Theme::radius);
}

} // namespace duvuved
