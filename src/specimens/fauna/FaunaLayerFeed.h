#pragma once

#include <QObject>

#include <memory>

namespace duvuved {

class FaunaLayer;
class FaunaMarkerPainter;
class LayerSystem;
class SpecimenProvider;

// Gives the canvas its fauna layer and keeps it in step with the specimen store: installs the
// layer's creator (which binds the store's operations), sets the live layer's specimens and
// template when it is made and on every change of either, and asks for a redraw. It keeps the
// markers' painter, which every new layer of a zoom or pan draws with. It belongs to the layer
// system it feeds and goes with it.
class FaunaLayerFeed : public QObject
{
    Q_OBJECT
public:
    FaunaLayerFeed(LayerSystem &layers, SpecimenProvider &specimens);

    // The live layer; null while the layer set holds another one.
    FaunaLayer *faunaLayer() const;
    const FaunaMarkerPainter &painter() const { return *m_painter; }

private:
    void push();

    LayerSystem &m_layers;
    SpecimenProvider &m_specimens;
    std::shared_ptr<FaunaMarkerPainter> m_painter;
};

} // namespace duvuved
