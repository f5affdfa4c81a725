/*
 * Keeps a row of checkable buttons, each keyed by a caller-chosen id, with at most one selected.
 * m_buttons finds a button by id, and m_order keeps the order the buttons were added, which is
 * their order in the row. setCurrentId is the one place that changes the selection: it updates
 * every button's checked state and text colour, then emits currentIdChanged. Clicks pass through
 * handleClick, which decides the new selection, calls setCurrentId and then emits buttonClicked.
 */
#include "ToggleButtonGroup.h"

#include "ActionButton.h"

#include <QHBoxLayout>

namespace duvuved {

ToggleButtonGroup::ToggleButtonGroup(QWidget *parent) : QWidget(parent)
{
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    // Neighbours overlap by their shared border.
    m_row->setSpacing(-1);
}

ActionButton *ToggleButtonGroup::addButton(int id, const QString &text, const QString &glyph)
{
    // Each id may be added only once.
    Q_ASSERT(!m_buttons.contains(id));
    auto *button = new ActionButton(ActionButton::Variant::Outlined, m_color, glyph, this);
    button->setText(text);
    button->setCheckable(true);
    // Qt's own exclusivity is off, so setCurrentId alone keeps the single selection.
    button->setAutoExclusive(false);
    button->setChecked(id == m_current);
    // Unselected buttons read in the secondary text colour, the selected one in the colour.
    button->setTextColor(id == m_current ? std::nullopt
                                         : std::optional<QColor>(Theme::textSecondary));
    button->setBorder(QColor(0, 0, 0, 31), 1);
    // Buttons share whatever width the group is given.
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_buttons.insert(id, button);
    // QMap iterates by id, not by insertion, so the row order is kept here for refreshEdges.
    // Adding ids 3 then 1 gives m_order [3, 1], and button 3 gets the left rounded edge.
    m_order.append(id);
    m_row->addWidget(button);
    connect(button, &ActionButton::clicked, this, [this, id] { handleClick(id); });
    refreshEdges();
    return button;
}

ActionButton *ToggleButtonGroup::button(int id) const
{
    // An unknown id yields nullptr, which setButtonText checks before using it.
    return m_buttons.value(id, nullptr);
}

void ToggleButtonGroup::setButtonText(int id, const QString &text)
{
    if (auto *b = button(id)) {
        b->setText(text);
        // The new text may need another width, so the layout is asked to measure again.
        b->updateGeometry();
    }
}

void ToggleButtonGroup::setColor(const QColor &color)
{
    m_color = color;
    for (auto *b : std::as_const(m_buttons))
        b->setColor(color);
}

void ToggleButtonGroup::setAllowNone(bool allowNone)
{
    m_allowNone = allowNone;
}

void ToggleButtonGroup::setCurrentId(int id)
{
    // An id with no button means none selected, so setCurrentId(99) with no button 99 clears the
    // selection.
    if (!m_buttons.contains(id))
        id = -1;
    // Setting the current id again emits nothing.
    if (id == m_current)
        return;
    m_current = id;
    for (auto it = m_buttons.constBegin(); it != m_buttons.constEnd(); ++it) {
        const bool selected = it.key() == id;
        it.value()->setChecked(selected);
        it.value()->setTextColor(selected ? std::nullopt
                                          : std::optional<QColor>(Theme::textSecondary));
    }
    Q_EMIT currentIdChanged(id);
}

void ToggleButtonGroup::handleClick(int id)
{
    if (id == m_current) {
        // A click on the selected button keeps it selected unless none is allowed.
        if (m_allowNone)
            setCurrentId(-1);
        else
            m_buttons.value(id)->setChecked(true);
    } else {
        setCurrentId(id);
    }
    // Emitted on every click, even one that left the selection as it was.
    Q_EMIT buttonClicked(id);
}

void ToggleButtonGroup::refreshEdges()
{
    for (int i = 0; i < m_order.size(); ++i) {
        // Middle buttons round only the top and bottom. A lone button is both first and last, so
        // it is rounded on all four edges.
        Qt::Edges edges = Qt::TopEdge | Qt::BottomEdge;
        if (i == 0)
            edges |= Qt::LeftEdge;
        if (i == m_order.size() - 1)
            edges |= Qt::RightEdge;
        m_buttons.value(m_order[i])->setRoundedEdges(edges);
    }
}

} // namespace duvuved
