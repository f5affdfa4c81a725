#pragma once

#include <QObject>

namespace duvuved {

// The application-wide "grid:fillRemainingCells" notification: the toolbar's fill button
// raises it and the live grid layer answers it. One instance lives for the whole run.
class GridEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void requestFillRemainingCells() { Q_EMIT fillRemainingCellsRequested(); }

Q_SIGNALS:
    void fillRemainingCellsRequested();
};

} // namespace duvuved
