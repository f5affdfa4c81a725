/*
 * Shows the program version as a small chip with fixed size, padding and colours. Its tooltip and
 * accessible name come from the messages and are rebuilt on every language change.
 */
#include "VersionChip.h"

#include "Theme.h"
#include "base/Messages.h"
#include "base/Version.h"

#include <QEvent>

namespace duvuved {

VersionChip::VersionChip(const Messages &messages, QWidget *parent)
    : Chip(parent), m_messages(messages)
{
    setText(Version::formattedVersion());
    setColor(Theme::primary);
    setFontPixelSize(Theme::remPx(0.675));
    setChipHeight(18);
    // 6 px of chip padding plus 4 px of label padding on each side.
    setHorizontalPadding(10);
    // The fill and the border use the same colour. Their alphas are qRound(12.75) = 13 and 51 out
    // of 255.
    setFillColor(QColor(25, 118, 210, qRound(0.05 * 255)));
    setBorderColor(QColor(25, 118, 210, qRound(0.2 * 255)));
    retranslate();
}

void VersionChip::retranslate()
{
    setToolTip(m_messages.text(QStringLiteral("version.tooltip"),
                               {{QStringLiteral("version"), Version::version()}}));
    // The accessible name repeats the translated tooltip, so both change together.
    setAccessibleName(toolTip());
}

void VersionChip::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    Chip::changeEvent(event);
}

} // namespace duvuved
