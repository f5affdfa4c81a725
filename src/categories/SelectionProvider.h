#pragma once

#include "QuadratFrame.h"
#include "SelectionArea.h"

#include <QObject>
#include <QPointF>

#include <optional>

namespace duvuved {

// Holds the quadrat rectangle and the state of the gesture that shapes it, shared by the side
// panel, the canvas, saving and loading. Each setter notifies only on a real change.
//
// The quadrat may instead be fitted to the frame's four corners as the photo shows them: then
// `frame` holds them, with the frame's true size, and the rectangle is the smallest one around
// them, so everything that asks only for a rectangle goes on as before.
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
    // The frame's corners when the quadrat is fitted to them; none for a rectangle alone.
    const std::optional<QuadratFrame> &frame() const { return m_frame; }

    void setSelection(const std::optional<SelectionArea> &selection);
    void setIsLocked(bool locked);
    void setIsDragging(bool dragging);
    void setIsSelecting(bool selecting);
    void setStartPos(QPointF position);
    // A frame sets the rectangle to the one around its corners; none goes back to the
    // rectangle alone, which stays where it is.
    void setFrame(const std::optional<QuadratFrame> &frame);
    // No rectangle, no frame, unlocked.
    void clearSelection();

Q_SIGNALS:
    void selectionChanged(const std::optional<duvuved::SelectionArea> &selection);
    void isLockedChanged(bool locked);
    void isDraggingChanged(bool dragging);
    void isSelectingChanged(bool selecting);
    void startPosChanged(QPointF position);
    void frameChanged();

private:
    std::optional<SelectionArea> m_selection;
    bool m_isLocked = false;
    bool m_isDragging = false;
    bool m_isSelecting = false;
    QPointF m_startPos;
    std::optional<QuadratFrame> m_frame;
};

} // namespace duvuved
