#pragma once

#include "ToolbarHolders.h"

#include <QWidget>

namespace duvuved {

class ActionButton;
class FlowLayout;
class Messages;
class ToolbarCounterGroup;
class ToolbarFileGroup;
class ToolbarModeGroup;
class UndoRedoButtons;
class ZoomControls;
class ZoomHelp;

// The raised bar above the canvas, left to right: the file under analysis, the mode switch
// with the help for the current mode, the progress of the current mode, the zoom controls and
// help, undo and redo. When the bar
// is too narrow for every group on one line, the groups that do not fit carry on at the start
// of the next line (zoom, undo and redo at its right), each keeping at least its minimum size.
// It keeps no state of its own; each group reads its holders.
class MainToolbar : public QWidget
{
    Q_OBJECT
public:
    explicit MainToolbar(const ToolbarHolders &holders, QWidget *parent = nullptr);

    ToolbarFileGroup *fileGroup() const { return m_file; }
    ToolbarModeGroup *modeGroup() const { return m_mode; }
    ToolbarCounterGroup *counterGroup() const { return m_counters; }
    ZoomControls *zoomControls() const { return m_zoomControls; }
    ZoomHelp *zoomHelp() const { return m_zoomHelp; }
    UndoRedoButtons *undoRedo() const { return m_undoRedo; }
    ActionButton *helpButton() const { return m_help; }
    // The painted bar inside the room left for its shadow.
    QRect barRect() const;
    // The zoom controls with their help, laid out as one group.
    QWidget *zoomGroup() const { return m_zoomGroup; }
    // Lines the groups take at the bar's current width.
    int lineCount() const;

Q_SIGNALS:
    // The help button: the help for the current mode is asked for.
    void helpRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    const Messages &m_messages;
    FlowLayout *m_flow;
    QWidget *m_zoomGroup;
    ToolbarFileGroup *m_file;
    ToolbarModeGroup *m_mode;
    ToolbarCounterGroup *m_counters;
    ZoomControls *m_zoomControls;
    ZoomHelp *m_zoomHelp;
    UndoRedoButtons *m_undoRedo;
    ActionButton *m_help;
};

} // namespace duvuved
