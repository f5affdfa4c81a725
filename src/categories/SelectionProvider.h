#pragma once

#include "SelectionArea.h"

#include <QObject>
#include <QPointF>

#include <optional>

namespace duvuved {

// Holds the quadrat rectangle and the state of the gesture that shapes it, shared by the side
// panel, the canvas, saving and loading. Each setter notifies only on a real change.
class SelectionProvider : public QObject
{
    Q_OBJECT
public:
    explicit SelectionProvider(QObject *parent = nullptr);

    const std::optional<SelectionArea> &selection() const { return m_selection; }
    bool isLocked() const { return m_isLocked; }
    bool isDragging() const { return m_isDragging; }
    bool isSelecting() const { return m_isSelecting; }
    QPointF startPos() const { return m_startPos; }

    void setSelection(const std::optional<SelectionArea> &selection);
    void setIsLocked(bool locked);
    void setIsDragging(bool dragging);
    void setIsSelecting(bool selecting);
    void setStartPos(QPointF position);
    // No rectangle, unlocked.
    void clearSelection();

Q_SIGNALS:
    void selectionChanged(const std::optional<duvuved::SelectionArea> &selection);
    void isLockedChanged(bool locked);
    void isDraggingChanged(bool dragging);
    void isSelectingChanged(bool selecting);
    void startPosChanged(QPointF position);

private:
    std::optional<SelectionArea> m_selection;
    bool m_isLocked = false;
    bool m_isDragging = false;
    bool m_isSelecting = false;
    QPointF m_startPos;
};

} // namespace duvuved
