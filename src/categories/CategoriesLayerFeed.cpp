#include "CategoriesLayerFeed.h"

#include "CategoryProvider.h"
#include "GridEvents.h"
#include "GridLayer.h"
#include "GridProvider.h"
#include "HistoryProvider.h"
#include "SelectionLayer.h"
#include "SelectionProvider.h"
#include "canvas/LayerSystem.h"

namespace duvuved {

CategoriesLayerFeed::CategoriesLayerFeed(LayerSystem &layers, SelectionProvider &selection,
                                         GridProvider &grid, CategoryProvider &categories,
                                         HistoryProvider &history, GridEvents &gridEvents)
    : QObject(&layers), m_layers(layers), m_selection(selection), m_grid(grid),
      m_categories(categories), m_history(history)
{
    installCreators();
    connectHolders();
    connect(&m_layers, &LayerSystem::layersRebuilt, this, &CategoriesLayerFeed::layersRebuilt);
    // Only the grid layer of the current set answers; a replaced one is gone from the set.
    connect(&gridEvents, &GridEvents::fillRemainingCellsRequested, this, [this] {
        if (GridLayer *grid = gridLayer())
            grid->fillRemainingCells();
    });
    m_layers.rebuildLayers();
    redraw();
}

SelectionLayer *CategoriesLayerFeed::selectionLayer() const
{
    return m_layers.layerAs<SelectionLayer>(LayerName::Selection);
}

GridLayer *CategoriesLayerFeed::gridLayer() const
{
    return m_layers.layerAs<GridLayer>(LayerName::Grid);
}

void CategoriesLayerFeed::installCreators()
{
    // The creators and the callbacks they bind hold the holders only: they stay valid for as
    // long as the layer system that calls them.
    SelectionProvider &selection = m_selection;
    m_layers.factory().setCreator(LayerName::Selection, [&selection] {
        SelectionState state;
        state.selection = selection.selection();
        state.isLocked = selection.isLocked();
        state.isDragging = selection.isDragging();
        state.isSelecting = selection.isSelecting();
        state.startPos = selection.startPos();
        SelectionLayer::Callbacks callbacks{
            [&selection](const std::optional<SelectionArea> &area) {
                selection.setSelection(area);
            },
            [&selection](bool dragging) { selection.setIsDragging(dragging); },
            [&selection](bool selecting) { selection.setIsSelecting(selecting); },
            [&selection](QPointF position) { selection.setStartPos(position); }};
        return std::make_unique<SelectionLayer>(state, std::move(callbacks));
    });

    GridProvider &grid = m_grid;
    CategoryProvider &categories = m_categories;
    HistoryProvider &history = m_history;
    LayerSystem &layers = m_layers;
    m_layers.factory().setCreator(
        LayerName::Grid, [&selection, &grid, &categories, &history, &layers] {
            GridLayer::State state{selection.selection(), grid.grid(), categories.cellCategories(),
                                   categories.selectedCategory()};
            GridLayer::Callbacks callbacks{
                [&categories](const CellCategories &cells) { categories.setCellCategories(cells); },
                [&history] { history.beginBatchUpdate(); },
                [&history] { history.endBatchUpdate(); }, [&layers] { layers.requestRedraw(); }};
            return std::make_unique<GridLayer>(std::move(state), std::move(callbacks));
        });
}

void CategoriesLayerFeed::connectHolders()
{
    const auto toSelection = [this](const SelectionLayer::Update &update) {
        if (SelectionLayer *layer = selectionLayer())
            layer->updateState(update);
        redraw();
    };
    const auto toGrid = [this](const GridLayer::Update &update) {
        if (GridLayer *layer = gridLayer())
            layer->updateState(update);
        redraw();
    };

    connect(&m_selection, &SelectionProvider::selectionChanged, this,
            [this, toSelection, toGrid](const std::optional<SelectionArea> &area) {
                SelectionLayer::Update forSelection;
                forSelection.selection = area;
                GridLayer::Update forGrid;
                forGrid.selection = area;
                if (GridLayer *layer = gridLayer())
                    layer->updateState(forGrid);
                toSelection(forSelection);
            });
    connect(&m_selection, &SelectionProvider::isLockedChanged, this, [toSelection](bool locked) {
        SelectionLayer::Update update;
        update.isLocked = locked;
        toSelection(update);
    });
    connect(&m_selection, &SelectionProvider::isDraggingChanged, this,
            [toSelection](bool dragging) {
                SelectionLayer::Update update;
                update.isDragging = dragging;
                toSelection(update);
            });
    connect(&m_selection, &SelectionProvider::isSelectingChanged, this,
            [toSelection](bool selecting) {
                SelectionLayer::Update update;
                update.isSelecting = selecting;
                toSelection(update);
            });
    connect(&m_selection, &SelectionProvider::startPosChanged, this,
            [toSelection](QPointF position) {
                SelectionLayer::Update update;
                update.startPos = position;
                toSelection(update);
            });

    connect(&m_grid, &GridProvider::gridChanged, this, [toGrid](const GridDimensions &grid) {
        GridLayer::Update update;
        update.grid = grid;
        toGrid(update);
    });
    connect(&m_categories, &CategoryProvider::cellCategoriesChanged, this,
            [toGrid](const CellCategories &cells) {
                GridLayer::Update update;
                update.cellCategories = cells;
                toGrid(update);
            });
    connect(&m_categories, &CategoryProvider::selectedCategoryChanged, this,
            [toGrid](const std::optional<Category> &category) {
                GridLayer::Update update;
                update.selectedCategory = category;
                toGrid(update);
            });
    // Painted cells keep their own copies of their categories; the list only shows elsewhere.
    connect(&m_categories, &CategoryProvider::categoriesChanged, this,
            &CategoriesLayerFeed::redraw);
}

void CategoriesLayerFeed::pushAll()
{
    if (SelectionLayer *layer = selectionLayer())
        layer->updateState({m_selection.selection(), m_selection.isLocked(),
                            m_selection.isDragging(), m_selection.isSelecting(),
                            m_selection.startPos()});
    if (GridLayer *layer = gridLayer())
        layer->updateState({m_selection.selection(), m_grid.grid(), m_categories.cellCategories(),
                            m_categories.selectedCategory()});
}

void CategoriesLayerFeed::layersRebuilt()
{
    pushAll();
    // A new layer set holds no gesture: a rectangle that was being drawn, moved or resized
    // stays as it is, and the holder says so.
    m_selection.setIsDragging(false);
    m_selection.setIsSelecting(false);
    redraw();
}

void CategoriesLayerFeed::redraw()
{
    m_layers.requestRedraw();
}

} // namespace duvuved
