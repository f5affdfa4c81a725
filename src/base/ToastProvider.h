#pragma once

#include "base/widgets/Severity.h"

#include <QObject>
#include <QString>
#include <QTimer>

namespace duvuved {

// The notification on screen: one at a time, each new one replacing the last. It closes by
// itself once its duration has elapsed, or when close() is called (close button, Escape).
class ToastProvider : public QObject
{
    Q_OBJECT
public:
    static constexpr int defaultDurationMs = 6000;

    explicit ToastProvider(QObject *parent = nullptr);

    bool isOpen() const { return m_open; }
    QString message() const { return m_message; }
    Severity severity() const { return m_severity; }
    int duration() const { return m_duration; }

    // Shows `message` (already translated) with `severity`, replacing any notification on
    // screen and restarting the countdown. A duration of 0 or less never closes by itself.
    void toast(const QString &message, Severity severity = Severity::Info,
               int durationMs = defaultDurationMs);
    void close();

Q_SIGNALS:
    void openChanged(bool open);
    void messageChanged(const QString &message);
    void severityChanged(Severity severity);
    void durationChanged(int durationMs);
    // Every toast() call, also one that repeats the notification on screen word for word.
    void shown();

private:
    bool m_open = false;
    QString m_message;
    Severity m_severity = Severity::Info;
    int m_duration = defaultDurationMs;
    QTimer m_timer;
};

} // namespace duvuved
