/*
 * Builds the narrow column shown while the side panel is collapsed: the step badge at the top, an
 * optional category palette, a stretch, and the version chip at the foot. setState and
 * setCategoryPalette both end in retranslate. retranslate recomputes the badge look, tooltip,
 * accessible name and palette visibility from the current step and mode, so every change passes
 * through one place.
 */
#include "CollapsedStrip.h"

#include "StepBadge.h"
#include "base/Messages.h"
#include "base/WorkflowRules.h"
#include "base/widgets/VersionChip.h"

#include <QEvent>
#include <QVBoxLayout>

namespace duvuved {

namespace {
// Layout items count as badge 0 and the 16 px spacing 1, so the palette lands at 2, above the
// stretch, and the version chip stays at the foot.
constexpr int kPaletteIndex = 2; // badge, gap, palette, stretch, version
}

CollapsedStrip::CollapsedStrip(const Messages &messages, QWidget *parent)
    : QWidget(parent), m_messages(messages)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 16, 0, 16);
    m_column->setSpacing(0);
    m_badge = new StepBadge(this);
    m_column->addWidget(m_badge, 0, Qt::AlignHCenter);
    m_column->addSpacing(16);
    m_column->addStretch(1);
    m_version = new VersionChip(messages, this);
    m_column->addWidget(m_version, 0, Qt::AlignHCenter);
    // A badge click is forwarded as expandRequested.
    connect(m_badge, &StepBadge::clicked, this, &CollapsedStrip::expandRequested);
    retranslate();
}

bool CollapsedStrip::isCategorising(WorkflowStep step, AnalysisMode mode)
{
    return mode == AnalysisMode::Categories &&
           (step == WorkflowStep::GridConfigured || step == WorkflowStep::AnalysisComplete);
}

void CollapsedStrip::setState(WorkflowStep step, AnalysisMode mode)
{
    // An unchanged step and mode skip the rebuild of texts.
    if (step == m_step && mode == m_mode)
        return;
    m_step = step;
    m_mode = mode;
    retranslate();
}

void CollapsedStrip::setCategoryPalette(QWidget *palette)
{
    if (palette == m_palette)
        return;
    // The earlier palette is deleted. m_palette is a QPointer, so it is null if the palette was
    // destroyed elsewhere, and deleting null does nothing.
    delete m_palette;
    m_palette = palette;
    // Passing null only removes the current palette.
    if (palette)
        m_column->insertWidget(kPaletteIndex, palette, 0, Qt::AlignHCenter);
    retranslate();
}

void CollapsedStrip::retranslate()
{
    const bool categorising = isCategorising(m_step, m_mode);
    m_badge->setLook(StepBadge::lookFor(m_step, m_mode));
    // The hint after the step's label is the same in every language.
    m_badge->setToolTip(categorising
                            ? m_messages.text(QStringLiteral("panel.badge.categories.tooltip"))
                            : getStepInfo(m_step, m_mode, m_messages).label +
                                  QStringLiteral(" (Click to expand)"));
    // The accessible name mirrors the tooltip, so it must be set after it.
    m_badge->setAccessibleName(m_badge->toolTip());
    // The palette shows only while categorising.
    if (m_palette)
        m_palette->setVisible(categorising);
}

void CollapsedStrip::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace duvuved
