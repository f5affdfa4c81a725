// Memory of a long categorisation history: 10 000 undo steps on a 50 × 50 grid, each one click or
// small drag as the grid layer makes it, against a history that keeps each snapshot as a full
// copy of a plain map, both measured as resident-memory growth in the same run.
#include "BenchCommon.h"

#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"
#include "categories/CellGesture.h"
#include "categories/HistoryProvider.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>

#include <cstdio>
#include <list>

using namespace duvuved;

int main()
{
    const int steps = 10000;
    const GridDimensions grid{50, 50};
    const QList<Category> categories = detailedCategorySet();
    QRandomGenerator random(42);

    CategoryProvider provider;
    HistoryProvider history(provider);
    provider.setCategories(categories);
    provider.setCategory(categories.last());
    provider.fillRemainingCells(grid);

    const double before = bench::residentMb();
    if (before < 0) {
        std::fprintf(stderr, "resident memory cannot be read from /proc/self/status\n");
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    for (int step = 0; step < steps; ++step) {
        // A click, or a drag over a block of two or three cells.
        const GridCell start{int(random.bounded(grid.rows - 2)), int(random.bounded(grid.cols))};
        const GridCell end{start.row + int(random.bounded(3)), start.col};
        const Category &selected = categories[random.bounded(int(categories.size()))];
        history.beginBatchUpdate();
        CellGesture gesture(start, grid, provider.cellCategories(), selected);
        gesture.moveTo(end, provider.cellCategories());
        provider.setCellCategories(gesture.result(provider.cellCategories()));
        history.endBatchUpdate();
    }
    const double elapsedMs = double(timer.nsecsElapsed()) / 1e6;
    const double historyMb = bench::residentMb() - before;
    if (history.entries().size() != steps + 2) {
        std::fprintf(stderr, "expected %d history entries, found %lld\n", steps + 2,
                     qlonglong(history.entries().size()));
        return 1;
    }

    // The baseline: the same full grid kept as a plain map, each snapshot a full copy.
    QMap<int, Category> plain;
    provider.cellCategories().forEach(
        [&plain](int cell, const Category &category) { plain.insert(cell, category); });
    const int copies = 300;
    std::list<QMap<int, Category>> deepCopies;
    const double beforeCopies = bench::residentMb();
    for (int i = 0; i < copies; ++i) {
        deepCopies.push_back(plain);
        deepCopies.back().insert(1 + i % plain.size(), categories[i % categories.size()]);
    }
    const double snapshotMb = (bench::residentMb() - beforeCopies) / copies;
    const double baselineMb = snapshotMb * steps;

    std::printf("%d steps on a %d x %d grid, recorded in %.1f ms\n", steps, grid.rows, grid.cols,
                elapsedMs);
    std::printf("one full-copy snapshot (plain map of %d cells)       %10.1f KB\n",
                int(plain.size()), snapshotMb * 1024);
    std::printf("full-copy baseline for %d steps (snapshot x steps) %10.1f MB\n", steps,
                baselineMb);
    std::printf("history per step                                       %10.2f KB\n",
                historyMb * 1024 / steps);
    duvuved::bench::report("history of 10 000 steps, resident growth", historyMb, "MB", 50);
    duvuved::bench::report("history / full-copy baseline", historyMb / baselineMb, "x", 1);
    return 0;
}
