/*
 * Shows how far the current mode has got: a cells chip and a Fill button in categories mode, a
 * fauna or flora specimen chip in those modes. Every provider signal that can change a count, the
 * selection or the mode, and every language change, runs refresh, which rewrites texts, colours
 * and visibility and then calls reserveRoom. reserveRoom measures the widest text the mode can
 * reach, and sizeHint never reports less than that, so chips appearing or counts growing do not
 * change the group's preferred size. The Fill button's click goes straight to GridEvents.
 */
#include "ToolbarCounterGroup.h"

#include "FillButton.h"
#include "base/Messages.h"
#include "base/widgets/Chip.h"
#include "base/widgets/FlowLayout.h"
#include "base/widgets/Theme.h"
#include "categories/CategoryDisplayName.h"
#include "categories/CategoryProvider.h"
#include "categories/GridEvents.h"
#include "categories/GridProvider.h"
#include "specimens/SpecimenProvider.h"

#include <QEvent>

#include <algorithm>

namespace duvuved {

namespace {

// The outlined look of a chip in a colour role.
void colourChip(Chip *chip, const QColor &color)
{
    QColor border = color;
    // The border is the role colour at 70 % opacity, the fill colour unchanged.
    border.setAlphaF(0.7f);
    chip->setColor(color);
    chip->setBorderColor(border);
}

// The plural ending of the specimen counters: "s" unless there is exactly one.
QString pluralEnding(int count)
{
    // Zero also gets the ending: 0 gives "s", 1 gives an empty string, 2 gives "s".
    return count == 1 ? QString() : QStringLiteral("s");
}

} // namespace

ToolbarCounterGroup::ToolbarCounterGroup(const Messages &messages,
                                         const SpecimenProvider &specimens,
                                         const GridProvider &grid,
                                         const CategoryProvider &categories, GridEvents &gridEvents,
                                         QWidget *parent)
    : QWidget(parent), m_messages(messages), m_specimens(specimens), m_grid(grid),
      m_categories(categories), m_cells(new Chip(this)), m_fill(new FillButton(this)),
      m_fauna(new Chip(this)), m_flora(new Chip(this))
{
    // Where the chip and the Fill button do not fit side by side, Fill goes below the chip.
    auto *row = new FlowLayout(this);
    // The line spacing applies when the Fill button wraps below the chip.
    row->setLineSpacing(Theme::spacing);
    m_cells->setGlyph(QStringLiteral("info"));
    m_fauna->setGlyph(QStringLiteral("gps_fixed"));
    colourChip(m_fauna, Theme::primary);
    m_flora->setGlyph(QStringLiteral("highlight_alt"));
    colourChip(m_flora, Theme::success);
    row->addWidget(m_cells);
    row->addWidget(m_fill, {Theme::spacing});
    row->addWidget(m_fauna, {Theme::spacing});
    row->addWidget(m_flora, {Theme::spacing});

    // The group does not fill cells itself; it only forwards the request.
    connect(m_fill, &FillButton::clicked, &gridEvents, &GridEvents::requestFillRemainingCells);
    connect(&m_specimens, &SpecimenProvider::analysisModeChanged, this,
            &ToolbarCounterGroup::refresh);
    connect(&m_specimens, &SpecimenProvider::specimensChanged, this, &ToolbarCounterGroup::refresh);
    connect(&m_grid, &GridProvider::gridChanged, this, &ToolbarCounterGroup::refresh);
    connect(&m_categories, &CategoryProvider::cellCategoriesChanged, this,
            &ToolbarCounterGroup::refresh);
    connect(&m_categories, &CategoryProvider::selectedCategoryChanged, this,
            &ToolbarCounterGroup::refresh);
    // Builds the initial texts, visibility and reserved size before the first layout.
    refresh();
}

void ToolbarCounterGroup::refresh()
{
    const AnalysisMode mode = m_specimens.analysisMode();
    const bool categoriesMode = mode == AnalysisMode::Categories;

    const int categorised = int(m_categories.cellCategories().size());
    const int total = m_grid.grid().cellCount();
    // For example, a grid of 100 cells with 30 categorised leaves 70 to fill.
    const int unassigned = total - categorised;
    m_cells->setText(cellsText(categorised, total));
    m_cells->setToolTip(m_messages.text(QStringLiteral("toolbar.counter.cells.tooltip")));
    // The chip turns to the success colour once any cell has a category, and stays neutral
    // grey-bordered at zero.
    if (categorised > 0) {
        colourChip(m_cells, Theme::success);
    } else {
        m_cells->setColor(Theme::textPrimary);
        m_cells->setBorderColor(QColor(0xbd, 0xbd, 0xbd));
    }
    // Its text is kept up to date in every mode; only its visibility depends on the mode.
    m_cells->setVisible(categoriesMode);

    const auto &selected = m_categories.selectedCategory();
    // The Fill button's colour, text and tooltip are updated only when there is a selection and
    // something left to fill; otherwise it keeps its last content while hidden.
    if (selected && unassigned > 0) {
        m_fill->setCategoryColor(selected->color);
        m_fill->setText(fillText(unassigned));
        m_fill->setToolTip(m_messages.text(
            QStringLiteral("toolbar.fill.tooltip"),
            {{QStringLiteral("count"), unassigned},
             {QStringLiteral("category"), categoryDisplayName(*selected, m_messages)}}));
        // The label text changes the button's size, so the layout must re-ask for it.
        m_fill->updateGeometry();
    }
    // Shown only in categories mode with a selected category and at least one unassigned cell.
    m_fill->setVisible(categoriesMode && selected && unassigned > 0);

    const int fauna = m_specimens.specimenCount(SpecimenType::Fauna);
    m_fauna->setText(specimensText(SpecimenType::Fauna, fauna));
    m_fauna->setToolTip(m_messages.text(QStringLiteral("toolbar.counter.fauna.tooltip")));
    // Shown only in fauna mode and only once at least one fauna specimen exists; flora below
    // follows the same rule.
    m_fauna->setVisible(mode == AnalysisMode::Fauna && fauna > 0);

    const int flora = m_specimens.specimenCount(SpecimenType::Flora);
    m_flora->setText(specimensText(SpecimenType::Flora, flora));
    m_flora->setToolTip(m_messages.text(QStringLiteral("toolbar.counter.flora.tooltip")));
    m_flora->setVisible(mode == AnalysisMode::Flora && flora > 0);
    // Run last, after the texts it measures against are current.
    reserveRoom();
}

QString ToolbarCounterGroup::cellsText(int categorised, int total) const
{
    return m_messages.text(QStringLiteral("toolbar.counter.cells"),
                           {{QStringLiteral("cellCategoriesCount"), categorised},
                            {QStringLiteral("totalCellsCount"), total}});
}

QString ToolbarCounterGroup::fillText(int unassigned) const
{
    return m_messages.text(QStringLiteral("toolbar.fill.label"),
                           {{QStringLiteral("unassignedCellsCount"), unassigned}});
}

QString ToolbarCounterGroup::specimensText(SpecimenType type, int count) const
{
    const bool fauna = type == SpecimenType::Fauna;
    // The message gets the count under a mode-specific key and the plural ending under the key
    // "0".
    return m_messages.text(
        fauna ? QStringLiteral("toolbar.counter.fauna") : QStringLiteral("toolbar.counter.flora"),
        {{fauna ? QStringLiteral("faunaCount") : QStringLiteral("floraCount"), count},
         {QStringLiteral("0"), pluralEnding(count)}});
}

void ToolbarCounterGroup::reserveRoom()
{
    // The widest the counter of the mode gets: every cell counted and all of them to fill, or
    // many specimens.
    QSize reserved;
    switch (m_specimens.analysisMode()) {
    case AnalysisMode::Categories: {
        // At least 1, so an empty grid still reserves room for "1 of 1" and one cell to fill.
        const int total = std::max(m_grid.grid().cellCount(), 1);
        const QSize cells = m_cells->sizeHintFor(cellsText(total, total));
        const QSize fill = m_fill->sizeHintFor(fillText(total));
        // Chip, theme spacing and Fill button side by side, as the row lays them out when they fit
        // on one line.
        reserved = QSize(cells.width() + Theme::spacing + fill.width(),
                         std::max(cells.height(), fill.height()));
        break;
    }
    case AnalysisMode::Fauna:
    case AnalysisMode::Flora: {
        const SpecimenType type = m_specimens.analysisMode() == AnalysisMode::Fauna
                                      ? SpecimenType::Fauna
                                      : SpecimenType::Flora;
        const Chip *chip = type == SpecimenType::Fauna ? m_fauna : m_flora;
        // Reserves for 9999 specimens until the count passes it; above that the room grows with
        // the actual count, e.g. 12000.
        reserved = chip->sizeHintFor(
            specimensText(type, std::max(kReservedCount, m_specimens.specimenCount(type))));
        break;
    }
    }
    // Skipping an unchanged size avoids a needless relayout of the toolbar on every refresh.
    if (reserved == m_reserved)
        return;
    m_reserved = reserved;
    updateGeometry();
}

QSize ToolbarCounterGroup::sizeHint() const
{
    // Never smaller than the reserved room, larger when the laid-out content needs more.
    return layout()->sizeHint().expandedTo(m_reserved);
}

QSize ToolbarCounterGroup::minimumSizeHint() const
{
    // Narrower than its room only where the toolbar has no line that wide.
    return QSize(layout()->minimumSize().width(), m_reserved.height());
}

void ToolbarCounterGroup::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

} // namespace duvuved
