#pragma once

#include "canvas/CanvasRefit.h"
#include "specimens/Specimen.h"

#include <QPointF>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

namespace duvuved {

// Tells a single click on a specimen from a double click and from a drag. A press on a
// specimen schedules its single-click notice `doubleClickDelay` ms later, on the interface
// thread; a second press on the same specimen before then cancels it and is a double click;
// a press on another specimen replaces it; a release more than `dragTolerance` from the press
// point cancels it. The clock is given, so tests can set the time.
class ClickDetection
{
public:
    using Clock = std::function<qint64()>;
    using Notice = std::function<void(const Specimen &)>;

    static constexpr int kDoubleClickDelay = 250; // ms
    static constexpr double kDragTolerance = 5.0; // canvas units

    ClickDetection(Notice onSingleClick, Notice onDoubleClick, Clock clock = {},
                   int doubleClickDelay = kDoubleClickDelay, double dragTolerance = kDragTolerance);
    ClickDetection(const ClickDetection &) = delete;
    ClickDetection &operator=(const ClickDetection &) = delete;

    void onMouseDown(QPointF point);
    // True when the press turned into a drag.
    bool onMouseUp(QPointF point);
    void handleClick(const Specimen &specimen);
    void clearTimer();
    // Cancels the pending notice and forgets every click.
    void cleanup();
    // The photo's surface changed: the press point keeps its place on the photo.
    void refit(const CanvasRefit &refit);

    bool hasPendingClick() const { return m_timer.isActive(); }
    // The specimen whose single-click notice is pending; empty when none.
    const QString &pendingId() const { return m_pendingId; }

private:
    Notice m_onSingleClick;
    Notice m_onDoubleClick;
    Clock m_clock;
    int m_doubleClickDelay;
    double m_dragTolerance;
    QTimer m_timer;
    std::optional<Specimen> m_pending;
    QString m_pendingId;
    qint64 m_lastClickTime = 0;
    std::optional<QString> m_lastTarget;
    std::optional<QPointF> m_lastPosition;
};

} // namespace duvuved
