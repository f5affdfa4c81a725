#include "CategoriesLayerFeed.h"

#include "CategoryProvider.h"
#include "GridEvents.h"
#include "GridGesture.h"
#include "GridLayer.h"
#include "GridProvider.h"
#include "HistoryProvider.h"
#include "SelectionGesture.h"
#include "SelectionLayer.h"
#include "SelectionProvider.h"
#include "canvas/LayerSystem.h"

namespace duvuved {

namespace {

// Each layer's whole state, from the holders: used when the layer is made, when the set is
// rebuilt and on every change of a holder the layer shows.

SelectionState selectionState(const SelectionProvider &selection)
{
    SelectionState state;
    state.selection = selection.selection();
    state.isLocked = selection.isLocked();
    state.isDragging = selection.isDragging();
    state.isSelecting = selection.isSelecting();
    state.startPos = selection.startPos();
    state.frame = selection.frame();
    return state;
}

GridLayer::State gridState(const SelectionProvider &selection, const GridProvider &grid,
                           const CategoryProvider &categories)
{
    return GridLayer::State{selection.selection(), grid.grid(), categories.cellCategories(),
                            categories.selectedCategory(), selection.frame()};
}

} // namespace

CategoriesLayerFeed::CategoriesLayerFeed(LayerSystem &layers, SelectionProvider &selection,
                                         GridProvider &grid, CategoryProvider &categories,
                                         HistoryProvider &history, GridEvents &gridEvents)
    : QObject(&layers), m_layers(layers), m_selection(selection), m_grid(grid),
      m_categories(categories), m_history(history),
      m_selectionGesture(std::make_shared<SelectionGesture>()),
      m_gridGesture(std::make_shared<GridGesture>([&history] { history.endBatchUpdate(); })),
      m_gridPainter(std::make_shared<GridLayerPainter>())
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
    // The creators and the callbacks they bind hold the holders and the gestures only: they
    // stay valid for as long as the layer system that calls them.
    SelectionProvider &selection = m_selection;
    m_layers.factory().setCreator(LayerName::Selection, [&selection, gesture = m_selectionGesture] {
        SelectionLayer::Callbacks callbacks{
            [&selection](const std::optional<SelectionArea> &area) {
                selection.setSelection(area);
            },
            [&selection](bool dragging) { selection.setIsDragging(dragging); },
            [&selection](bool selecting) { selection.setIsSelecting(selecting); },
            [&selection](QPointF position) { selection.setStartPos(position); },
            [&selection](const std::optional<QuadratFrame> &frame) { selection.setFrame(frame); }};
        return std::make_unique<SelectionLayer>(selectionState(selection), std::move(callbacks),
                                                gesture);
    });

    GridProvider &grid = m_grid;
    CategoryProvider &categories = m_categories;
    HistoryProvider &history = m_history;
    LayerSystem &layers = m_layers;
    m_layers.factory().setCreator(LayerName::Grid, [&selection, &grid, &categories, &history,
                                                    &layers, gesture = m_gridGesture,
                                                    painter = m_gridPainter] {
        GridLayer::Callbacks callbacks{
            [&categories](const CellCategories &cells) { categories.setCellCategories(cells); },
            [&history] { history.beginBatchUpdate(); }, [&history] { history.endBatchUpdate(); },
            [&layers] { layers.requestRedraw(); }};
        return std::make_unique<GridLayer>(gridState(selection, grid, categories),
                                           std::move(callbacks), gesture, painter);
    });
}

void CategoriesLayerFeed::connectHolders()
{
    // Every signal a layer shows sets that layer's whole state again, then asks for one redraw.
    const auto selectionShows = [this] {
        pushSelection();
        redraw();
    };
    const auto gridShows = [this] {
        pushGrid();
        redraw();
    };
    connect(&m_selection, &SelectionProvider::selectionChanged, this, [this] {
        pushGrid();
        pushSelection();
        redraw();
    });
    connect(&m_selection, &SelectionProvider::frameChanged, this, [this] {
        pushGrid();
        pushSelection();
        redraw();
    });
    connect(&m_selection, &SelectionProvider::isLockedChanged, this, selectionShows);
    connect(&m_selection, &SelectionProvider::isDraggingChanged, this, selectionShows);
    connect(&m_selection, &SelectionProvider::isSelectingChanged, this, selectionShows);
    connect(&m_selection, &SelectionProvider::startPosChanged, this, selectionShows);
    connect(&m_grid, &GridProvider::gridChanged, this, gridShows);
    connect(&m_categories, &CategoryProvider::cellCategoriesChanged, this, gridShows);
    connect(&m_categories, &CategoryProvider::selectedCategoryChanged, this, gridShows);
    // Painted cells keep their own copies of their categories; the list only shows elsewhere.
    connect(&m_categories, &CategoryProvider::categoriesChanged, this,
            &CategoriesLayerFeed::redraw);
}

void CategoriesLayerFeed::pushSelection()
{
    if (SelectionLayer *layer = selectionLayer())
        layer->setState(selectionState(m_selection));
}

void CategoriesLayerFeed::pushGrid()
{
    if (GridLayer *layer = gridLayer())
        layer->setState(gridState(m_selection, m_grid, m_categories));
}

void CategoriesLayerFeed::pushAll()
{
    pushSelection();
    pushGrid();
}

void CategoriesLayerFeed::layersRebuilt()
{
    pushAll();
    // The new layers carry on the gestures in progress: a rectangle being drawn, moved or
    // resized, or a block of cells being spanned, goes on in the new view. A gesture whose layer
    // the set no longer holds (another creator took its place) ends here: nothing carries it on.
    if (!selectionLayer() && m_selectionGesture->isDragging()) {
        m_selectionGesture->end();
        m_selection.setIsDragging(false);
        m_selection.setIsSelecting(false);
    }
    if (!gridLayer())
        m_gridGesture->end();
    redraw();
}

void CategoriesLayerFeed::redraw()
{
    m_layers.requestRedraw();
}

} // namespace duvuved
