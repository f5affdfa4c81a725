#pragma once

#include <QObject>

#include <memory>

namespace duvuved {

class FloraGesture;
class FloraLayer;
class FloraOutlineCache;
class LayerSystem;
class SpecimenProvider;

// Gives the canvas its flora layer and keeps it in step with the specimen store: installs the
// layer's creator (which binds the store's operations), sets the live layer's specimens,
// template, tool and calibration when it is made and on every change of one of them, and asks
// for a redraw. It owns the gesture in progress (the outline being drawn, the clicks on
// specimens waiting to be told single or double, and the open edit) and hands it to every layer
// a zoom or pan makes, and moves it with the work when a photo is loaded over it. A single click on
// a specimen removes it, as one undo step; an edited shape is recorded with its area, each change
// as one undo step. It belongs to the layer system it feeds and goes with it.
class FloraLayerFeed : public QObject
{
    Q_OBJECT
public:
    FloraLayerFeed(LayerSystem &layers, SpecimenProvider &specimens);

    // The live layer; null while the layer set holds another one.
    FloraLayer *floraLayer() const;
    FloraGesture &gesture() const { return *m_gesture; }
    const FloraOutlineCache &outlineCache() const { return *m_outlineCache; }

private:
    void push();

    LayerSystem &m_layers;
    SpecimenProvider &m_specimens;
    std::shared_ptr<FloraGesture> m_gesture;
    std::shared_ptr<FloraOutlineCache> m_outlineCache;
};

} // namespace duvuved
