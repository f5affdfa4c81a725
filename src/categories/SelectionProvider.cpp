/*
 * Setters of the shared quadrat state. Each one stores its value and emits its signal only when
 * the value really changed. The rectangle and the frame are kept in step: clearing the rectangle
 * also drops any frame. Setting a frame first replaces the rectangle with the one around its
 * corners, so listeners of either signal find the two agreeing.
 */
#include "SelectionProvider.h"

#include "FrameGeometry.h"

namespace duvuved {

SelectionProvider::SelectionProvider(QObject *parent) : QObject(parent) {}

void SelectionProvider::setSelection(const std::optional<SelectionArea> &selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    // No frame stands without its rectangle.
    const bool frameGoes = !m_selection && m_frame;
    if (frameGoes)
        m_frame.reset();
    Q_EMIT selectionChanged(m_selection);
    // frameChanged follows selectionChanged, so its listeners read the rectangle already cleared;
    // frameGoes is taken before the reset, since afterwards m_frame would always read as empty.
    if (frameGoes)
        Q_EMIT frameChanged();
}

void SelectionProvider::setIsLocked(bool locked)
{
    if (locked == m_isLocked)
        return;
    m_isLocked = locked;
    Q_EMIT isLockedChanged(m_isLocked);
}

void SelectionProvider::setIsDragging(bool dragging)
{
    if (dragging == m_isDragging)
        return;
    m_isDragging = dragging;
    Q_EMIT isDraggingChanged(m_isDragging);
}

void SelectionProvider::setIsSelecting(bool selecting)
{
    if (selecting == m_isSelecting)
        return;
    m_isSelecting = selecting;
    Q_EMIT isSelectingChanged(m_isSelecting);
}

void SelectionProvider::setStartPos(QPointF position)
{
    // Exact comparison: QPointF's operator== is fuzzy and would swallow small moves.
    if (position.x() == m_startPos.x() && position.y() == m_startPos.y())
        return;
    m_startPos = position;
    Q_EMIT startPosChanged(m_startPos);
}

void SelectionProvider::setFrame(const std::optional<QuadratFrame> &frame)
{
    // The change is judged before storing; setting the same frame again still reapplies its
    // rectangle, which setSelection then ignores as equal, and no frame signal is sent.
    const bool changed = frame != m_frame;
    m_frame = frame;
    // The rectangle first, so whoever hears of either change finds both in step.
    if (m_frame)
        setSelection(boundingArea(m_frame->corners));
    if (changed)
        Q_EMIT frameChanged();
}

void SelectionProvider::clearSelection()
{
    setSelection(std::nullopt);
    setIsLocked(false);
}

} // namespace duvuved
