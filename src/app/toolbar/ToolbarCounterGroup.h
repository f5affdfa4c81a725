#pragma once

#include "specimens/Specimen.h"

#include <QWidget>

namespace duvuved {

class CategoryProvider;
class Chip;
class FillButton;
class GridEvents;
class GridProvider;
class Messages;
class SpecimenProvider;

// The progress of the current mode: in categories mode how many cells carry a category and
// the button that fills the rest with the selected one; in fauna and flora mode how many
// specimens of that kind are identified.
//
// It keeps the room of the widest content of the mode (counts up to the whole grid with the
// Fill button shown, or up to 9999 specimens), shown or not: a chip or the Fill button turning
// up while the user works on the canvas never makes the toolbar take another line, which would
// move the photo under the pointer.
class ToolbarCounterGroup : public QWidget
{
    Q_OBJECT
public:
    ToolbarCounterGroup(const Messages &messages, const SpecimenProvider &specimens,
                        const GridProvider &grid, const CategoryProvider &categories,
                        GridEvents &gridEvents, QWidget *parent = nullptr);

    Chip *cellsChip() const { return m_cells; }
    FillButton *fillButton() const { return m_fill; }
    Chip *faunaChip() const { return m_fauna; }
    Chip *floraChip() const { return m_flora; }

    // Specimen counts up to this keep the room they were given.
    static constexpr int kReservedCount = 9999;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void reserveRoom();
    QString cellsText(int categorised, int total) const;
    QString fillText(int unassigned) const;
    QString specimensText(SpecimenType type, int count) const;

    const Messages &m_messages;
    const SpecimenProvider &m_specimens;
    const GridProvider &m_grid;
    const CategoryProvider &m_categories;
    Chip *m_cells;
    FillButton *m_fill;
    Chip *m_fauna;
    Chip *m_flora;
    QSize m_reserved;
};

} // namespace duvuved
