#pragma once

#include "Specimen.h"

#include <QHash>
#include <QPointF>
#include <QString>

#include <optional>

namespace duvuved {

// Where the outline of each flora specimen drawn as a polygon or by hand crosses itself, if it
// does: its area is not to be trusted there. Each outline is checked once and remembered by
// specimen and path, so a list of thousands of outlines costs a look-up per change.
class OutlineCrossings
{
public:
    std::optional<QPointF> crossingOf(const Specimen &specimen);
    // Forgets the specimens not in `specimens`.
    void keepOnly(const QList<Specimen> &specimens);

private:
    struct Checked
    {
        QString path;
        std::optional<QPointF> crossing;
    };
    QHash<QString, Checked> m_checked;
};

} // namespace duvuved
