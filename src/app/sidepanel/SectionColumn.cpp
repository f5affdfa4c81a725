/*
 * Hosts one collapsible Section per SectionKey in a scrollable column. The mode decides which
 * sections are in the layout and in what order; the step and inputs decide which are visible,
 * completed and expanded. Bodies are stored per slot, a key plus an optional mode. refreshContents
 * puts into each section the body for the current mode, falling back to the mode-less one.
 * applyHeading copies a SectionBody's heading, including a count badge, onto its section. The
 * expanded set resets to the defaults when the step or mode changes and otherwise follows the
 * user's toggles.
 */
#include "SectionColumn.h"

#include "SectionBody.h"
#include "base/Messages.h"
#include "base/widgets/Badge.h"
#include "base/widgets/Section.h"
#include "base/widgets/Theme.h"

#include <QEvent>
#include <QVBoxLayout>

namespace duvuved {

namespace {

// Covers every key; sections are created and iterated in this order, while the layout order comes
// from sectionsForMode.
const QList<SectionKey> &allKeys()
{
    static const QList<SectionKey> keys{
        SectionKey::Image,   SectionKey::Selection, SectionKey::Grid,  SectionKey::Categories,
        SectionKey::Species, SectionKey::Specimens, SectionKey::Scale, SectionKey::Summary};
    return keys;
}

} // namespace

SectionColumn::SectionColumn(const Messages &messages, QWidget *parent)
    : QScrollArea(parent), m_messages(messages)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The inner widget has no parent until setWidget takes it over.
    m_inner = new QWidget;
    QPalette p = m_inner->palette();
    p.setColor(QPalette::Window, Theme::paper);
    m_inner->setPalette(p);
    m_inner->setAutoFillBackground(true);
    // The viewport gets the same paper colour, so space below the content matches.
    viewport()->setPalette(p);
    m_column = new QVBoxLayout(m_inner);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(Theme::spacing);
    for (SectionKey key : allKeys()) {
        auto *section = new Section(m_inner);
        section->setObjectName(toString(key));
        section->hide();
        m_sections.insert(key, section);
        // Toggles are recorded so applyExpansion keeps the user's choices until the step or mode
        // changes.
        connect(section, &Section::toggled, this, [this, key](bool expanded) {
            if (expanded)
                m_expanded.insert(key);
            else
                m_expanded.remove(key);
        });
    }
    setWidget(m_inner);
    // The defaults come from the initial step and mode.
    m_expanded = getDefaultExpandedSections(m_step, m_inputs.mode);
    rebuildOrder();
    refreshContents();
    retranslate();
    applyExpansion();
}

void SectionColumn::setState(WorkflowStep step, const WorkflowInputs &inputs)
{
    const bool modeChanged = inputs.mode != m_inputs.mode;
    // m_stateKnown makes the first call count as a change, so the defaults are reapplied even if
    // the step matches the initial one.
    const bool stepOrModeChanged = !m_stateKnown || step != m_step || modeChanged;
    m_stateKnown = true;
    m_step = step;
    m_inputs = inputs;
    // Only a mode change reorders the sections and swaps bodies.
    if (modeChanged) {
        rebuildOrder();
        refreshContents();
    }
    // With the same step and mode, for example after a count changes, the user's expansion stays.
    if (stepOrModeChanged)
        m_expanded = getDefaultExpandedSections(step, inputs.mode);
    refreshHeaders();
    applyExpansion();
}

void SectionColumn::setSectionContent(SectionKey key, QWidget *content)
{
    storeContent(ContentSlot{key, std::nullopt}, content);
}

void SectionColumn::setSectionContent(SectionKey key, AnalysisMode mode, QWidget *content)
{
    storeContent(ContentSlot{key, mode}, content);
}

void SectionColumn::storeContent(const ContentSlot &slot, QWidget *content)
{
    QWidget *old = m_contents.value(slot);
    // Storing the same widget again does nothing.
    if (old == content)
        return;
    if (old) {
        Section *section = m_sections.value(slot.key);
        // The old body is taken out of its section before deletion, so the section holds no
        // dangling pointer.
        if (section->content() == old)
            section->takeContent();
        delete old;
    }
    m_contents.insert(slot, content);
    if (content) {
        // The body is parented to the inner widget and kept hidden until refreshContents places
        // it.
        content->setParent(m_inner);
        content->hide();
        if (auto *body = qobject_cast<SectionBody *>(content)) {
            const SectionKey key = slot.key;
            // The heading is applied only while this body is its section's content, so a body set
            // aside for another mode is ignored.
            connect(body, &SectionBody::headingChanged, this, [this, key, body] {
                if (m_sections.value(key)->content() == body)
                    applyHeading(key);
            });
        }
    }
    // This may place the new body at once if it fits the current mode.
    refreshContents();
}

QList<SectionKey> SectionColumn::visibleSections() const
{
    QList<SectionKey> visible;
    // Follows the mode's order and skips hidden sections.
    for (SectionKey key : sectionsForMode(m_inputs.mode))
        if (!m_sections.value(key)->isHidden())
            visible.append(key);
    return visible;
}

