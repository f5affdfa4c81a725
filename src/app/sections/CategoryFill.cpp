/*
 * Turns a category colour string into the opaque colour it shows as over Theme::paper, by alpha
 * blending.
 */
#include "CategoryFill.h"

#include "base/widgets/Theme.h"
#include "categories/CategoryColors.h"

namespace duvuved {

QColor categoryFillOnPaper(const QString &color)
{
    const QColor c = categoryQColor(color);
    if (!c.isValid())
        return QColor(0xe0, 0xe0, 0xe0);
    const float a = c.alphaF();
    const QColor &paper = Theme::paper;
    // Each channel is c·a + paper·(1−a). For example, a channel of 0 at alpha 0.4 over a paper
    // channel of 1.0 gives 0.6.
    return QColor::fromRgbF(c.redF() * a + paper.redF() * (1 - a),
                            c.greenF() * a + paper.greenF() * (1 - a),
                            c.blueF() * a + paper.blueF() * (1 - a));
}

} // namespace duvuved
