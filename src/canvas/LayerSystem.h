#pragma once

#include "CanvasRefit.h"
#include "EventHandler.h"
#include "LayerConfigManager.h"
#include "LayerFactory.h"
#include "LayerRenderer.h"
#include "PhotoFrames.h"
#include "RenderContext.h"
#include "base/WorkflowTypes.h"

#include <QObject>
#include <QRegion>

#include <memory>
#include <vector>

class QPainter;

namespace duvuved {

class DrawingSurface;
class ImageProvider;
class ZoomProvider;
struct LayerKeyEvent;
struct LayerMouseEvent;

// Keeps the six canvas layers in step with the holders: builds them, enables them by mode and
// step, routes the mouse and the keys to them and asks for a redraw after every change it shows.
//
// The layer set is built again on every zoom or pan change, and a rebuilt layer set keeps the
// gesture in progress: a layer holds no gesture of its own, the feed that makes it hands the
// new layer the LayerGesture the replaced one worked on, and a replaced layer is only cleaned
// up (`cleanup`), its gesture left open. So a drag, a block of cells with its open history
// batch or a half-drawn outline goes on across a zoom or pan, from the keys or the controls.
// Only a layer removed for good, when the system goes, ends its gesture (`endGesture`).
class LayerSystem : public QObject
{
    Q_OBJECT
public:
    // What the configuration table reads besides the layers themselves.
    struct Inputs
    {
        AnalysisMode mode = AnalysisMode::Categories;
        WorkflowStep step = WorkflowStep::Initial;
        bool isDrawingScale = false;
        bool hasFaunaSpecimens = false;
        bool hasFloraSpecimens = false;

        bool operator==(const Inputs &) const = default;
    };

    LayerSystem(ImageProvider &image, ZoomProvider &zoom, DrawingSurface &surface,
                QObject *parent = nullptr);
    ~LayerSystem() override;

    // Mode, step, scale drawing flag and specimen presence; re-applies the table on change.
    void setInputs(const Inputs &inputs);
    const Inputs &inputs() const { return m_inputs; }

    // Modules install their layer's creator here, then call rebuildLayers.
    LayerFactory &factory() { return m_factory; }
    // Makes the six layers afresh from the current values and applies the table; the gestures
    // in progress go over to the new layers.
    void rebuildLayers();

    BaseLayer *layer(LayerName name) const { return m_renderer.layer(name); }
    template <typename T> T *layerAs(LayerName name) const
    {
        return dynamic_cast<T *>(layer(name));
    }
    const LayerConfigManager &configManager() const { return m_config; }
    const LayerRenderer &renderer() const { return m_renderer; }
    // Where the image layer has its sharp pixels made off the interface thread.
    PhotoFrames &photoFrames() { return m_photoFrames; }
    RenderContext renderContext(QPainter *painter = nullptr) const;

    // Draws the enabled layers; `painter` paints in surface pixels, clipped to the surface.
    void render(QPainter &painter);

    bool handleMouseDown(const LayerMouseEvent &event);
    bool handleMouseMove(const LayerMouseEvent &event);
    bool handleMouseUp(const LayerMouseEvent &event);
    // The pointer leaving the surface ends what a press began, as a release would, and takes
    // the hover away from every layer.
    bool handlePointerLeave(const LayerMouseEvent &event);
    // Offers the key to the enabled layers from the top down; true when one took it. A layer
    // that throws is logged and skipped.
    bool handleKeyDown(const LayerKeyEvent &event);

    // The photo's surface changed under the work: the feeds move the gestures in progress with
    // it (gesturesRefitted), before the holders move the work, so a gesture never takes the
    // work moved for a change of its own.
    void refitGestures(const CanvasRefit &refit);

    // Layers call this after changing what they show.
    void requestRedraw();
    // The same when only this part of the widget (widget pixels) shows the change.
    void requestRedrawArea(const QRegion &widgetArea);

Q_SIGNALS:
    void redrawRequested();
    void redrawAreaRequested(const QRegion &widgetArea);
    void layersRebuilt();
    void gesturesRefitted(const duvuved::CanvasRefit &refit);

private:
    template <typename Call> bool guarded(const char *what, Call &&call);
    void applyConfig();
    void syncImageLayer();

    ImageProvider &m_image;
    ZoomProvider &m_zoom;
    DrawingSurface &m_surface;
    Inputs m_inputs;
    LayerConfigManager m_config;
    PhotoFrames m_photoFrames;
    LayerRenderer m_renderer;
    LayerFactory m_factory;
    EventHandler m_events;
    // Layers replaced while one of them is still handling an event live until it returns.
    std::vector<std::unique_ptr<BaseLayer>> m_retired;
    int m_dispatchDepth = 0;
};

} // namespace duvuved
