/*
 * Holds the text, severity and duration of the single notification. A change signal is emitted
 * only for a field that differs, and a single-shot timer calls close() once the duration runs out.
 */
#include "ToastProvider.h"

namespace duvuved {

ToastProvider::ToastProvider(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ToastProvider::close);
}

void ToastProvider::toast(const QString &message, Severity severity, int durationMs)
{
    if (message != m_message) {
        m_message = message;
        Q_EMIT messageChanged(message);
    }
    if (severity != m_severity) {
        m_severity = severity;
        Q_EMIT severityChanged(severity);
    }
    if (durationMs != m_duration) {
        m_duration = durationMs;
        Q_EMIT durationChanged(durationMs);
    }
    // Each call restarts the countdown, even when the text is repeated word for word.
    if (durationMs > 0)
        m_timer.start(durationMs);
    else
        m_timer.stop();
    if (!m_open) {
        m_open = true;
        Q_EMIT openChanged(true);
    }
    Q_EMIT shown();
}

void ToastProvider::close()
{
    // The timer is stopped even when the notification is already closed, so no timeout is left
    // pending.
    m_timer.stop();
    if (!m_open)
        return;
    m_open = false;
    Q_EMIT openChanged(false);
}

} // namespace duvuved
