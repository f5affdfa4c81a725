#pragma once

#include <QWidget>

namespace duvuved {

class ActionButton;
class HistoryTarget;
class Messages;

// Undo and redo of the history of the current mode. A button is disabled while its history
// has no step to go to, and still tells why with its tooltip.
class UndoRedoButtons : public QWidget
{
    Q_OBJECT
public:
    UndoRedoButtons(const Messages &messages, HistoryTarget &history, QWidget *parent = nullptr);

    ActionButton *undoButton() const { return m_undo; }
    ActionButton *redoButton() const { return m_redo; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    const Messages &m_messages;
    HistoryTarget &m_history;
    ActionButton *m_undo;
    ActionButton *m_redo;
};

} // namespace duvuved
