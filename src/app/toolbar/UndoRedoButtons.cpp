/*
 * Two small text buttons that undo and redo on the HistoryTarget they are given. Each click checks
 * canUndo or canRedo again before calling undo or redo. refresh sets each button's enabled state
 * and tooltip from the history, and runs at construction, on the history's changed signal and on a
 * language change.
 */
#include "UndoRedoButtons.h"

#include "base/HistoryTarget.h"
#include "base/Messages.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Theme.h"

#include <QEvent>
#include <QHBoxLayout>

namespace duvuved {

UndoRedoButtons::UndoRedoButtons(const Messages &messages, HistoryTarget &history, QWidget *parent)
    : QWidget(parent), m_messages(messages), m_history(history),
      m_undo(new ActionButton(ActionButton::Variant::Text, Theme::primary, QStringLiteral("undo"),
                              this)),
      m_redo(new ActionButton(ActionButton::Variant::Text, Theme::primary, QStringLiteral("redo"),
                              this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Theme::spacing);
    // Both buttons get the same small size and go into the row in order: undo, then redo.
    for (ActionButton *button : {m_undo, m_redo}) {
        button->setButtonSize(ActionButton::Size::Small);
        row->addWidget(button);
    }
    // The history is the one of the mode in force when the button is pressed.
    connect(m_undo, &ActionButton::clicked, this, [this] {
        // The check is repeated at the click, so a click never calls undo on a history that has
        // nothing to undo; redo below works the same way.
        if (m_history.canUndo())
            m_history.undo();
    });
    connect(m_redo, &ActionButton::clicked, this, [this] {
        if (m_history.canRedo())
            m_history.redo();
    });
    // Every history change re-reads both abilities, so the enabled state follows the history.
    connect(&m_history, &HistoryTarget::changed, this, &UndoRedoButtons::refresh);
    refresh();
}

void UndoRedoButtons::refresh()
{
    const bool canUndo = m_history.canUndo();
    const bool canRedo = m_history.canRedo();
    // A button is disabled whenever its action is unavailable.
    m_undo->setEnabled(canUndo);
    m_redo->setEnabled(canRedo);
    // An unavailable action gets the "nothing" tooltip instead of the action's own.
    m_undo->setToolTip(canUndo ? m_messages.text(QStringLiteral("toolbar.undo.tooltip"))
                               : m_messages.text(QStringLiteral("toolbar.undo.nothing")));
    m_redo->setToolTip(canRedo ? m_messages.text(QStringLiteral("toolbar.redo.tooltip"))
                               : m_messages.text(QStringLiteral("toolbar.redo.nothing")));
}

void UndoRedoButtons::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // refresh rebuilds the tooltips in the new language along with the enabled state.
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

} // namespace duvuved
