#include "FloraLayerFeed.h"

#include "FloraLayer.h"
#include "FloraOutlineCache.h"
#include "canvas/LayerSystem.h"
#include "specimens/SpecimenChanges.h"
#include "specimens/SpecimenLog.h"
#include "specimens/SpecimenProvider.h"
#include "specimens/geometry/ShapeArea.h"

namespace duvuved {

namespace {

// The layer's whole state, from the store: used when the layer is made and on every change.
FloraLayer::State floraState(const SpecimenProvider &specimens)
{
    return FloraLayer::State{specimens.specimens(), specimens.currentSpecimen(),
                             specimens.drawingTool(), specimens.scaleCalibration()};
}

// An edited shape goes to the store with its area under the calibration in force; the store
// measures it again itself. A shape that cannot be measured is still recorded.
void updateEditedShape(SpecimenProvider &specimens, const QString &id,
                       const ShapeCoordinates &shape)
{
    SpecimenChanges changes;
    changes.coordinates = shape;
    const ScaleCalibration &calibration = specimens.scaleCalibration();
    if (calibration.isCalibrated && calibration.pixelLength > 0) {
        const AreaResult area = calculateShapeArea(shape, calibration);
        if (area.error)
            qCWarning(lcSpecimens).noquote()
                << "Failed to calculate area during editing:" << areaErrorText(*area.error);
        else
            changes.area = area.area;
    }
    specimens.updateSpecimen(id, changes);
}

} // namespace

FloraLayerFeed::FloraLayerFeed(LayerSystem &layers, SpecimenProvider &specimens)
    : QObject(&layers), m_layers(layers), m_specimens(specimens),
      m_gesture(std::make_shared<FloraGesture>(
          [&specimens](const Specimen &specimen) {
              // The flora layer is enabled in flora mode only, so the batch is the flora
              // history's.
              specimens.beginBatchUpdate();
              specimens.removeSpecimen(specimen.id);
              specimens.endBatchUpdate();
          },
          EditingController::Callbacks{
              [&specimens](const QString &id, const ShapeCoordinates &shape) {
                  updateEditedShape(specimens, id, shape);
              },
              [&layers] { layers.requestRedraw(); }, [&specimens] { specimens.beginBatchUpdate(); },
              [&specimens] { specimens.endBatchUpdate(); }})),
      m_outlineCache(std::make_shared<FloraOutlineCache>())
{
    // The creator and its callbacks hold the store, the layer system and the gesture only: they
    // stay valid for as long as the layer system that calls them.
    m_layers.factory().setCreator(
        LayerName::Flora, [&specimens, &layers, gesture = m_gesture, cache = m_outlineCache] {
            FloraLayer::Callbacks callbacks{
                [&specimens](const Specimen &specimen) { specimens.addSpecimen(specimen); },
                [&specimens] { specimens.beginBatchUpdate(); },
                [&specimens] { specimens.endBatchUpdate(); }, [&layers] { layers.requestRedraw(); },
                [&layers](const QRegion &area) { layers.requestRedrawArea(area); }};
            return std::make_unique<FloraLayer>(floraState(specimens), std::move(callbacks),
                                                gesture, cache);
        });
    connect(&m_specimens, &SpecimenProvider::specimensChanged, this, &FloraLayerFeed::push);
    connect(&m_specimens, &SpecimenProvider::currentSpecimenChanged, this, &FloraLayerFeed::push);
    connect(&m_specimens, &SpecimenProvider::drawingToolChanged, this, &FloraLayerFeed::push);
    connect(&m_specimens, &SpecimenProvider::scaleCalibrationChanged, this, &FloraLayerFeed::push);
    connect(&m_layers, &LayerSystem::layersRebuilt, this, &FloraLayerFeed::push);
    connect(&m_layers, &LayerSystem::gesturesRefitted, this,
            [gesture = m_gesture](const CanvasRefit &refit) { gesture->refit(refit); });
    m_layers.rebuildLayers();
    m_layers.requestRedraw();
}

FloraLayer *FloraLayerFeed::floraLayer() const
{
    return m_layers.layerAs<FloraLayer>(LayerName::Flora);
}

void FloraLayerFeed::push()
{
    if (FloraLayer *layer = floraLayer())
        layer->setState(floraState(m_specimens));
    m_layers.requestRedraw();
}

} // namespace duvuved
