/*
 * Ties the image and zoom holders to the layer set. A zoom or pan change rebuilds every layer
 * through the factory, while image changes update the existing image layer in place, and each
 * change emits redrawRequested. applyConfig copies enabled and capturesMouse from the
 * configuration manager onto each layer. Drawing and every event dispatch raise m_dispatchDepth,
 * so layers replaced during a dispatch stay in m_retired until the outermost dispatch returns.
 */
#include "LayerSystem.h"

#include "CanvasLogging.h"
#include "ImageLayer.h"
#include "ImageProvider.h"
#include "LayerKeyEvent.h"
#include "LayerMouseEvent.h"
#include "ZoomProvider.h"

#include <exception>

namespace duvuved {

namespace {

// The image layer's state, from the image holder: used when the layer is made and on every
// change of the image or its rotation.
ImageLayer::State imageState(const ImageProvider &image)
{
    return ImageLayer::State{image.imagePyramid(), image.imageRotation()};
}

} // namespace

// m_inputs is declared before m_config, and m_renderer before m_events, so both are built before
// being handed on.
LayerSystem::LayerSystem(ImageProvider &image, ZoomProvider &zoom, DrawingSurface &surface,
                         QObject *parent)
    : QObject(parent), m_image(image), m_zoom(zoom), m_surface(surface),
      m_config(m_inputs.step, m_inputs.mode), m_events(m_renderer)
{
    // Installed before the first rebuild so that rebuild already has an image layer. The creator
    // reads m_image each time it runs, so every rebuild picks up the current pyramid and rotation.
    m_factory.setCreator(LayerName::Image, [this] {
        const ImageLayer::State state = imageState(m_image);
        return LayerFactory::createImageLayer(state.image, state.imageRotation, &m_photoFrames);
    });
    // Each finished sharp frame only needs a repaint; the layer set stays as it is.
    connect(&m_photoFrames, &PhotoFrames::frameReady, this, &LayerSystem::requestRedraw);
    rebuildLayers();

    connect(&m_zoom, &ZoomProvider::zoomLevelChanged, this, [this] {
        rebuildLayers();
        requestRedraw();
    });
    connect(&m_zoom, &ZoomProvider::panOffsetChanged, this, [this] {
        rebuildLayers();
        requestRedraw();
    });
    // A new photo or rotation resets the image layer's state without a rebuild.
    connect(&m_image, &ImageProvider::imageChanged, this, &LayerSystem::syncImageLayer);
    connect(&m_image, &ImageProvider::imageRotationChanged, this, &LayerSystem::syncImageLayer);
    connect(&m_image, &ImageProvider::imagePixelsChanged, this, [this] {
        // The same photo, sharper: the frame shown stays until the sharper one is made.
        if (auto *imageLayer = layerAs<ImageLayer>(LayerName::Image))
            imageLayer->improvePixels(imageState(m_image));
        requestRedraw();
    });
    connect(&m_image, &ImageProvider::imageInfoChanged, this, &LayerSystem::requestRedraw);
}

LayerSystem::~LayerSystem()
{
    // Removed for good: no layer will carry their gestures on.
    for (const LayerRenderer::Entry &entry : m_renderer.entries()) {
        if (!entry.layer)
            continue;
        // endGesture comes before cleanup, so the gesture closes while the layer is still whole.
        entry.layer->endGesture();
        entry.layer->cleanup();
    }
}

void LayerSystem::setInputs(const Inputs &inputs)
{
    // Equal inputs change nothing, and no redraw is asked for.
    if (inputs == m_inputs)
        return;
    m_inputs = inputs;
    applyConfig();
    requestRedraw();
}

RenderContext LayerSystem::renderContext(QPainter *painter) const
{
    // With no painter, the context serves the event handler for coordinates only.
    return RenderContext{&m_surface, painter, m_zoom.zoomLevel(), m_zoom.panOffset()};
}

void LayerSystem::rebuildLayers()
{
    for (const LayerName name : allLayerNames()) {
        std::unique_ptr<BaseLayer> replaced =
            m_renderer.registerLayer(name, m_factory.create(name), layerZIndex(name));
        // The first build replaces nothing.
        if (!replaced)
            continue;
        // The gesture it worked on is the new layer's now: it stays open.
        replaced->cleanup();
        // Outside a dispatch, `replaced` is destroyed at the end of this iteration. During one, it
        // is kept so that a layer whose handler caused the rebuild is not destroyed while its code
        // is still running.
        if (m_dispatchDepth > 0)
            m_retired.push_back(std::move(replaced));
    }
    // The event handler gets a painterless context with the new zoom and pan.
    m_events.updateContext(renderContext());
    // Fresh layers carry whatever flags the factory gave them until the table is applied here.
    applyConfig();
    Q_EMIT layersRebuilt();
}

void LayerSystem::applyConfig()
{
    // Specimens and step go in first. The scale drawing flag is passed on only in Flora mode, so
    // in other modes the manager keeps its last value.
    m_config.updateSpecimens(m_inputs.hasFaunaSpecimens, m_inputs.hasFloraSpecimens);
    m_config.updateWorkflowStep(m_inputs.step, m_inputs.mode);
    if (m_inputs.mode == AnalysisMode::Flora)
        m_config.updateScaleDrawingState(m_inputs.isDrawingScale);
    for (const LayerName name : allLayerNames()) {
        // Names without a registered layer are skipped.
        if (BaseLayer *layer = m_renderer.layer(name)) {
            const LayerConfig config = m_config.getLayerConfig(name);
            layer->setEnabled(config.enabled);
            layer->setCapturesMouse(config.capturesMouse);
        }
    }
}

void LayerSystem::syncImageLayer()
{
    if (auto *imageLayer = layerAs<ImageLayer>(LayerName::Image))
        imageLayer->setState(imageState(m_image));
    requestRedraw();
}

void LayerSystem::render(QPainter &painter)
{
    ++m_dispatchDepth;
    m_renderer.render(renderContext(&painter));
    // Only the outermost dispatch frees the retired layers; a nested one leaves them for its
    // caller.
    if (--m_dispatchDepth == 0)
        m_retired.clear();
}

template <typename Call> bool LayerSystem::guarded(const char *what, Call &&call)
{
    ++m_dispatchDepth;
    bool handled = false;
    try {
        // A throw leaves `handled` false, and the depth is still lowered below, so the retired
        // layers are freed as usual.
        handled = call();
    } catch (const std::exception &error) {
        qCWarning(lcCanvas).noquote() << "useLayerSystem: Error in" << what << error.what();
    } catch (...) {
        qCWarning(lcCanvas).noquote() << "useLayerSystem: Error in" << what << "unknown error";
    }
    if (--m_dispatchDepth == 0)
        m_retired.clear();
    return handled;
}

bool LayerSystem::handleMouseDown(const LayerMouseEvent &event)
{
    return guarded("onMouseDown:", [&] { return m_events.handleMouseDown(event); });
}

bool LayerSystem::handleMouseMove(const LayerMouseEvent &event)
{
    return guarded("onMouseMove:", [&] { return m_events.handleMouseMove(event); });
}

bool LayerSystem::handleMouseUp(const LayerMouseEvent &event)
{
    return guarded("onMouseUp:", [&] { return m_events.handleMouseUp(event); });
}

bool LayerSystem::handlePointerLeave(const LayerMouseEvent &event)
{
    // The release goes first, so a press in progress ends before the hover is taken away.
    const bool handled = handleMouseUp(event);
    guarded("onPointerLeave:", [this] {
        // A snapshot: a layer may cause the set to be rebuilt.
        std::vector<BaseLayer *> layers;
        for (const LayerRenderer::Entry &entry : m_renderer.entries())
            if (entry.layer)
                layers.push_back(entry.layer.get());
        for (BaseLayer *layer : layers)
            layer->onPointerLeave();
        // The result of this pass is ignored; only the release decides the return value.
        return false;
    });
    return handled;
}

bool LayerSystem::handleKeyDown(const LayerKeyEvent &event)
{
    ++m_dispatchDepth;
    bool handled = false;
    // A snapshot: a layer's handler may cause the set to be rebuilt (replaced layers stay
    // alive until the dispatch ends).
    std::vector<std::pair<LayerName, BaseLayer *>> enabled;
    // Raw pointers are enough here: a layer replaced mid-loop sits in m_retired until the depth
    // falls back to zero.
    for (const LayerRenderer::Entry *entry : m_renderer.getAllEnabledLayers())
        enabled.emplace_back(entry->name, entry->layer.get());
    // Highest zIndex first, stopping at the first layer that takes the key. A layer that throws
    // counts as not handling it, so the next one down is offered the key.
    for (auto it = enabled.rbegin(); it != enabled.rend() && !handled; ++it) {
        const auto &[name, layer] = *it;
        try {
            handled = layer->onKeyDown(event);
        } catch (const std::exception &error) {
            qCWarning(lcCanvas).noquote()
                << QStringLiteral("useLayerSystem: Error in layer %1 onKeyDown:")
                       .arg(toString(name))
                << error.what();
        } catch (...) {
            qCWarning(lcCanvas).noquote()
                << QStringLiteral("useLayerSystem: Error in layer %1 onKeyDown:")
                       .arg(toString(name))
                << "unknown error";
        }
    }
    if (--m_dispatchDepth == 0)
        m_retired.clear();
    return handled;
}

void LayerSystem::refitGestures(const CanvasRefit &refit)
{
    // Listeners refit their gestures before the redraw is requested.
    Q_EMIT gesturesRefitted(refit);
    requestRedraw();
}

void LayerSystem::requestRedraw()
{
    Q_EMIT redrawRequested();
}

void LayerSystem::requestRedrawArea(const QRegion &widgetArea)
{
    Q_EMIT redrawAreaRequested(widgetArea);
}

} // namespace duvuved
