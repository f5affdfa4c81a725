/*
 * Maps each analysis mode to its icon name and to the message ids of its dialog title and button
 * tooltip. All three public functions read the same lookup.
 */
#include "ManagementTexts.h"

#include "base/Messages.h"

namespace duvuved {

namespace {

struct ModeTexts
{
    // Latin-1 text; managementGlyph turns it into a QString.
    const char *glyph;
    QString title;
    QString tooltip;
};

ModeTexts textsFor(AnalysisMode mode)
{
    switch (mode) {
    case AnalysisMode::Fauna:
        return {"gps_fixed", DUVUVED_MESSAGE_ID("manage.fauna.title"),
                DUVUVED_MESSAGE_ID("manage.fauna.tooltip")};
    case AnalysisMode::Flora:
        return {"highlight_alt", DUVUVED_MESSAGE_ID("manage.flora.title"),
                DUVUVED_MESSAGE_ID("manage.flora.tooltip")};
    case AnalysisMode::Categories:
        // Categories breaks out to the final return, which also serves any value not listed in the
        // switch.
        break;
    }
    return {"grid_on", DUVUVED_MESSAGE_ID("manage.categories.title"),
            DUVUVED_MESSAGE_ID("manage.categories.tooltip")};
}

} // namespace

QString managementGlyph(AnalysisMode mode)
{
    return QString::fromLatin1(textsFor(mode).glyph);
}

QString managementTitleKey(AnalysisMode mode)
{
    return textsFor(mode).title;
}

QString managementTooltipKey(AnalysisMode mode)
{
    return textsFor(mode).tooltip;
}

} // namespace duvuved