void SectionColumn::rebuildOrder()
{
    // The sections of the mode, top to bottom, then room to spare.
    while (QLayoutItem *item = m_column->takeAt(0))
        delete item;
    const QList<SectionKey> order = sectionsForMode(m_inputs.mode);
    // Sections outside the mode stay children of the inner widget but out of the layout, and
    // refreshHeaders hides them.
    for (SectionKey key : order)
        m_column->addWidget(m_sections.value(key));
    m_column->addStretch(1);
}

void SectionColumn::refreshContents()
{
    for (SectionKey key : allKeys()) {
        Section *section = m_sections.value(key);
        // The body for the current mode wins over the mode-less one.
        QWidget *wanted = m_contents.value(ContentSlot{key, m_inputs.mode});
        if (!wanted)
            wanted = m_contents.value(ContentSlot{key, std::nullopt});
        if (section->content() == wanted)
            continue;
        // A body of another mode is set aside, not deleted.
        if (QWidget *previous = section->takeContent()) {
            previous->setParent(m_inner);
            previous->hide();
        }
        if (wanted) {
            section->setContent(wanted);
            wanted->show();
        }
        // The heading is reapplied whenever a section's content changes, including when it is
        // removed.
        applyHeading(key);
    }
}

void SectionColumn::applyHeading(SectionKey key)
{
    Section *section = m_sections.value(key);
    const auto *body = qobject_cast<const SectionBody *>(section->content());
    Badge *badge = m_badges.value(key).data();
    // Without a body, only the badge is zeroed; the title stays as retranslate set it.
    if (!body) {
        if (badge)
            badge->setCount(0);
        return;
    }
    const SectionHeading heading = body->heading();
    section->setTitle(heading.title);
    section->setGlyph(heading.glyph);
    section->setCompleted(heading.completed);
    section->setIconColor(heading.iconColor);
    // The badge is created the first time a count appears and kept afterwards; later headings
    // without a count set it to 0.
    if (heading.count && !badge) {
        badge = new Badge;
        badge->setObjectName(QStringLiteral("countBadge"));
        badge->setColor(Theme::primary);
        section->setHeaderWidget(badge);
        m_badges.insert(key, badge);
    }
    if (badge)
        badge->setCount(heading.count.value_or(0));
}

void SectionColumn::refreshHeaders()
{
    const AnalysisMode mode = m_inputs.mode;
    for (SectionKey key : allKeys()) {
        Section *section = m_sections.value(key);
        const bool inMode = sectionsForMode(mode).contains(key);
        // A section shows only if it belongs to the mode and isSectionVisible allows it for the
        // current step and counts.
        section->setVisible(inMode &&
                            isSectionVisible(key, m_step, mode, m_inputs.faunaCount,
                                             m_inputs.floraCount, m_inputs.categorisedCellCount));
    }
    // These four sections take their completion from the workflow state rather than from a body
    // heading.
    for (SectionKey key :
         {SectionKey::Image, SectionKey::Selection, SectionKey::Grid, SectionKey::Categories}) {
        m_sections.value(key)->setCompleted(
            getSectionCompletion(key, m_step, mode, m_inputs.categorisedCellCount,
                                 m_inputs.hasSelection, m_inputs.isLocked));
    }
    // The Selection glyph follows the lock state.
    m_sections.value(SectionKey::Selection)
        ->setGlyph(m_inputs.isLocked ? QStringLiteral("lock") : QStringLiteral("lock_open"));
}

void SectionColumn::applyExpansion()
{
    // This covers every section, including those outside the mode.
    for (auto it = m_sections.constBegin(); it != m_sections.constEnd(); ++it)
        it.value()->setExpanded(m_expanded.contains(it.key()));
}

void SectionColumn::retranslate()
{
    // The fixed titles and glyphs are set first; the applyHeading loop below overrides them for
    // any section that has a body.
    m_sections.value(SectionKey::Image)->setGlyph(QStringLiteral("photo_camera"));
    m_sections.value(SectionKey::Image)
        ->setTitle(m_messages.text(QStringLiteral("section.image.title")));
    m_sections.value(SectionKey::Selection)
        ->setTitle(m_messages.text(QStringLiteral("section.selection.title")));
    m_sections.value(SectionKey::Grid)->setGlyph(QStringLiteral("grid_on"));
    m_sections.value(SectionKey::Grid)
        ->setTitle(m_messages.text(QStringLiteral("section.grid.title")));
    m_sections.value(SectionKey::Categories)->setGlyph(QStringLiteral("category"));
    m_sections.value(SectionKey::Categories)
        ->setTitle(m_messages.text(QStringLiteral("section.categories.title")));
    for (SectionKey key : allKeys())
        applyHeading(key);
    // This runs last, so the completion derived from the workflow state wins over any body heading
    // for the four fixed sections.
    refreshHeaders();
}

void SectionColumn::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QScrollArea::changeEvent(event);
}

} // namespace duvuved
