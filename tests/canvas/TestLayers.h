#pragma once

#include "base/WorkflowTypes.h"
#include "canvas/BaseLayer.h"
#include "canvas/DrawingSurface.h"
#include "canvas/LayerKeyEvent.h"
#include "canvas/LayerMouseEvent.h"
#include "canvas/RenderContext.h"
#include "canvas/SurfaceMapping.h"

#include <QMetaType>

#include <QPointF>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

namespace duvuved::test {

// A surface of a given pixel size displayed in a given window rectangle.
class FakeSurface : public DrawingSurface
{
public:
    FakeSurface(QSize size, QRectF displayed) : m_size(size), m_displayed(displayed) {}
    QSize pixelSize() const override { return m_size; }
    QRectF displayedRect() const override { return m_displayed; }
    void setSurfaceCursor(Qt::CursorShape shape) override { cursor = shape; }

    Qt::CursorShape cursor = Qt::ArrowCursor;

private:
    QSize m_size;
    QRectF m_displayed;
};

// A gesture that counts how often it was ended for good.
class CountingGesture : public LayerGesture
{
public:
    void end() override
    {
        ++ended;
        LayerGesture::end();
    }
    int ended = 0;
};

// A layer that writes what reaches it into a shared journal ("grid:down", "flora:key:Escape").
// Given a gesture it carries that one on, as a layer made by a feed does.
class RecordingLayer : public BaseLayer
{
public:
    RecordingLayer(QString name, QStringList &journal,
                   std::shared_ptr<LayerGesture> gesture = nullptr)
        : BaseLayer(std::move(gesture)), m_name(std::move(name)), m_journal(journal)
    {
    }

    void draw(const RenderContext &) override { m_journal << m_name + QStringLiteral(":draw"); }
    bool onMouseDown(const LayerMouseEvent &event, const RenderContext &context) override
    {
        m_journal << m_name + QStringLiteral(":down");
        lastCanvasPoint = clientToCanvas(context.canvas, event.clientX, event.clientY,
                                         context.zoomLevel, context.panOffset);
        if (dragsOnPress)
            startDragOperation();
        return true;
    }
    bool onMouseMove(const LayerMouseEvent &, const RenderContext &) override
    {
        m_journal << m_name + QStringLiteral(":move");
        return true;
    }
    bool onMouseUp(const LayerMouseEvent &event, const RenderContext &) override
    {
        m_journal << m_name + QStringLiteral(":up:%1").arg(event.buttons);
        endDragOperation();
        return true;
    }
    bool onKeyDown(const LayerKeyEvent &event) override
    {
        m_journal << m_name + QStringLiteral(":key:") + event.key;
        if (throwsOnKey)
            throw std::runtime_error("broken key handler");
        return takesKeys;
    }
    void cleanup() override { m_journal << m_name + QStringLiteral(":cleanup"); }

    bool dragsOnPress = false;
    bool throwsOnKey = false;
    bool takesKeys = false;
    QPointF lastCanvasPoint;

private:
    QString m_name;
    QStringList &m_journal;
};

} // namespace duvuved::test

Q_DECLARE_METATYPE(duvuved::AnalysisMode)
Q_DECLARE_METATYPE(duvuved::WorkflowStep)
