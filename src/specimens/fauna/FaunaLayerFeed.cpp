#include "FaunaLayerFeed.h"

#include "FaunaLayer.h"
#include "FaunaMarkerPainter.h"
#include "canvas/LayerSystem.h"
#include "specimens/SpecimenProvider.h"

namespace duvuved {

namespace {

// The layer's whole state, from the store: used when the layer is made and on every change.
FaunaLayer::State faunaState(const SpecimenProvider &specimens)
{
    return FaunaLayer::State{specimens.specimens(), specimens.currentSpecimen()};
}

} // namespace

FaunaLayerFeed::FaunaLayerFeed(LayerSystem &layers, SpecimenProvider &specimens)
    : QObject(&layers), m_layers(layers), m_specimens(specimens),
      m_painter(std::make_shared<FaunaMarkerPainter>())
{
    // The creator and its callbacks hold the store, the layer system and the painter only: they
    // stay valid for as long as the layer system that calls them. The fauna layer is enabled in
    // fauna mode only, so its batches are the store's, which then act on the fauna history.
    m_layers.factory().setCreator(LayerName::Fauna, [&specimens, &layers, painter = m_painter] {
        FaunaLayer::Callbacks callbacks{
            [&specimens](const Specimen &specimen) { specimens.addSpecimen(specimen); },
            [&specimens](const QString &id) { specimens.removeSpecimen(id); },
            [&specimens] { specimens.beginBatchUpdate(); },
            [&specimens] { specimens.endBatchUpdate(); },
            [&layers](const QRegion &area) {
                if (area.isEmpty())
                    layers.requestRedraw();
                else
                    layers.requestRedrawArea(area);
            }};
        return std::make_unique<FaunaLayer>(faunaState(specimens), std::move(callbacks), painter);
    });
    connect(&m_specimens, &SpecimenProvider::specimensChanged, this, &FaunaLayerFeed::push);
    // The template shows nowhere on the canvas: the layer takes it without a redraw.
    connect(&m_specimens, &SpecimenProvider::currentSpecimenChanged, this, [this] {
        if (FaunaLayer *layer = faunaLayer())
            layer->setState(faunaState(m_specimens));
    });
    connect(&m_layers, &LayerSystem::layersRebuilt, this, &FaunaLayerFeed::push);
    m_layers.rebuildLayers();
    m_layers.requestRedraw();
}

FaunaLayer *FaunaLayerFeed::faunaLayer() const
{
    return m_layers.layerAs<FaunaLayer>(LayerName::Fauna);
}

void FaunaLayerFeed::push()
{
    if (FaunaLayer *layer = faunaLayer())
        layer->setState(faunaState(m_specimens));
    m_layers.requestRedraw();
}

} // namespace duvuved
