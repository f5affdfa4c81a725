#pragma once

#include "LayerGesture.h"

#include <memory>

namespace duvuved {

struct RenderContext;
struct LayerMouseEvent;
struct LayerKeyEvent;

// The base of every canvas layer: a plain class the LayerSystem owns. The configuration
// table sets `enabled` and `capturesMouse`; a drag the layer started keeps the mouse for it
// until it ends, whatever the table says meanwhile.
//
// A layer is made afresh on every zoom or pan change, so it holds no gesture of its own: the
// drag, its capture of the mouse and whatever the gesture has built so far live in the
// LayerGesture it was given, which the feed that makes the layer hands to the next one. A
// layer given none has a gesture object of its own, which goes with it.
//
// Each layer keeps a copy of the state it shows, set whole by its feed (`setState`) from one
// function that builds it from the holders, when the layer is made and whenever one changes.
class BaseLayer
{
public:
    explicit BaseLayer(std::shared_ptr<LayerGesture> gesture = nullptr)
        : m_gesture(gesture ? std::move(gesture) : std::make_shared<LayerGesture>())
    {
    }
    virtual ~BaseLayer() = default;
    BaseLayer(const BaseLayer &) = delete;
    BaseLayer &operator=(const BaseLayer &) = delete;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    // During a drag the drag keeps its layer; the latest value asked for applies once the
    // drag ends, so a layer the table has since turned off does not go on taking the mouse.
    void setCapturesMouse(bool captures) { m_gesture->setCapturesMouse(captures); }
    bool isEnabled() const { return m_enabled; }
    // A layer may widen this (for example to take clicks on its own marks).
    virtual bool capturesMouseEvents() const { return m_gesture->capturesMouse(); }
    void startDragOperation() { m_gesture->startDrag(); }
    void endDragOperation() { m_gesture->endDrag(); }
    bool isDragging() const { return m_gesture->isDragging(); }

    // Draws the layer in surface pixels, applying pan and zoom itself (see RenderContext).
    virtual void draw(const RenderContext &context) = 0;
    // Each handler returns whether it handled the event; the defaults take nothing.
    virtual bool onMouseDown(const LayerMouseEvent &, const RenderContext &) { return false; }
    virtual bool onMouseMove(const LayerMouseEvent &, const RenderContext &) { return false; }
    virtual bool onMouseUp(const LayerMouseEvent &, const RenderContext &) { return false; }
    virtual bool onKeyDown(const LayerKeyEvent &) { return false; }
    // The pointer has left the surface: what the layer shows of it (a hovered mark) goes.
    virtual void onPointerLeave() {}
    // Releases what the layer registered outside itself; runs before the layer is replaced
    // and before it is removed for good. The gesture in progress is not the layer's: a
    // replacing layer carries it on.
    virtual void cleanup() {}
    // Ends the gesture in progress for good; the layer system calls it only on a layer removed
    // for good, never on one a rebuilt set replaces.
    void endGesture() { m_gesture->end(); }

private:
    bool m_enabled = false;
    std::shared_ptr<LayerGesture> m_gesture;
};

} // namespace duvuved
