#pragma once

#include "ToolbarHolders.h"

#include <QWidget>

class QHBoxLayout;

namespace duvuved {

class ToolbarCounterGroup;
class ToolbarFileGroup;
class ToolbarModeGroup;
class UndoRedoButtons;
class ZoomControls;
class ZoomHelp;

// The raised bar above the canvas, left to right: the file under analysis, the mode switch,
// the progress of the current mode, the zoom controls and help, undo and redo. When the bar
// is too narrow for every group on one line, the zoom, help, undo and redo move to a second
// line at the right. It keeps no state of its own; each group reads its holders.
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
    // The painted bar inside the room left for its shadow.
    QRect barRect() const;
    // Whether the zoom, help, undo and redo sit on a second line.
    bool isWrapped() const { return m_wrapped; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The narrowest width that holds every group on one line.
    int oneRowWidth() const;
    void arrangeRows();

    QHBoxLayout *m_firstRow = nullptr;
    QHBoxLayout *m_secondRow = nullptr;
    QWidget *m_tail = nullptr;
    bool m_wrapped = false;
    ToolbarFileGroup *m_file;
    ToolbarModeGroup *m_mode;
    ToolbarCounterGroup *m_counters;
    ZoomControls *m_zoomControls;
    ZoomHelp *m_zoomHelp;
    UndoRedoButtons *m_undoRedo;
};

} // namespace duvuved
