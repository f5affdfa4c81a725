/*
 * Turns presses, releases and clicks on specimens into single-click, double-click and drag
 * outcomes. handleClick either fires the double-click notice at once or parks the specimen in
 * m_pending and arms a single-shot timer whose timeout delivers the single-click notice.
 * onMouseDown records the press point, and onMouseUp compares it with the release to cancel the
 * parked click on a drag. clearTimer and cleanup empty the pending state that these paths share.
 */
#include "ClickDetection.h"

#include <QDateTime>
#include <QLineF>

namespace duvuved {

ClickDetection::ClickDetection(Notice onSingleClick, Notice onDoubleClick, Clock clock,
                               int doubleClickDelay, double dragTolerance)
    : m_onSingleClick(std::move(onSingleClick)), m_onDoubleClick(std::move(onDoubleClick)),
      m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); })),
      m_doubleClickDelay(doubleClickDelay), m_dragTolerance(dragTolerance)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // The notice is taken first: what it calls may press again.
        std::optional<Specimen> specimen = std::exchange(m_pending, std::nullopt);
        m_pendingId.clear();
        if (specimen && m_onSingleClick)
            m_onSingleClick(*specimen);
    });
}

void ClickDetection::onMouseDown(QPointF point)
{
    m_lastPosition = point;
}

bool ClickDetection::onMouseUp(QPointF point)
{
    // The press point is consumed here, so a release with no recorded press never counts as a
    // drag.
    const std::optional<QPointF> pressed = std::exchange(m_lastPosition, std::nullopt);
    if (pressed && QLineF(*pressed, point).length() > m_dragTolerance) {
        clearTimer();
        return true;
    }
    return false;
}

void ClickDetection::handleClick(const Specimen &specimen)
{
    const qint64 now = m_clock();
    // With a 250 ms delay, presses at 1000 and 1200 ms on one id give 200 < 250, a double click;
    // the recorded time is left as it was, so a third press at 1240 ms is again measured from
    // 1000.
    if (now - m_lastClickTime < m_doubleClickDelay && m_lastTarget == specimen.id) {
        clearTimer();
        if (m_onDoubleClick)
            m_onDoubleClick(specimen);
        return;
    }
    m_lastClickTime = now;
    m_lastTarget = specimen.id;
    clearTimer();
    m_pending = specimen;
    m_pendingId = specimen.id;
    m_timer.start(m_doubleClickDelay);
}

void ClickDetection::clearTimer()
{
    m_timer.stop();
    m_pending.reset();
    m_pendingId.clear();
}

void ClickDetection::cleanup()
{
    clearTimer();
    m_lastClickTime = 0;
    m_lastTarget.reset();
    m_lastPosition.reset();
}

void ClickDetection::refit(const CanvasRefit &refit)
{
    if (m_lastPosition)
        m_lastPosition = refit.point(*m_lastPosition);
}

} // namespace duvuved
