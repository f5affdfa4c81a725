// The Summary section following one change: a 200 × 200 grid with every cell categorised, and
// 2 000 flora outlines. Each figure is the time from the holder's change to the section's
// figures and table being up to date, less the same change with no section listening (the
// holder's own work). Baselines, measured interleaved: one pass over the cells counting them
// by category, and the holder's own change of the outlines.
#include "BenchCommon.h"

#include "app/sections/SummarySection.h"
#include "base/LanguageProvider.h"
#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"
#include "categories/GridProvider.h"
#include "categories/SelectionProvider.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

#include <QApplication>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace duvuved;

namespace {

// Members are built in declaration order and each later holder takes earlier ones by reference, so
// reordering them would hand a holder one not yet constructed.
struct Holders
{
    Messages messages;
    // The comma expression loads the English messages before the language holder is built from
    // them, which relies on `messages` being declared first.
    LanguageProvider language{(messages.load(QStringLiteral("en")), messages)};
    SpeciesProvider species{language};
    SpecimenProvider specimens{species};
    CategoryProvider categories;
    GridProvider grid;
    SelectionProvider selection;
    ToastProvider toasts;
};

// No shapes are set: the outlines cycle through 40 species and 6 groups, with areas from 1.5 (i =
// 0) to 17.5 (i = 16).
QList<Specimen> outlines(int count)
{
    QList<Specimen> list;
    for (int i = 0; i < count; ++i) {
        Specimen specimen;
        specimen.id = QString::number(i);
        specimen.type = SpecimenType::Flora;
        specimen.speciesId = QStringLiteral("s%1").arg(i % 40);
        specimen.speciesName = QStringLiteral("Species %1").arg(i % 40);
        specimen.groupId = QStringLiteral("g%1").arg(i % 6);
        specimen.group = QStringLiteral("Group %1").arg(i % 6);
        specimen.groupColor = QStringLiteral("#4caf50");
        specimen.area = 1.5 + i % 17;
        list.append(specimen);
    }
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Holders h;
    const QList<Category> categories = detailedCategorySet();
    h.categories.setCategories(categories);
    h.grid.setGrid(GridDimensions{200, 200});
    CellCategories full;
    // Cells are numbered 1 to 40 000 and take their categories in turn by `cell %
    // categories.size()`, so every cell is categorised.
    for (int cell = 1; cell <= 40'000; ++cell)
        full.insert(cell, categories[cell % categories.size()]);
    CellCategories changed = full;
    // Differs from `full` only at cell 20 000: it takes the first category, or the second if that
    // cell already holds the first; this needs at least two categories.
    changed.insert(20'000, categories[0] == *full.find(20'000) ? categories[1] : categories[0]);
    QList<Specimen> flora = outlines(2'000);
    QList<Specimen> floraChanged = flora;
    // Only outline 1000's area differs, so the flora change is one outline.
    floraChanged[1000].area = 99.0;

    const SummarySection::Holders holders{h.categories, h.grid, h.selection, h.specimens, h.toasts};
    std::vector<double> withSection, without, floraWith, floraWithout, plainPass;
    volatile int sink = 0;
    for (int round = 0; round < 5; ++round) {
        // Reset each round and shared by both lambdas; each call flips it, so successive calls
        // alternate between the two versions of the cells or the outlines.
        bool flip = false;
        const auto changeCells = [&] {
            h.categories.setCellCategories(flip ? full : changed);
            flip = !flip;
        };
        const auto changeFlora = [&] {
            h.specimens.setSpecimens(flip ? flora : floraChanged);
            flip = !flip;
        };
        // Measured before any section exists, so this is the holder's own work alone.
        without.push_back(bench::medianMs(21, changeCells));
        plainPass.push_back(bench::medianMs(21, [&] {
            QHash<QString, int> counts;
            full.forEach([&counts](int, const Category &category) { ++counts[category.id]; });
            sink = sink + int(counts.size());
        }));
        floraWithout.push_back(bench::medianMs(21, changeFlora));
        {
            SummarySection cells(SummaryKind::Categories, h.messages, holders);
            SummarySection outlinesSection(SummaryKind::Flora, h.messages, holders);
            cells.resize(380, 300);
            outlinesSection.resize(380, 900);
            withSection.push_back(bench::medianMs(21, changeCells));
            floraWith.push_back(bench::medianMs(21, changeFlora));
        }
    }
    for (auto *list : {&withSection, &without, &floraWith, &floraWithout, &plainPass})
        std::sort(list->begin(), list->end());
    // After sorting, index 2 is the median of the five rounds; subtracting the holder's own time
    // leaves what the listening sections add.
    const double cellsMs = withSection[2] - without[2];
    const double floraMs = floraWith[2] - floraWithout[2];
    std::printf("grid 200 x 200, every cell categorised; 2 000 flora outlines of 40 species\n");
    bench::report("summary after one cell changed", cellsMs, "ms", 2.0);
    // The ratio compares the section's added time with a bare pass that counts the cells by
    // category.
    std::printf("%-48s %10.3f ms  ratio %.2f x baseline\n", "  baseline: one pass counting cells",
                plainPass[2], cellsMs / plainPass[2]);
    bench::report("summary after one outline changed", floraMs, "ms", 2.0);
    std::printf("%-48s %10.3f ms  ratio %.2f x baseline\n", "  baseline: the holder's own change",
                floraWithout[2], floraMs / floraWithout[2]);
    return 0;
}
