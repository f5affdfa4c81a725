#pragma once

#include <QObject>

namespace duvuved {

class CategoryProvider;
class GridEvents;
class GridLayer;
class GridProvider;
class HistoryProvider;
class LayerSystem;
class SelectionLayer;
class SelectionProvider;

// Gives the canvas its selection and grid layers and keeps them in step with the holders:
// installs their creators (which read the holders' current values and bind their operations),
// pushes every change of the selection, its flags, the grid, the cells and the selected
// category into the live layers and asks for a redraw, pushes everything again whenever the
// layer set is rebuilt, and lets the live grid layer answer "grid:fillRemainingCells".
// It belongs to the layer system it feeds and goes with it.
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
    void pushAll();
    void layersRebuilt();
    void redraw();

    LayerSystem &m_layers;
    SelectionProvider &m_selection;
    GridProvider &m_grid;
    CategoryProvider &m_categories;
    HistoryProvider &m_history;
};

} // namespace duvuved
