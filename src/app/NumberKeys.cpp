/*
 * Turns digit key presses anywhere in one window into choices in the current list, through an
 * event filter on the whole application. positionOf maps a press to a place from 0 to 9,
 * preferring the hardware scan code. choose applies that place only while the list's section is
 * visible: a category in categories mode, otherwise a species of the chosen group or, with Shift,
 * a group. Presses it does not use go on as usual.
 */
#include "NumberKeys.h"

#include "SectionRules.h"
#include "base/WorkflowProvider.h"

#include "base/widgets/TextFieldFocus.h"
#include "categories/CategoryProvider.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

namespace duvuved {

namespace {

// The place of a key of the digit row from its hardware code, where the platform gives one:
// X11 and Wayland key codes 10 to 19, Windows scan codes 2 to 11, for the keys 1 … 9, 0.
std::optional<int> rowPlace(const QKeyEvent &event)
{
    // The scan code is 0 when the platform gives none, and then the typed digit is used instead.
    const quint32 code = event.nativeScanCode();
    if (code == 0)
        return std::nullopt;
    const QString platform = QGuiApplication::platformName();
    quint32 first = 0;
    if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))
        first = 10;
    else if (platform == QLatin1String("windows"))
        first = 2;
    else
        return std::nullopt;
    // For example, on Windows scan code 2 (the key 1) gives place 0 and 11 (the key 0) gives 9. On
    // X11, code 19 gives 9. Codes outside the ten keys of the row give nothing.
    if (code < first || code > first + 9)
        return std::nullopt;
    return int(code - first);
}

} // namespace

NumberKeys::NumberKeys(WorkflowProvider &workflow, CategoryProvider &categories,
                       SpeciesProvider &species, SpecimenProvider &specimens, QWidget *window)
    : QObject(window), m_workflow(workflow), m_categories(categories), m_species(species),
      m_specimens(specimens), m_window(window)
{
    // Watched at the application, so a focused widget that takes digits for itself (a drop-down
    // list searching its entries) does not keep them from the window.
    if (m_window)
        QCoreApplication::instance()->installEventFilter(this);
}

std::optional<int> NumberKeys::positionOf(const QKeyEvent &event)
{
    // Shift is not refused here, because eventFilter uses it to choose groups.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    if (const std::optional<int> place = rowPlace(event))
        return place;
    // Without a hardware code (or on the number pad), the digit the key types.
    const int key = event.key();
    // Qt::Key_1 to Qt::Key_9 are consecutive, so Key_5 gives place 4. Key_0 is the tenth entry,
    // place 9.
    if (key >= Qt::Key_1 && key <= Qt::Key_9)
        return key - Qt::Key_1;
    if (key == Qt::Key_0)
        return 9;
    return std::nullopt;
}

bool NumberKeys::choose(int position, bool group)
{
    const AnalysisMode mode = m_specimens.analysisMode();
    const SectionKey list =
        mode == AnalysisMode::Categories ? SectionKey::Categories : SectionKey::Species;
    // Zero counts are passed because the visibility of the categories and species sections does
    // not depend on them.
    if (!isSectionVisible(list, m_workflow.workflowStep(), mode, 0, 0))
        return false;
    if (mode == AnalysisMode::Categories) {
        const QList<Category> &categories = m_categories.categories();
        // Shift picks nothing in categories mode, and false lets the key go on to the focused
        // widget.
        if (group || position >= categories.size())
            return false;
        m_categories.setCategory(categories[position]);
        return true;
    }
    if (group) {
        QList<QString> ids;
        const QList<SpeciesGroup> groups =
            mode == AnalysisMode::Fauna ? m_species.getFaunaGroups() : m_species.getFloraGroups();
        // Groups without an id are skipped, so positions count only the groups that have one.
        // Species are counted the same way below.
        for (const SpeciesGroup &entry : groups)
            if (entry.id)
                ids.append(*entry.id);
        if (position >= ids.size())
            return false;
        // The species choice is cleared before the group changes, so no species of the old group
        // stays chosen. Pressing the group that is already chosen keeps its species and still
        // counts as handled.
        if (m_specimens.selectedGroupId() != ids[position]) {
            m_specimens.setSelectedSpeciesId(std::nullopt);
            m_specimens.setSelectedGroupId(ids[position]);
        }
        return true;
    }
    const std::optional<QString> &groupId = m_specimens.selectedGroupId();
    if (!groupId)
        return false;
    QList<QString> ids;
    for (const Species &species : m_species.getSpeciesByGroupId(*groupId))
        if (species.id)
            ids.append(*species.id);
    if (position >= ids.size())
        return false;
    m_specimens.setSelectedSpeciesId(ids[position]);
    return true;
}

bool NumberKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    // Receivers that are not widgets, and presses in other top-level windows such as dialogs, are
    // left alone.
    const auto *target = qobject_cast<QWidget *>(watched);
    if (!target || !m_window || target->window() != m_window->window())
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const std::optional<int> position = positionOf(*key);
    if (!position || isTextField(target) || textFieldHasFocus(target->window()))
        return QObject::eventFilter(watched, event);
    // With the number pad modifier present, Shift does not switch to groups, so a number pad digit
    // always picks a species.
    const bool group =
        key->modifiers() & Qt::ShiftModifier && !(key->modifiers() & Qt::KeypadModifier);
    // When nothing can be chosen, for example a place beyond the end of the list, the press is not
    // consumed.
    if (!choose(*position, group))
        return QObject::eventFilter(watched, event);
    event->accept();
    // Returning true stops delivery, so the focused widget does not also receive the digit.
    return true;
}

} // namespace duvuved
