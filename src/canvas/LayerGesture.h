#pragma once

namespace duvuved {

// A layer's gesture in progress, kept apart from the layer. The layer system makes a new layer
// set on every zoom or pan change; the module that feeds a layer owns this object and hands it
// to each new layer, so a drag begun on one layer goes on, unchanged, on the next, and a zoom
// in the middle of a gesture loses nothing.
//
// The base holds the mouse capture every layer has (see BaseLayer); a layer with a gesture of
// its own (a block of cells and its open history batch, a grabbed side or corner, a half-drawn
// outline) derives from it and keeps that here too.
class LayerGesture
{
public:
    LayerGesture() = default;
    virtual ~LayerGesture() = default;
    LayerGesture(const LayerGesture &) = delete;
    LayerGesture &operator=(const LayerGesture &) = delete;

    // Ends the gesture in progress for good, once no layer will carry it on (the layer system
    // goes, or the set no longer holds a layer of the module): what it previewed is dropped and
    // what it holds open is closed. The base ends the drag.
    virtual void end() { endDrag(); }

    // The mouse capture: during a drag the drag keeps the mouse; the latest value asked for
    // applies once the drag ends.
    void setCapturesMouse(bool captures)
    {
        if (m_isDragging)
            m_pendingCapturesMouse = captures;
        else
            m_capturesMouse = captures;
    }
    bool capturesMouse() const { return m_capturesMouse || m_isDragging; }
    void startDrag()
    {
        if (!m_isDragging)
            m_pendingCapturesMouse = m_capturesMouse;
        m_isDragging = true;
    }
    void endDrag()
    {
        if (m_isDragging)
            m_capturesMouse = m_pendingCapturesMouse;
        m_isDragging = false;
    }
    bool isDragging() const { return m_isDragging; }

private:
    bool m_capturesMouse = false;
    bool m_isDragging = false;
    bool m_pendingCapturesMouse = false;
};

} // namespace duvuved
