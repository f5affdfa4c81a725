#include "Toast.h"

#include "ActionButton.h"
#include "CornerAnchor.h"
#include "Notice.h"
#include "base/Messages.h"
#include "base/ToastProvider.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace duvuved {

namespace {
constexpr int kMargin = 24;
constexpr int kMinWidth = 288;
constexpr int kMaxWidth = 560;
// Room left between the notification and a floating button beside it.
constexpr int kGap = 8;
// Icon, paddings, gaps and close button around the message of a notice, with some slack.
constexpr int kChrome = 16 + 22 + 12 + 8 + 12 + 28 + 8 + 12;
} // namespace

Toast::Toast(ToastProvider &provider, const Messages &messages, QWidget *host)
    : QWidget(host), m_provider(provider), m_messages(messages)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_notice = new Notice(provider.severity(), Notice::Variant::Filled, this);
    m_notice->setClosable(true);
    layout->addWidget(m_notice);

    hide();
    m_anchor = new CornerAnchor(this, host, Qt::BottomRightCorner, kMargin);
    m_anchor->setMaximumWidth(kMaxWidth);

    connect(m_notice, &Notice::closeRequested, &m_provider, &ToastProvider::close);
    connect(&m_provider, &ToastProvider::openChanged, this, &Toast::refresh);
    connect(&m_provider, &ToastProvider::messageChanged, this, &Toast::refresh);
    connect(&m_provider, &ToastProvider::severityChanged, this, &Toast::refresh);
    connect(&m_provider, &ToastProvider::shown, this, [this] { m_anchor->place(); });
    retranslate();
    refresh();
}

void Toast::keepClearOf(QWidget *other)
{
    m_anchor->keepClearOf(other, kGap);
}

QSize Toast::sizeHint() const
{
    // As wide as the message on one line needs, within bounds; longer messages wrap.
    const QSize hint = QWidget::sizeHint();
    const int oneLine = QFontMetrics(m_notice->font()).horizontalAdvance(m_notice->text());
    return {qBound(kMinWidth, oneLine + kChrome, kMaxWidth), hint.height()};
}

void Toast::refresh()
{
    m_notice->setSeverity(m_provider.severity());
    m_notice->setText(m_provider.message());
    setVisible(m_provider.isOpen());
    if (m_provider.isOpen())
        m_anchor->place();
}

void Toast::retranslate()
{
    m_notice->closeButton()->setAccessibleName(m_messages.text(QStringLiteral("toast.close")));
    m_notice->closeButton()->setToolTip(m_messages.text(QStringLiteral("toast.close")));
}

void Toast::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void Toast::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Escape is watched at the application while a notification is up, without consuming it,
    // so the canvas layers and the navigator still receive the same press.
    if (!m_watchingKeys) {
        QCoreApplication::instance()->installEventFilter(this);
        m_watchingKeys = true;
    }
}

void Toast::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_watchingKeys) {
        QCoreApplication::instance()->removeEventFilter(this);
        m_watchingKeys = false;
    }
}

bool Toast::eventFilter(QObject *watched, QEvent *event)
{
    if (m_watchingKeys && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && m_provider.isOpen()) {
        m_provider.close();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace duvuved
