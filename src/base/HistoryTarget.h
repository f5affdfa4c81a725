#pragma once

#include <QObject>

namespace duvuved {

// One undo history as the toolbar buttons and the undo keys see it. Each history of the
// program (the cell categories, the specimens) is offered through an adapter of this shape.
class HistoryTarget : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
    // Each does nothing when the history has no step to go to.
    virtual void undo() = 0;
    virtual void redo() = 0;

Q_SIGNALS:
    // canUndo or canRedo may have changed; readers ask again.
    void changed();
};

} // namespace duvuved
