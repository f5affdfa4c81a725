#include "ScaleLayerFeed.h"

#include "ScaleCalibrationLayer.h"
#include "canvas/LayerSystem.h"
#include "specimens/SpecimenProvider.h"

namespace duvuved {

namespace {

// The layer's whole state, from the store: used when the layer is made and on every change.
ScaleCalibrationLayer::State scaleState(const SpecimenProvider &specimens)
{
    return ScaleCalibrationLayer::State{specimens.isDrawingScale(), specimens.scaleLinePoints()};
}

} // namespace

ScaleLayerFeed::ScaleLayerFeed(LayerSystem &layers, SpecimenProvider &specimens)
    : QObject(&layers), m_layers(layers), m_specimens(specimens),
      m_gesture(std::make_shared<ScaleLineGesture>())
{
    // The creator holds the store, the layer system and the gesture only: they stay valid for
    // as long as the layer system that calls it.
    m_layers.factory().setCreator(
        LayerName::ScaleCalibration, [&specimens, &layers, gesture = m_gesture] {
            ScaleCalibrationLayer::Callbacks callbacks{
                [&specimens](QPointF point) { specimens.addScalePoint(point); },
                [&specimens](bool drawing) { specimens.setIsDrawingScale(drawing); },
                [&layers] { layers.requestRedraw(); }};
            return std::make_unique<ScaleCalibrationLayer>(scaleState(specimens),
                                                           std::move(callbacks), gesture);
        });
    connect(&m_specimens, &SpecimenProvider::scaleCalibrationChanged, this, &ScaleLayerFeed::push);
    connect(&m_specimens, &SpecimenProvider::isDrawingScaleChanged, this, &ScaleLayerFeed::push);
    connect(&m_layers, &LayerSystem::layersRebuilt, this, &ScaleLayerFeed::push);
    connect(&m_layers, &LayerSystem::gesturesRefitted, this,
            [gesture = m_gesture](const CanvasRefit &refit) { gesture->refit(refit); });
    m_layers.rebuildLayers();
    m_layers.requestRedraw();
}

ScaleCalibrationLayer *ScaleLayerFeed::scaleLayer() const
{
    return m_layers.layerAs<ScaleCalibrationLayer>(LayerName::ScaleCalibration);
}

void ScaleLayerFeed::push()
{
    // Scale drawing ended from the panel drops a segment still being dragged.
    if (!m_specimens.isDrawingScale() && m_gesture->hasSegment())
        m_gesture->dropSegment();
    if (ScaleCalibrationLayer *layer = scaleLayer())
        layer->setState(scaleState(m_specimens));
    m_layers.requestRedraw();
}

} // namespace duvuved
