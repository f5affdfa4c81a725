#include "ZoomHelp.h"

#include "base/Messages.h"
#include "base/widgets/Icons.h"
#include "base/widgets/Theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QToolButton>
#include <QVBoxLayout>

namespace duvuved {

namespace {

constexpr int kFadeMs = 350;
constexpr int kMaxWidth = 320;

} // namespace

ZoomHelp::ZoomHelp(const Messages &messages, QWidget *parent)
    : QWidget(parent), m_messages(messages), m_button(new QToolButton(this)),
      m_popover(new QWidget(this, Qt::Popup)), m_title(new QLabel(m_popover)),
      m_close(new QToolButton(m_popover)), m_list(new QLabel(m_popover))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_button);
    m_button->setIcon(Icons::icon(QStringLiteral("help_outline"), Theme::primary));
    m_button->setAutoRaise(true);
    connect(m_button, &QToolButton::clicked, this, &ZoomHelp::togglePopover);

    m_popover->setMaximumWidth(kMaxWidth);
    m_popover->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(m_popover);
    column->setContentsMargins(16, 16, 16, 16);
    auto *header = new QHBoxLayout;
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_close->setIcon(Icons::icon(QStringLiteral("close"), Theme::textSecondary, 18));
    m_close->setAutoRaise(true);
    header->addWidget(m_title, 1);
    header->addWidget(m_close);
    column->addLayout(header);
    m_list->setTextFormat(Qt::RichText);
    m_list->setWordWrap(true);
    column->addWidget(m_list);
    connect(m_close, &QToolButton::clicked, m_popover, &QWidget::hide);
    // The button's own click must not reopen the popover that this click just closed.
    m_popover->installEventFilter(this);
    retranslate();
}

void ZoomHelp::togglePopover()
{
    if (m_popover->isVisible()) {
        m_popover->hide();
        return;
    }
    m_popover->adjustSize();
    // Below the button, right-aligned to it.
    const QPoint anchor = m_button->mapToGlobal(QPoint(m_button->width(), m_button->height()));
    m_popover->move(anchor.x() - m_popover->width(), anchor.y());
    m_popover->setWindowOpacity(0.0);
    m_popover->show();
    auto *fade = new QPropertyAnimation(m_popover, "windowOpacity", m_popover);
    fade->setDuration(kFadeMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

bool ZoomHelp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_popover && event->type() == QEvent::MouseButtonPress) {
        // A press outside the popover closes it; on the help button that press is the toggle.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        if (!m_popover->rect().contains(m_popover->mapFromGlobal(global)) &&
            m_button->rect().contains(m_button->mapFromGlobal(global))) {
            m_popover->hide();
            m_button->setAttribute(Qt::WA_UnderMouse, false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ZoomHelp::retranslate()
{
    m_button->setToolTip(m_messages.text(QStringLiteral("zoom.help.tooltip")));
    m_title->setText(m_messages.text(QStringLiteral("zoom.help.title")));
    // The shortcut texts are the same in every language.
    const auto entry = [](const QString &label, const QString &keys) {
        return QStringLiteral("<li><b>%1</b>: %2</li>")
            .arg(label.toHtmlEscaped(), keys.toHtmlEscaped());
    };
    m_list->setText(
        QStringLiteral("<ul style=\"margin-left:-24px\">") +
        entry(m_messages.text(QStringLiteral("zoom.help.zoomIn")),
              QStringLiteral("Ctrl + Plus (+)")) +
        entry(m_messages.text(QStringLiteral("zoom.help.zoomOut")),
              QStringLiteral("Ctrl + Minus (-)")) +
        entry(m_messages.text(QStringLiteral("zoom.help.reset")), QStringLiteral("Ctrl + 0")) +
        QStringLiteral("</ul>"));
}

void ZoomHelp::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace duvuved
