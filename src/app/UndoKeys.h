#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

namespace duvuved {

class HistoryTarget;

// The undo and redo keys of the whole window: Ctrl (or Cmd) with Z undoes, with Y or with
// Shift and Z redoes, letters in either case. The keys never reach anything else, even when
// there is nothing to undo, except while a text field has the focus: there they edit the text.
// Installed on the main window with the history of the current mode.
class UndoKeys : public QObject
{
    Q_OBJECT
public:
    enum class Action { None, Undo, Redo };

    UndoKeys(HistoryTarget &history, QWidget *window);

    static Action actionOf(const QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HistoryTarget &m_history;
    QWidget *m_window;
};

} // namespace duvuved
