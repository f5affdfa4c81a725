#pragma once

#include <QObject>

#include <optional>

class QKeyEvent;
class QWidget;

namespace duvuved {

class CategoryProvider;
class SpeciesProvider;
class SpecimenProvider;
class WorkflowProvider;

// The digit keys of the whole window: 1 to 9 pick the first nine entries of the mode's list,
// 0 the tenth. In categories mode the list is the categories; in fauna and flora mode the
// species of the chosen group in the picker's order, and with Shift the groups. The keys of
// the digit row count by their place on the keyboard, so a layout that types digits with
// Shift (as French ones do) works the same. They work while the list they pick from is shown
// (the categories once the grid is confirmed, the species once the mode's step offers them),
// and are ignored while a text field has the focus and with Ctrl, Alt or Meta held.
class NumberKeys : public QObject
{
    Q_OBJECT
public:
    NumberKeys(WorkflowProvider &workflow, CategoryProvider &categories, SpeciesProvider &species,
               SpecimenProvider &specimens, QWidget *window);

    // The place in the list (0 to 9) a key stands for, if it is a digit key.
    static std::optional<int> positionOf(const QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool choose(int position, bool group);

    WorkflowProvider &m_workflow;
    CategoryProvider &m_categories;
    SpeciesProvider &m_species;
    SpecimenProvider &m_specimens;
    QWidget *m_window;
};

} // namespace duvuved
