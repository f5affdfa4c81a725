#pragma once

#include <QObject>

#include <memory>

namespace duvuved {

class CategoryProvider;
class GridEvents;
class GridGesture;
class GridLayer;
class GridLayerPainter;
class GridProvider;
class HistoryProvider;
class LayerSystem;
class SelectionGesture;
class SelectionLayer;
class SelectionProvider;

// Gives the canvas its selection and grid layers and keeps them in step with the holders:
// installs their creators (which bind the holders' operations), sets each live layer's whole
// state, built by one function per layer from the holders, when the layer is made and on every
// change of a holder it shows, asks for a redraw, and lets the live grid layer answer
// "grid:fillRemainingCells".
//
// It owns each layer's gesture in progress and hands it to every new layer, so a zoom or pan in
// the middle of a gesture (which rebuilds the layer set) leaves the gesture going on the new
// layers. It belongs to the layer system it feeds and goes with it.
class CategoriesLayerFeed : public QObject
{
    Q_OBJECT
public:
    CategoriesLayerFeed(LayerSystem &layers, SelectionProvider &selection, GridProvider &grid,
                        CategoryProvider &categories, HistoryProvider &history,
                        GridEvents &gridEvents);

    // The live layers; null while the layer set holds other ones.
    SelectionLayer *selectionLayer() const;
    GridLayer *gridLayer() const;

private:
    void installCreators();
    void connectHolders();
    // Sets the live layer's whole state from the holders.
    void pushSelection();
    void pushGrid();
    void pushAll();
    void layersRebuilt();
    void redraw();

    LayerSystem &m_layers;
    SelectionProvider &m_selection;
    GridProvider &m_grid;
    CategoryProvider &m_categories;
    HistoryProvider &m_history;
    std::shared_ptr<SelectionGesture> m_selectionGesture;
    std::shared_ptr<GridGesture> m_gridGesture;
    // The grid's pixels for the view, kept across the layer sets made on every zoom and pan.
    std::shared_ptr<GridLayerPainter> m_gridPainter;
};

} // namespace duvuved
