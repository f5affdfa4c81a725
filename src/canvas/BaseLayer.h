#pragma once

namespace duvuved {

struct RenderContext;
struct LayerMouseEvent;
struct LayerKeyEvent;

// The base of every canvas layer: a plain class the LayerSystem owns. The configuration
// table sets `enabled` and `capturesMouse`; a drag the layer started keeps the mouse for it
// until it ends, whatever the table says meanwhile.
//
// Each layer also keeps a state record of its own with an `updateState` that merges the
// given fields (a struct of std::optional fields); the LayerSystem calls it when a holder
// the layer shows changes.
class BaseLayer
{
public:
    virtual ~BaseLayer() = default;
    BaseLayer() = default;
    BaseLayer(const BaseLayer &) = delete;
    BaseLayer &operator=(const BaseLayer &) = delete;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    // During a drag the drag keeps its layer; the latest value asked for applies once the
    // drag ends, so a layer the table has since turned off does not go on taking the mouse.
    void setCapturesMouse(bool captures)
    {
        if (m_isDragging)
            m_pendingCapturesMouse = captures;
        else
            m_capturesMouse = captures;
    }
    bool isEnabled() const { return m_enabled; }
    // A layer may widen this (for example to take clicks on its own marks).
    virtual bool capturesMouseEvents() const { return m_capturesMouse || m_isDragging; }
    void startDragOperation()
    {
        if (!m_isDragging)
            m_pendingCapturesMouse = m_capturesMouse;
        m_isDragging = true;
    }
    void endDragOperation()
    {
        if (m_isDragging)
            m_capturesMouse = m_pendingCapturesMouse;
        m_isDragging = false;
    }
    bool isDragging() const { return m_isDragging; }

    // Draws the layer in surface pixels, applying pan and zoom itself (see RenderContext).
    virtual void draw(const RenderContext &context) = 0;
    // Each handler returns whether it handled the event; the defaults take nothing.
    virtual bool onMouseDown(const LayerMouseEvent &, const RenderContext &) { return false; }
    virtual bool onMouseMove(const LayerMouseEvent &, const RenderContext &) { return false; }
    virtual bool onMouseUp(const LayerMouseEvent &, const RenderContext &) { return false; }
    virtual bool onKeyDown(const LayerKeyEvent &) { return false; }
    // Releases what the layer registered outside itself; runs before the layer is replaced.
    virtual void cleanup() {}

private:
    bool m_enabled = false;
    bool m_capturesMouse = false;
    bool m_isDragging = false;
    bool m_pendingCapturesMouse = false;
};

} // namespace duvuved
