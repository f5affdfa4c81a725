#pragma once

#include "app/ModeHistory.h"
#include "app/toolbar/MainToolbar.h"
#include "base/LanguageProvider.h"
#include "base/Messages.h"
#include "base/WorkflowProvider.h"
#include "canvas/ImageProvider.h"
#include "canvas/ZoomProvider.h"
#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"
#include "categories/GridEvents.h"
#include "categories/GridProvider.h"
#include "categories/HistoryProvider.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

#include <QList>
#include <QPointF>
#include <QTest>
#include <QVBoxLayout>

namespace duvuved::test {

// Every holder the toolbar reads, as AppState nests them, and the toolbar in a shown window.
// The grid is laid (the workflow at GRID_CONFIGURED) unless a test takes it back.
struct ToolbarFixture
{
    Messages messages;
    LanguageProvider language{(messages.load(QStringLiteral("en")), messages)};
    WorkflowProvider workflow;
    SpeciesProvider species{language};
    ImageProvider image;
    ZoomProvider zoom;
    GridProvider grid;
    CategoryProvider categories;
    SpecimenProvider specimens{species};
    HistoryProvider history{categories};
    ModeHistory modeHistory{specimens, history};
    GridEvents gridEvents;
    QWidget window;
    MainToolbar *toolbar = nullptr;

    ToolbarFixture()
    {
        image.setWindowSizeSource([this] { return QSizeF(window.size()); });
        workflow.setWorkflowStep(WorkflowStep::GridConfigured);
        auto *column = new QVBoxLayout(&window);
        toolbar = new MainToolbar(
            {messages, image, zoom, grid, categories, specimens, modeHistory, gridEvents, workflow},
            &window);
        column->addWidget(toolbar);
        column->addStretch(1);
        window.resize(1500, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Switches the catalog; the widgets re-read their texts on a later turn of the loop.
    void load(const QString &code)
    {
        QVERIFY(messages.load(code));
        QCoreApplication::processEvents();
    }

    // Gives the first `count` cells (in cell-number order) the category.
    void paintCells(int count, const Category &category)
    {
        CellCategories cells = categories.cellCategories();
        for (int n = 1; n <= count; ++n)
            cells.insert(n, category);
        categories.setCellCategories(cells);
    }
};

inline Specimen testSpecimen(SpecimenType type, QPointF at = {10, 20})
{
    Specimen specimen;
    specimen.type = type;
    specimen.speciesName = QStringLiteral("Sp");
    specimen.group = QStringLiteral("G");
    specimen.groupId = QStringLiteral("g");
    specimen.groupColor = QStringLiteral("#123456");
    if (type == SpecimenType::Fauna) {
        specimen.coordinates = QList<QPointF>{at};
        specimen.abundance = 1;
    } else {
        specimen.coordinates = ShapeCoordinates{};
    }
    return specimen;
}

} // namespace duvuved::test
