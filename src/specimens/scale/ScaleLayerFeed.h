#pragma once

#include <QObject>

#include <memory>

namespace duvuved {

class LayerSystem;
class ScaleCalibrationLayer;
class ScaleLineGesture;
class SpecimenProvider;

// Gives the canvas its scale calibration layer and keeps it in step with the store's reference
// line and scale drawing flag. It owns the segment being dragged and hands it to every layer a
// zoom or pan makes, so a segment goes on across a view change; a photo loaded over the work
// moves it with the line. It belongs to the layer system
// it feeds and goes with it.
class ScaleLayerFeed : public QObject
{
    Q_OBJECT
public:
    ScaleLayerFeed(LayerSystem &layers, SpecimenProvider &specimens);

    // The live layer; null while the layer set holds another one.
    ScaleCalibrationLayer *scaleLayer() const;

private:
    void push();

    LayerSystem &m_layers;
    SpecimenProvider &m_specimens;
    std::shared_ptr<ScaleLineGesture> m_gesture;
};

} // namespace duvuved
