/*
 * Builds one toggle button per analysis mode, each with the mode's integer value as its id, and
 * attaches count badges to the fauna and flora buttons. A click goes through pressed to the
 * SpecimenProvider; the provider's mode and specimen signals then reset the pressed button and the
 * badge counts, so the group also follows changes made elsewhere. Tooltips and the caption are
 * rebuilt on language changes.
 */
#include "ToolbarModeGroup.h"

#include "base/Messages.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Badge.h"
#include "base/widgets/Theme.h"
#include "base/widgets/ToggleButtonGroup.h"
#include "specimens/SpecimenProvider.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace duvuved {

namespace {

// The badge disc sits centred on the top-right corner of the button's icon, which lies this
// far inside a small icon button, so the disc reaches this far beyond the button.
constexpr int kBadgeDiameter = 16;
constexpr int kIconInset = 5;
// With a 16 px disc and a 5 px icon inset this is 16 / 2 - 5 = 3 px beyond the button.
constexpr int kBadgeOverhang = kBadgeDiameter / 2 - kIconInset;

Badge *makeBadge(ActionButton *target, const QColor &color)
{
    auto *badge = new Badge;
    badge->setDiameter(kBadgeDiameter);
    QFont bold = badge->font();
    // The badge digits are 0.7 rem, bold and white on the role colour.
    bold.setPixelSize(qRound(Theme::remPx(0.7)));
    bold.setWeight(QFont::Bold);
    badge->setFont(bold);
    badge->setColor(color);
    badge->setTextColor(Qt::white);
    badge->attachTo(target, kBadgeOverhang);
    return badge;
}

} // namespace

ToolbarModeGroup::ToolbarModeGroup(const Messages &messages, SpecimenProvider &specimens,
                                   QWidget *parent)
    : QWidget(parent), m_messages(messages), m_specimens(specimens), m_caption(new QLabel(this)),
      m_buttons(new ToggleButtonGroup(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Theme::spacing);

    const struct
    {
        AnalysisMode mode;
        const char *glyph;
        const char *accessibleName;
    } modes[] = {
        {AnalysisMode::Categories, "grid_on", "categories"},
        {AnalysisMode::Fauna, "gps_fixed", "fauna"},
        {AnalysisMode::Flora, "highlight_alt", "flora"},
    };
    for (const auto &m : modes) {
        // The id is the mode's integer value, which button() and pressed() convert back.
        ActionButton *b = m_buttons->addButton(int(m.mode), {}, QString::fromLatin1(m.glyph));
        b->setButtonSize(ActionButton::Size::Small);
        // Names for assistive technology; the same in every language.
        b->setAccessibleName(QString::fromLatin1(m.accessibleName));
    }
    // Room for the badges that reach beyond the buttons' top-right corners.
    m_buttons->setContentsMargins(0, kBadgeOverhang, kBadgeOverhang, kBadgeOverhang);
    // The badges are made after the buttons exist, since button() looks them up by id.
    m_faunaBadge = makeBadge(button(AnalysisMode::Fauna), Theme::primary);
    m_floraBadge = makeBadge(button(AnalysisMode::Flora), Theme::success);

    row->addWidget(m_caption);
    row->addWidget(m_buttons);

    connect(m_buttons, &ToggleButtonGroup::buttonClicked, this, &ToolbarModeGroup::pressed);
    connect(&m_specimens, &SpecimenProvider::analysisModeChanged, this,
            &ToolbarModeGroup::showMode);
    connect(&m_specimens, &SpecimenProvider::specimensChanged, this, &ToolbarModeGroup::showCounts);
    // Shows the provider's current mode, counts and texts from the start, before any signal
    // arrives.
    showMode();
    showCounts();
    retranslate();
}

ActionButton *ToolbarModeGroup::button(AnalysisMode mode) const
{
    return m_buttons->button(int(mode));
}

void ToolbarModeGroup::pressed(int id)
{
    // The pressed button stays pressed: pressing it again changes nothing.
    const auto mode = AnalysisMode(id);
    // Pressing the current mode's button does not call the provider.
    if (mode != m_specimens.analysisMode())
        m_specimens.setAnalysisMode(mode);
    // Re-applies the provider's mode either way, so the pressed button always matches it.
    showMode();
}

void ToolbarModeGroup::showMode()
{
    m_buttons->setCurrentId(int(m_specimens.analysisMode()));
}

void ToolbarModeGroup::showCounts()
{
    m_faunaBadge->setCount(m_specimens.specimenCount(SpecimenType::Fauna));
    // Both badges are updated in every mode, not only the mode in force.
    m_floraBadge->setCount(m_specimens.specimenCount(SpecimenType::Flora));
}

void ToolbarModeGroup::retranslate()
{
    // The caption and the three tooltips come from the catalogue; the accessible names set earlier
    // do not change with the language.
    m_caption->setText(m_messages.text(QStringLiteral("toolbar.mode.caption")));
    button(AnalysisMode::Categories)
        ->setToolTip(m_messages.text(QStringLiteral("toolbar.mode.categories.tooltip")));
    button(AnalysisMode::Fauna)
        ->setToolTip(m_messages.text(QStringLiteral("toolbar.mode.fauna.tooltip")));
    button(AnalysisMode::Flora)
        ->setToolTip(m_messages.text(QStringLiteral("toolbar.mode.flora.tooltip")));
}

void ToolbarModeGroup::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace duvuved
