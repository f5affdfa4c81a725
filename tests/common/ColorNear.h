#pragma once

#include <QColor>
#include <QtGlobal>

namespace duvuved::test {

// Channels within `tolerance` of each other.
inline bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace duvuved::test
