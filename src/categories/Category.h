#pragma once

#include <QMetaType>
#include <QString>

namespace duvuved {

// A cover category a grid cell can be given. `color` is written rgba(r, g, b, a).
struct Category
{
    QString id;
    QString name;
    QString color;

    bool operator==(const Category &) const = default;
};

} // namespace duvuved

Q_DECLARE_METATYPE(duvuved::Category)
